# The engine core: plain C++, no GUI toolkit.
file(GLOB KRV_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
add_library(krv_engine STATIC ${KRV_ENGINE_SOURCES})
target_include_directories(krv_engine PUBLIC ${CMAKE_SOURCE_DIR}/include)

krv_add_test(engine_tests
  SOURCES ${CMAKE_SOURCE_DIR}/tests/engine/experiment_header_test.cpp
  LIBS krv_engine)
