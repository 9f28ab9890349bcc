# The result views.
#
# krv_view_models, without a window (wxBase only): the SPMC results and their
# evaluation, the plot's numbers and the panel's layout, the tree's table and
# layout. The fuzz targets check them too.
add_library(krv_view_models STATIC
  ${CMAKE_SOURCE_DIR}/src/views/models/plot_view.cpp
  ${CMAKE_SOURCE_DIR}/src/views/models/spmc_evaluation.cpp
  ${CMAKE_SOURCE_DIR}/src/views/models/spmc_panel_layout.cpp
  ${CMAKE_SOURCE_DIR}/src/views/models/spmc_results.cpp
  ${CMAKE_SOURCE_DIR}/src/views/models/tree_layout.cpp
  ${CMAKE_SOURCE_DIR}/src/views/models/tree_table.cpp)
target_include_directories(krv_view_models PUBLIC ${CMAKE_SOURCE_DIR}/include/views/models)
# The tree's limits are those of the SC section, which the engine writes.
target_link_libraries(krv_view_models PUBLIC krv_wxbase krv_platform krv_engine
                                      PRIVATE krv_file_text krv_warnings)

# krv_views, the windows on them: the SPMC result window with its plot,
# temperature box and printout, the clustering-tree window, and what both
# need of the screen (its work area, their print previews).
add_library(krv_views STATIC
  ${CMAKE_SOURCE_DIR}/src/views/windows/MirsaDiagram1.cpp
  ${CMAKE_SOURCE_DIR}/src/views/windows/MirsaDiagram2.cpp
  ${CMAKE_SOURCE_DIR}/src/views/windows/screen_fit.cpp
  ${CMAKE_SOURCE_DIR}/src/views/windows/spmc_plot.cpp
  ${CMAKE_SOURCE_DIR}/src/views/windows/spmc_printout.cpp
  ${CMAKE_SOURCE_DIR}/src/views/windows/temperature_box.cpp
  ${CMAKE_SOURCE_DIR}/src/views/windows/temperature_box_atk.cpp)
target_include_directories(krv_views PUBLIC ${CMAKE_SOURCE_DIR}/include/views/windows)
target_link_libraries(krv_views PUBLIC krv_view_models krv_form krv_desktop krv_reports krv_file_text
                                       krv_mathplot krv_wx
                                PRIVATE krv_gtk krv_warnings)

# The literal forms the views are checked against.
add_library(krv_views_oracle STATIC
  ${CMAKE_SOURCE_DIR}/tests/views/oracle/spmc_literal.cpp
  ${CMAKE_SOURCE_DIR}/tests/views/oracle/tree_literal.cpp)
target_include_directories(krv_views_oracle PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(krv_views_oracle PUBLIC krv_view_models PRIVATE krv_file_text krv_warnings)

# One GUI test binary per test file, with the workbench's test main and dialog
# script, and the views' own support.
krv_add_test_support(krv_views_test_support
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/views/support/preview_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/views/support/spmc_gui_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/views/support/spmc_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/views/support/tree_support.cpp
  LIBS krv_views krv_views_oracle krv_workbench_test_support krv_test_files)
# The list box's scroll bars are read as GTK lays them out.
target_link_libraries(krv_views_test_support PRIVATE krv_gtk)
foreach(base plot_view_test preview_test spmc_evaluation_test spmc_results_test spmc_window_test tree_layout_test
             tree_reading_test tree_window_test)
  krv_add_gui_test(views_${base}
    SOURCES ${CMAKE_SOURCE_DIR}/tests/views/${base}.cpp
    LIBS krv_views_test_support krv_views krv_workbench krv_oracle)
endforeach()

# The SPMC result window and both windows' print previews on small screens
# under a window manager.
if(KRV_WITH_XVFB AND OPENBOX)
  foreach(screen 800x600 1024x768)
    foreach(base spmc_window_test preview_test)
      add_test(NAME views_${base}_openbox_${screen}
               COMMAND ${KRV_WITH_XVFB}
                       ${CMAKE_SOURCE_DIR}/tests/workbench/support/with_openbox.sh
                       $<TARGET_FILE:views_${base}> --gtest_filter=SmallScreen.*)
      set_tests_properties(views_${base}_openbox_${screen} PROPERTIES
                           TIMEOUT 120 LABELS gui
                           ENVIRONMENT "KRV_WINDOW_MANAGER=openbox;KRV_XVFB_SCREEN=${screen}x24")
    endforeach()
  endforeach()
  # Under a window manager the open list never has the keyboard itself.
  add_test(NAME views_spmc_window_test_openbox_temperature_box
           COMMAND ${KRV_WITH_XVFB}
                   ${CMAKE_SOURCE_DIR}/tests/workbench/support/with_openbox.sh
                   $<TARGET_FILE:views_spmc_window_test>
                   --gtest_filter=SpmcWindow.KeysInTheBox*:SpmcWindow.ClickOnARow*:SpmcWindow.EveryWayOfChoosing*:SpmcWindow.BoxReads*:SpmcWindow.WindowReadsWhole*:SpmcWindow.ManyTemperatures*)
  set_tests_properties(views_spmc_window_test_openbox_temperature_box PROPERTIES
                       TIMEOUT 120 LABELS gui ENVIRONMENT KRV_WINDOW_MANAGER=openbox)
endif()
