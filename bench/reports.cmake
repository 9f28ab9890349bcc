# Reports: the SC report of one leaf of 200,000 members and the SPMC report of
# one cluster of 50,000, each written and saved; the member wrapping alone on
# 200,000 members, and its literal form on fewer for comparison.
# Run build/report_bench [sc_members [spmc_members]]; it is no test.
if(TARGET krv_reports)
  add_executable(report_bench ${CMAKE_SOURCE_DIR}/bench/report_bench.cpp
                              ${CMAKE_SOURCE_DIR}/tests/reports/oracle/wrap_literal.cpp)
  target_include_directories(report_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(report_bench PRIVATE krv_reports)
  set_target_properties(report_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
