# The clustering engine: plain C++, no GUI toolkit. The production engine
# works on the k-nearest-neighbour edge lists (fast/); the literal engine of
# tests/oracle is the reference it must match byte for byte.
add_library(krv_engine STATIC
  ${CMAKE_SOURCE_DIR}/src/engine/engine.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/experiment_file.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/experiment_header.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/GenerateMatrix.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/line_file.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/matrix_number.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/matrix_reading.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/number_format.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sc_lines.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sc_tree.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/spmc_lines.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/stable_cluster_search.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/temperature_loop.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/temperature_step.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/fast/graph.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/fast/pair_search.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/fast/potts.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/fast/runs.cpp)
target_include_directories(krv_engine PUBLIC ${CMAKE_SOURCE_DIR}/include/engine)
target_link_libraries(krv_engine PUBLIC krv_platform PRIVATE krv_warnings)

# The headless driver for checks and benchmarks: the form's checks on its
# arguments, then a run as Start makes it.
add_executable(krv-engine ${CMAKE_SOURCE_DIR}/tools/krv-engine.cpp)
target_link_libraries(krv-engine PRIVATE krv_engine krv_form krv_platform krv_warnings)
set_target_properties(krv-engine PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The literal engine. Only tests, fuzz targets and benchmarks link it.
add_library(krv_oracle STATIC
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/arrays.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/graph.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/labelling.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/sc_arrays.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/sc_run.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/sc_simulation.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/simulation.cpp
  ${CMAKE_SOURCE_DIR}/tests/oracle/literal/spmc_run.cpp)
target_include_directories(krv_oracle PUBLIC ${CMAKE_SOURCE_DIR}/tests/oracle)
target_link_libraries(krv_oracle PUBLIC krv_engine PRIVATE krv_warnings)

krv_add_test(engine_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/engine/differential_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/experiment_file_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/experiment_header_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/fast_engine_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/graph_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/krv_engine_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/labelling_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/matrix_number_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/matrix_reading_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/number_format_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/output_file_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/pair_search_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/read_file_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/run_failure_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/sc_run_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/sc_tool_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/spmc_run_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/stable_cluster_search_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/temperature_step_test.cpp
  LIBS krv_oracle krv_engine krv_form)
add_dependencies(engine_tests krv-engine)  # the driver's tests run it

# The engine entries of the workbench under Xvfb, with the main of
# tests/engine/gui/main.cpp.
krv_add_gui_test(engine_adapter_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/engine/gui/clustering_adapter_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/gui/main.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/gui/sc_adapter_test.cpp
  LIBS krv_workbench)
