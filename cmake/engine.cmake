# The engine core: plain C++, no GUI toolkit.
file(GLOB_RECURSE KRV_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
add_library(krv_engine STATIC ${KRV_ENGINE_SOURCES})
target_include_directories(krv_engine PUBLIC ${CMAKE_SOURCE_DIR}/include)
target_link_libraries(krv_engine PUBLIC krv_read_file krv_replace_file)

# The parameter form's number conversions and checks: plain C++, shared by
# the workbench and the headless driver (which reads its arguments as the
# form's texts).
add_library(krv_form_numbers STATIC ${CMAKE_SOURCE_DIR}/src/form_numbers.cpp
                                    ${CMAKE_SOURCE_DIR}/src/parameter_checks.cpp)
target_include_directories(krv_form_numbers PUBLIC ${CMAKE_SOURCE_DIR}/include)

# The engine entries the workbench calls: adapters that drive the progress bar
# and the status label.
file(GLOB KRV_ENGINE_ADAPTER_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/clustering.cpp
     ${CMAKE_SOURCE_DIR}/src/sequential_cl.cpp
     ${CMAKE_SOURCE_DIR}/src/engine_adapter*.cpp)
if(KRV_ENGINE_ADAPTER_SOURCES)
  add_library(krv_engine_wx STATIC ${KRV_ENGINE_ADAPTER_SOURCES})
  target_link_libraries(krv_engine_wx PUBLIC krv_engine krv_wx krv_wxcommon)
endif()

# Headless driver for checks and benchmarks.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/krv-engine.cpp)
  add_executable(krv-engine ${CMAKE_SOURCE_DIR}/tools/krv-engine.cpp)
  target_link_libraries(krv-engine PRIVATE krv_engine krv_form_numbers)
  set_target_properties(krv-engine PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# The literal engine: the reference the production engine must match byte for
# byte. Only tests and benchmarks link it.
file(GLOB_RECURSE KRV_ORACLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/oracle/*.cpp)
add_library(krv_oracle STATIC ${KRV_ORACLE_SOURCES})
target_include_directories(krv_oracle PUBLIC ${CMAKE_SOURCE_DIR}/tests/oracle)
target_link_libraries(krv_oracle PUBLIC krv_engine)

# Headless engine tests: every tests/engine/*_test.cpp.
file(GLOB KRV_ENGINE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/*_test.cpp)
krv_add_test(engine_tests
  SOURCES ${KRV_ENGINE_TEST_SOURCES}
  LIBS krv_oracle krv_engine krv_form_numbers)
target_include_directories(engine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
if(TARGET krv-engine)
  add_dependencies(engine_tests krv-engine)  # the driver's tests run it
endif()

# Engine adapter tests under Xvfb: every tests/engine/gui/*_test.cpp, with the
# main of tests/engine/gui/main.cpp.
file(GLOB KRV_ENGINE_GUI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/gui/*.cpp)
if(KRV_ENGINE_GUI_TEST_SOURCES AND TARGET krv_engine_wx)
  krv_add_gui_test(engine_adapter_tests
    SOURCES ${KRV_ENGINE_GUI_TEST_SOURCES}
    LIBS krv_engine_wx)
  target_include_directories(engine_adapter_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
