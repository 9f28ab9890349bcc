# Benchmarks: built with everything, never run by the test command; each
# prints its figures. They lie in the build folder.
find_package(benchmark QUIET)

function(krv_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} krv_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# Clustering engine: wall time and peak memory per case on the 5000-point test
# matrix, and the literal engine against the production one on 400 points.
# build/engine_bench [case ...]
krv_add_bench(engine_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/engine_bench.cpp LIBS krv_oracle krv_engine krv_form)

# Check of a 5000 x 5000 distance-matrix file (about 200 MB): time and peak
# memory. build/matrix_check_bench
krv_add_bench(matrix_check_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/matrix_check_bench.cpp LIBS krv_form)
if(TARGET benchmark::benchmark)
  target_link_libraries(matrix_check_bench PRIVATE benchmark::benchmark)
  target_compile_definitions(matrix_check_bench PRIVATE KRV_GOOGLE_BENCHMARK)
endif()

# The engine's matrix reading: a 200 MB line that is one number, and a
# 5000 x 5000 matrix, each counted and read as a run reads them (time and peak
# memory). build/matrix_reading_bench
krv_add_bench(matrix_reading_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/matrix_reading_bench.cpp LIBS krv_engine)

# The readers that take an experiment file line by line (Open's header, the
# tree reading, the SC report) on files of 200 MB and 1 GB: time and peak
# memory. build/file_reading_bench
krv_add_bench(file_reading_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/file_reading_bench.cpp
              LIBS krv_view_models krv_reports krv_engine)

# SPMC result window: reading a 5000-point, 551-temperature section into the
# data set, one paint of its plot into an 800 x 600 bitmap, and one
# evaluation at 5000 points; a window on 100 points and 500,000 temperatures
# built, shown and its list scrolled to the end. Needs a display:
# xvfb-run -a build/spmc_view_bench [temperatures]
# Larger files: build/spmc_view_bench --write-run MB PATH (or --write-other-run,
# whose label lines do not fit its size lines), then
# xvfb-run -a build/spmc_view_bench --window PATH
krv_add_bench(spmc_view_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/spmc_view_bench.cpp
              LIBS krv_views krv_views_oracle)

# Reports: the SC report of one leaf of 200,000 members and the SPMC report of
# one cluster of 50,000, each written and saved; the member wrapping alone on
# 200,000 members, and its literal form on fewer for comparison.
# build/report_bench [sc_members [spmc_members]]
krv_add_bench(report_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/report_bench.cpp LIBS krv_reports krv_reports_oracle)
