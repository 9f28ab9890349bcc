# Clustering engine: wall time and peak memory per case on the 5000-point test
# matrix, and the literal engine against the production one on 400 points.
# Run build/engine_bench [case ...]; it is no test.
if(TARGET krv_engine AND TARGET krv_oracle AND TARGET krv_workbench)
  add_executable(engine_bench ${CMAKE_SOURCE_DIR}/bench/engine_bench.cpp)
  target_link_libraries(engine_bench PRIVATE krv_oracle krv_engine krv_workbench)
  set_target_properties(engine_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
