# The result views: the SPMC result window and the clustering-tree window.
file(GLOB KRV_VIEWS_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/MirsaDiagram*.cpp
     ${CMAKE_SOURCE_DIR}/src/views/*.cpp)
if(KRV_VIEWS_SOURCES)
  add_library(krv_views STATIC ${KRV_VIEWS_SOURCES})
  target_include_directories(krv_views PUBLIC ${CMAKE_SOURCE_DIR}/include)
  target_link_libraries(krv_views PUBLIC krv_mathplot krv_wx krv_wxcommon krv_reports krv_replace_file
                                  krv_read_file)
  target_link_libraries(krv_views PRIVATE krv_gtk)

  # One GUI test binary per tests/views/*_test.cpp, with the workbench's test
  # main and dialog script, and the views' own support and literal forms.
  file(GLOB KRV_VIEWS_TEST_SUPPORT CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/tests/views/support/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/views/oracle/*.cpp)
  krv_add_test_support(krv_views_test_support
    SOURCES ${KRV_VIEWS_TEST_SUPPORT}
    LIBS krv_views krv_workbench_test_support krv_test_files)
  file(GLOB KRV_VIEWS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/views/*_test.cpp)
  foreach(src ${KRV_VIEWS_TESTS})
    get_filename_component(base ${src} NAME_WE)
    krv_add_gui_test(views_${base}
      SOURCES ${src}
      LIBS krv_views_test_support krv_views krv_workbench krv_oracle)
    target_include_directories(views_${base} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endforeach()
endif()

# The SPMC result window on small screens under a window manager.
find_program(OPENBOX openbox)
if(TARGET views_spmc_window_test AND KRV_WITH_XVFB AND OPENBOX)
  foreach(screen 800x600 1024x768)
    add_test(NAME views_spmc_window_test_openbox_${screen}
             COMMAND ${KRV_WITH_XVFB}
                     ${CMAKE_SOURCE_DIR}/tests/workbench/support/with_openbox.sh
                     $<TARGET_FILE:views_spmc_window_test> --gtest_filter=SmallScreen.*)
    set_tests_properties(views_spmc_window_test_openbox_${screen} PROPERTIES
                         TIMEOUT 120 LABELS gui
                         ENVIRONMENT "KRV_WINDOW_MANAGER=openbox;KRV_XVFB_SCREEN=${screen}x24")
  endforeach()
endif()

