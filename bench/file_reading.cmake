# The readers that take an experiment file line by line (Open's header, the
# tree reading, the SC report) on files of 200 MB and 1 GB: time and peak
# memory. Run build/file_reading_bench; it is no test.
if(TARGET krv_views)
  add_executable(file_reading_bench ${CMAKE_SOURCE_DIR}/bench/file_reading_bench.cpp)
  target_link_libraries(file_reading_bench PRIVATE krv_views krv_engine)
  set_target_properties(file_reading_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
