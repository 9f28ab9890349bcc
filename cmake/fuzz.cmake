# KRV_FUZZ=ON (with clang) builds one libFuzzer target per name listed below,
# tests/fuzz/NAME_fuzz.cpp,
# and adds two CTest entries for each: "fuzz.NAME" runs it for
# KRV_FUZZ_SECONDS (label "fuzz", part of the test command's sanitizer run),
# "fuzz_long.NAME" for KRV_FUZZ_LONG_SECONDS (label "fuzz-long", run on
# demand: ctest -L fuzz-long). A target's seed corpus is the folder
# tests/fuzz/corpus/NAME; what a run finds goes to build/fuzz/NAME/, never
# into the repository.
set(KRV_FUZZ_SECONDS 20 CACHE STRING "Run time of each fuzz target in the test suite")
set(KRV_FUZZ_LONG_SECONDS 600 CACHE STRING "Run time of each fuzz target under fuzz-long")
if(KRV_FUZZ)
  add_library(krv_fuzz_support STATIC
    ${CMAKE_SOURCE_DIR}/tests/fuzz/support/fuzz_report.cpp
    ${CMAKE_SOURCE_DIR}/tests/fuzz/support/fuzz_support.cpp)
  target_include_directories(krv_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(krv_fuzz_support PUBLIC krv_oracle krv_engine krv_form krv_view_models
                                                krv_views_oracle krv_reports krv_reports_oracle krv_file_text
                                         PRIVATE krv_warnings)
  foreach(name engine_runs experiment_header line_reader matrix_check matrix_number matrix_stream
               member_wrapping plot_view report_tables spmc_results tree_reading)
    set(target ${name}_fuzz)
    add_executable(${target} ${CMAKE_SOURCE_DIR}/tests/fuzz/${target}.cpp)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE krv_fuzz_support krv_warnings)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)

    set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
    file(MAKE_DIRECTORY ${work}/corpus)
    set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    # New inputs go to the first folder; the seeds are only read. The targets
    # write much to stdout and stderr (the engine's traces): libFuzzer closes
    # both for the target and keeps its own reports.
    set(common -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1
               -artifact_prefix=${work}/ ${work}/corpus ${seeds})
    add_test(NAME fuzz.${name}
             COMMAND $<TARGET_FILE:${target}> -max_total_time=${KRV_FUZZ_SECONDS} ${common})
    math(EXPR timeout "${KRV_FUZZ_SECONDS} * 3 + 60")
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT ${timeout} LABELS fuzz)
    add_test(NAME fuzz_long.${name}
             COMMAND $<TARGET_FILE:${target}> -max_total_time=${KRV_FUZZ_LONG_SECONDS} ${common})
    math(EXPR timeout "${KRV_FUZZ_LONG_SECONDS} + 300")
    set_tests_properties(fuzz_long.${name} PROPERTIES TIMEOUT ${timeout} LABELS fuzz-long)
  endforeach()
endif()
