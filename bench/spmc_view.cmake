# SPMC result window: reading a 5000-point, 551-temperature section into the
# data set, one paint of its plot into an 800 x 600 bitmap, and one
# evaluation at 5000 points; a window on 100 points and 500,000 temperatures
# built, shown and its list scrolled to the end. Needs a display:
# xvfb-run -a build/spmc_view_bench [temperatures]
if(TARGET krv_views)
  add_executable(spmc_view_bench ${CMAKE_SOURCE_DIR}/bench/spmc_view_bench.cpp
                                 ${CMAKE_SOURCE_DIR}/tests/views/oracle/spmc_literal.cpp)
  target_include_directories(spmc_view_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(spmc_view_bench PRIVATE krv_views)
  set_target_properties(spmc_view_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
