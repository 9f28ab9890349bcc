# The experiment workbench.
#
# krv_form, plain C++: the window identifiers, parameter labels and default
# texts, the form's number conversions and parameter checks, the
# distance-matrix file's check, the rule for its path, and the workflow
# flags. The headless driver shares them.
add_library(krv_form STATIC
  ${CMAKE_SOURCE_DIR}/src/workbench/form/form_numbers.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/form/matrix_check.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/form/matrix_path.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/form/parameter_checks.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/form/workflow_flags.cpp)
target_include_directories(krv_form PUBLIC ${CMAKE_SOURCE_DIR}/include/workbench/form)
target_link_libraries(krv_form PUBLIC krv_engine PRIVATE krv_platform krv_warnings)

# krv_workbench: the application, the main window and its commands, and the
# engine entries that drive its progress bar and status label.
add_library(krv_workbench STATIC
  ${CMAKE_SOURCE_DIR}/src/workbench/app/clustering.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/engine_adapter.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-app.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-experiment.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-generate.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-matrix.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-results.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-start.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/mirsa-validation.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/parameter_form.cpp
  ${CMAKE_SOURCE_DIR}/src/workbench/app/sequential_cl.cpp)
target_include_directories(krv_workbench PUBLIC ${CMAKE_SOURCE_DIR}/include/workbench/app
                                         PRIVATE ${CMAKE_SOURCE_DIR}/bitmaps ${CMAKE_SOURCE_DIR}/ressourcen)
target_link_libraries(krv_workbench PUBLIC krv_form krv_engine krv_views krv_reports krv_desktop krv_platform
                                           krv_file_text krv_wx
                                    PRIVATE krv_warnings)

add_executable(krv-clustering ${CMAKE_SOURCE_DIR}/src/workbench/app/main.cpp)
target_link_libraries(krv-clustering PRIVATE krv_workbench krv_warnings)
set_target_properties(krv-clustering PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# A picture of the main window for the eye (tools/krv-screenshot.cpp).
add_executable(krv-screenshot ${CMAKE_SOURCE_DIR}/tools/krv-screenshot.cpp)
target_link_libraries(krv-screenshot PRIVATE krv_workbench krv_warnings)
set_target_properties(krv-screenshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The form library without a display: the workflow flags' transitions, the
# parameter checks and the matrix path's rule.
krv_add_test(workbench_tests
  SOURCES ${CMAKE_SOURCE_DIR}/tests/workbench/matrix_path_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/workbench/parameter_checks_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/workbench/workflow_flags_test.cpp
  LIBS krv_form)

# One GUI test binary per test file, each with the shared main of
# tests/workbench/support/.
krv_add_test_support(krv_workbench_test_support
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/dialog_script.cpp
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/frame_fixture.cpp
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/frame_probe.cpp
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/gtk_window.cpp
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/opener_stub.cpp
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/stderr_capture.cpp
    ${CMAKE_SOURCE_DIR}/tests/workbench/support/test_main.cpp
  LIBS krv_workbench krv_test_files)
foreach(base desktop_open_test end_to_end_test experiment_test generate_matrix_test matrix_check_test
             memory_test message_box_test results_test start_test validation_test window_test)
  krv_add_gui_test(workbench_${base}
    SOURCES ${CMAKE_SOURCE_DIR}/tests/workbench/${base}.cpp
    LIBS krv_workbench_test_support krv_workbench)
endforeach()
# The file dialog's preview, and how the form's labels and fields draw a long
# path, are checked through GTK itself.
target_link_libraries(workbench_experiment_test PRIVATE krv_gtk)
target_link_libraries(workbench_window_test PRIVATE krv_gtk)
# The message box's label is read through GTK: its layout and what
# assistive software reads.
target_link_libraries(workbench_message_box_test PRIVATE krv_gtk)

# The program's command line: the toolkit's standard handling only. An unknown
# option and --help both end before any window with the usage text (a window
# would keep the program running into the timeout).
if(KRV_WITH_XVFB)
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
if(KRV_WITH_XVFB AND XWININFO)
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
if(KRV_WITH_XVFB AND OPENBOX)
  add_test(NAME workbench_window_test_openbox
           COMMAND ${KRV_WITH_XVFB}
                   ${CMAKE_SOURCE_DIR}/tests/workbench/support/with_openbox.sh
                   $<TARGET_FILE:workbench_window_test> --gtest_filter=FirstShow.*)
  set_tests_properties(workbench_window_test_openbox PROPERTIES
                       TIMEOUT 120 LABELS gui ENVIRONMENT KRV_WINDOW_MANAGER=openbox)
  # The message box on a small and a large screen.
  foreach(screen 800x600 1600x1000)
    add_test(NAME workbench_message_box_test_openbox_${screen}
             COMMAND ${KRV_WITH_XVFB}
                     ${CMAKE_SOURCE_DIR}/tests/workbench/support/with_openbox.sh
                     $<TARGET_FILE:workbench_message_box_test>)
    set_tests_properties(workbench_message_box_test_openbox_${screen} PROPERTIES
                         TIMEOUT 120 LABELS gui
                         ENVIRONMENT "KRV_WINDOW_MANAGER=openbox;KRV_XVFB_SCREEN=${screen}x24")
  endforeach()
else()
  message(WARNING "openbox or Xvfb missing: the window is not tested under a window manager")
endif()
