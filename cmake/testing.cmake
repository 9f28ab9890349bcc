enable_testing()
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
include(GoogleTest)
# GUI tests run on an Xvfb server of their own, which picks a free display.
find_program(XVFB Xvfb)
if(XVFB)
  set(KRV_WITH_XVFB ${CMAKE_SOURCE_DIR}/tests/support/with_xvfb.sh)
endif()

# Some GUI tests also run under a window manager.
find_program(OPENBOX openbox)

set(KRV_FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures)

# krv_add_test_support(NAME SOURCES ... LIBS ...): support code that several
# test binaries share, compiled once.
function(krv_add_test_support name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${T_SOURCES})
  target_link_libraries(${name} PUBLIC ${T_LIBS} GTest::gtest PRIVATE krv_warnings)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# What every suite shares: scratch folders with the fixtures' copies, and
# programs started with an argument vector. Only it knows where the fixtures
# and the build lie; tests reach both through it.
krv_add_test_support(krv_test_files SOURCES ${CMAKE_SOURCE_DIR}/tests/support/files.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/run_program.cpp)
target_compile_definitions(krv_test_files PRIVATE KRV_FIXTURES="${KRV_FIXTURES}"
                                                  KRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                  KRV_BINARY_DIR="${CMAKE_BINARY_DIR}")

# krv_add_test(NAME SOURCES ... LIBS ...): a headless GoogleTest binary whose
# cases are listed to CTest one by one.
function(krv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} krv_test_files GTest::gtest GTest::gtest_main
                                        Threads::Threads krv_warnings)
  # Cases of an Extended/ instantiation carry the label "extended"; they
  # skip unless KRV_EXTENDED=1 (KRV_EXTENDED=1 ctest -L extended runs them).
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "-Extended/*"
                       PROPERTIES TIMEOUT 300 LABELS "${T_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "Extended/*"
                       PROPERTIES TIMEOUT 300 LABELS "extended;${T_LABELS}")
endfunction()

# krv_add_gui_test(NAME SOURCES ... LIBS ...): a GoogleTest binary that needs a
# display. It brings its own main (wx initialisation), runs as one CTest entry
# under its own Xvfb server, and is killed if it ever blocks.
function(krv_add_gui_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} krv_test_files GTest::gtest Threads::Threads
                                        krv_warnings)
  if(KRV_WITH_XVFB)
    set(cmd ${KRV_WITH_XVFB} $<TARGET_FILE:${name}>)
  else()
    set(cmd $<TARGET_FILE:${name}>)
  endif()
  add_test(NAME ${name} COMMAND ${cmd})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS "gui;${T_LABELS}")
endfunction()
