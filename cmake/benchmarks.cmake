# Benchmarks: built with everything, never run by the test command.
find_package(benchmark QUIET)
file(GLOB KRV_BENCH_CMAKE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cmake)
foreach(f ${KRV_BENCH_CMAKE})
  include(${f})
endforeach()
