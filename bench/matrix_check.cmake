# Check of a 5000 x 5000 distance-matrix file (about 200 MB): time and peak
# memory. Run build/matrix_check_bench; it is no test.
if(TARGET krv_workbench)
  add_executable(matrix_check_bench ${CMAKE_SOURCE_DIR}/bench/matrix_check_bench.cpp)
  target_link_libraries(matrix_check_bench PRIVATE krv_workbench)
  if(TARGET benchmark::benchmark)
    target_link_libraries(matrix_check_bench PRIVATE benchmark::benchmark)
    target_compile_definitions(matrix_check_bench PRIVATE KRV_GOOGLE_BENCHMARK)
  endif()
  set_target_properties(matrix_check_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
