# KRV_FUZZ=ON (with clang) builds one libFuzzer target per tests/fuzz/*_fuzz.cpp
# and adds two CTest entries for each: "fuzz.NAME" runs it for
# KRV_FUZZ_SECONDS (label "fuzz", part of the test command's sanitizer run),
# "fuzz_long.NAME" for KRV_FUZZ_LONG_SECONDS (label "fuzz-long", run on
# demand: ctest -L fuzz-long). A target's seed corpus is the folder
# tests/fuzz/corpus/NAME; what a run finds goes to build/fuzz/NAME/, never
# into the repository.
option(KRV_FUZZ "Build the fuzz targets (needs clang's libFuzzer)" OFF)
set(KRV_FUZZ_SECONDS 20 CACHE STRING "Run time of each fuzz target in the test suite")
set(KRV_FUZZ_LONG_SECONDS 600 CACHE STRING "Run time of each fuzz target under fuzz-long")
if(KRV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KRV_FUZZ needs clang (CXX=clang++)")
  endif()

  # Coverage feedback from the code under test.
  set(KRV_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
  foreach(lib krv_engine krv_read_file krv_form_numbers krv_oracle krv_pdflayer krv_reports)
    if(TARGET ${lib})
      target_compile_options(${lib} PRIVATE ${KRV_FUZZ_COVERAGE})
    endif()
  endforeach()
  # The matrix check without the window around it.
  add_library(krv_fuzz_matrix_check STATIC ${CMAKE_SOURCE_DIR}/src/mirsa-matrix-check.cpp)
  target_link_libraries(krv_fuzz_matrix_check PUBLIC krv_engine krv_form_numbers)
  target_compile_options(krv_fuzz_matrix_check PRIVATE ${KRV_FUZZ_COVERAGE})

  # The result views' readers, layouts and plot numbers without their
  # windows, with the literal forms they are checked against.
  add_library(krv_fuzz_views STATIC
              ${CMAKE_SOURCE_DIR}/src/views/spmc_results.cpp
              ${CMAKE_SOURCE_DIR}/src/views/spmc_evaluation.cpp
              ${CMAKE_SOURCE_DIR}/src/views/tree_table.cpp
              ${CMAKE_SOURCE_DIR}/src/views/tree_layout.cpp
              ${CMAKE_SOURCE_DIR}/src/views/plot_view.cpp
              ${CMAKE_SOURCE_DIR}/src/views/spmc_panel_layout.cpp
              ${CMAKE_SOURCE_DIR}/tests/views/oracle/spmc_literal.cpp
              ${CMAKE_SOURCE_DIR}/tests/views/oracle/tree_literal.cpp)
  target_include_directories(krv_fuzz_views PUBLIC ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(krv_fuzz_views PUBLIC krv_wxbase krv_replace_file krv_read_file)
  target_compile_options(krv_fuzz_views PRIVATE ${KRV_FUZZ_COVERAGE})

  # The report's literal member wrapping, the reference of its linear one.
  add_library(krv_fuzz_reports STATIC ${CMAKE_SOURCE_DIR}/tests/reports/oracle/wrap_literal.cpp)
  target_include_directories(krv_fuzz_reports PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(krv_fuzz_reports PUBLIC krv_pdflayer)
  target_compile_options(krv_fuzz_reports PRIVATE ${KRV_FUZZ_COVERAGE})

  file(GLOB KRV_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  file(GLOB KRV_FUZZ_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/support/*.cpp)
  foreach(src ${KRV_FUZZ_TARGETS})
    get_filename_component(target ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${target})
    add_executable(${target} ${src} ${KRV_FUZZ_SUPPORT})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE krv_fuzz_matrix_check krv_fuzz_views krv_fuzz_reports krv_oracle
                                            krv_engine krv_form_numbers krv_reports)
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
