# KRV_SANITIZE=ON builds everything with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; any report ends the process with an error, so a
# test with a finding fails. The test command builds it into build-sanitize/.
option(KRV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KRV_SANITIZE)
  set(KRV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                          -fno-omit-frame-pointer)
  add_compile_options(${KRV_SANITIZER_FLAGS})
  add_link_options(${KRV_SANITIZER_FLAGS})
  # GCC announces AddressSanitizer with this macro, and code tests for it;
  # clang 14 does not define it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_definitions(__SANITIZE_ADDRESS__=1)
  endif()

  # Every test that CTest starts in this build gets the options: leaks that
  # lie wholly in the toolkit's libraries are suppressed, nothing else.
  set(KRV_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan_third_party.supp)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake
       "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:halt_on_error=1:strict_init_order=1:check_initialization_order=1\")\n"
       "set(ENV{UBSAN_OPTIONS} \"halt_on_error=1:print_stacktrace=1\")\n"
       # Quoted: the checkout's path may hold blanks and colons, which
       # would end the option.
       "set(ENV{LSAN_OPTIONS} [==[suppressions=\"${KRV_LSAN_SUPPRESSIONS}\":print_suppressions=0]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake)
endif()

# KRV_FUZZ=ON (with clang) builds the fuzz targets of cmake/fuzz.cmake. All of
# the code then carries libFuzzer's coverage feedback, so the fuzz targets
# link the same libraries as the tests.
option(KRV_FUZZ "Build the fuzz targets (needs clang's libFuzzer)" OFF)
if(KRV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KRV_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
