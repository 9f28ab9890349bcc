# The workbench: application, main window and its commands.
file(GLOB KRV_WORKBENCH_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/mirsa-*.cpp
     ${CMAKE_SOURCE_DIR}/src/GenerateMatrix.cpp)
if(KRV_WORKBENCH_SOURCES)
  add_library(krv_workbench STATIC ${KRV_WORKBENCH_SOURCES})
  target_include_directories(krv_workbench PUBLIC ${CMAKE_SOURCE_DIR}/include
                                                  ${CMAKE_SOURCE_DIR}/bitmaps
                                                  ${CMAKE_SOURCE_DIR}/ressourcen)
  target_link_libraries(krv_workbench PUBLIC krv_wx krv_wxcommon krv_form_numbers krv_replace_file)
  if(TARGET krv_views)
    target_link_libraries(krv_workbench PUBLIC krv_views)
  endif()
  if(TARGET krv_engine_wx)
    target_link_libraries(krv_workbench PUBLIC krv_engine_wx)
  endif()
  if(TARGET krv_reports)
    target_link_libraries(krv_workbench PUBLIC krv_reports)
  endif()

  if(EXISTS ${CMAKE_SOURCE_DIR}/src/main.cpp)
    add_executable(krv-clustering ${CMAKE_SOURCE_DIR}/src/main.cpp)
    target_link_libraries(krv-clustering PRIVATE krv_workbench)
    set_target_properties(krv-clustering PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

    # A picture of the main window for the eye (tools/krv-screenshot.cpp).
    add_executable(krv-screenshot ${CMAKE_SOURCE_DIR}/tools/krv-screenshot.cpp)
    target_link_libraries(krv-screenshot PRIVATE krv_workbench)
    set_target_properties(krv-screenshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()

  # One GUI test binary per tests/workbench/*_test.cpp, each with the shared
  # main of tests/workbench/support/.
  file(GLOB KRV_WORKBENCH_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/workbench/support/*.cpp)
  krv_add_test_support(krv_workbench_test_support
    SOURCES ${KRV_WORKBENCH_TEST_SUPPORT} LIBS krv_workbench)
  file(GLOB KRV_WORKBENCH_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/workbench/*_test.cpp)
  foreach(src ${KRV_WORKBENCH_TESTS})
    get_filename_component(base ${src} NAME_WE)
    krv_add_gui_test(workbench_${base}
      SOURCES ${src}
      LIBS krv_workbench_test_support krv_workbench)
    target_include_directories(workbench_${base} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endforeach()
  # The file dialog's preview is checked through GTK itself.
  target_link_libraries(workbench_experiment_test PRIVATE krv_gtk)
endif()

# The program's command line: the toolkit's standard handling only. An unknown
# option and --help both end before any window with the usage text (a window
# would keep the program running into the timeout).
if(TARGET krv-clustering AND KRV_WITH_XVFB)
  set(KRV_USAGE_CHECK [=[out=$("$@" 2>&1); rc=$?; printf '%s\n' "$out"; [ $rc -ne 0 ] && printf '%s\n' "$out" | grep -q "^Usage: krv-clustering \[-h\] \[--verbose\]"]=])
  add_test(NAME krv_clustering_unknown_option
           COMMAND sh -c "${KRV_USAGE_CHECK} && printf '%s\\n' \"$out\" | grep -q \"Unknown long option 'bogus'\""
                   sh ${KRV_WITH_XVFB} $<TARGET_FILE:krv-clustering> --bogus)
  add_test(NAME krv_clustering_help
           COMMAND sh -c "${KRV_USAGE_CHECK}" sh ${KRV_WITH_XVFB} $<TARGET_FILE:krv-clustering> --help)
  set_tests_properties(krv_clustering_unknown_option krv_clustering_help
                       PROPERTIES TIMEOUT 60 LABELS gui)
endif()

# Without options, and with --verbose, the program opens its main window and
# keeps running.
find_program(XWININFO xwininfo)
if(TARGET krv-clustering AND KRV_WITH_XVFB AND XWININFO)
  set(KRV_WINDOW_CHECK [=[
"$@" & pid=$!
for i in $(seq 100); do
  if xwininfo -root -tree | grep -q '"KRV-Clustering Tool"'; then kill $pid; wait $pid; exit 0; fi
  sleep 0.1
done
kill $pid; exit 1]=])
  add_test(NAME krv_clustering_opens_window
           COMMAND ${KRV_WITH_XVFB} sh -c "${KRV_WINDOW_CHECK}" sh $<TARGET_FILE:krv-clustering>)
  add_test(NAME krv_clustering_verbose_opens_window
           COMMAND ${KRV_WITH_XVFB} sh -c "${KRV_WINDOW_CHECK}" sh $<TARGET_FILE:krv-clustering> --verbose)
  set_tests_properties(krv_clustering_opens_window krv_clustering_verbose_opens_window
                       PROPERTIES TIMEOUT 60 LABELS gui)
endif()

# The window's first show under a window manager, whose decorations arrive
# only after the window is mapped.
find_program(OPENBOX openbox)
if(TARGET workbench_window_test AND KRV_WITH_XVFB AND OPENBOX)
  add_test(NAME workbench_window_test_openbox
           COMMAND ${KRV_WITH_XVFB}
                   ${CMAKE_SOURCE_DIR}/tests/workbench/support/with_openbox.sh
                   $<TARGET_FILE:workbench_window_test> --gtest_filter=FirstShow.*)
  set_tests_properties(workbench_window_test_openbox PROPERTIES
                       TIMEOUT 120 LABELS gui ENVIRONMENT KRV_WINDOW_MANAGER=openbox)
elseif(TARGET workbench_window_test)
  message(WARNING "openbox or Xvfb missing: the window is not tested under a window manager")
endif()
