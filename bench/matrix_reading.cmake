# The engine's matrix reading: a 200 MB line that is one number, and a
# 5000 x 5000 matrix, each counted and read as a run reads them (time and peak
# memory). Run build/matrix_reading_bench; it is no test.
if(TARGET krv_engine)
  add_executable(matrix_reading_bench ${CMAKE_SOURCE_DIR}/bench/matrix_reading_bench.cpp)
  target_link_libraries(matrix_reading_bench PRIVATE krv_engine)
  set_target_properties(matrix_reading_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
