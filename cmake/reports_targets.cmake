# Our PDF document layer on libharu.
file(GLOB KRV_PDFLAYER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pdflayer/src/*.cpp)
add_library(krv_pdflayer STATIC ${KRV_PDFLAYER_SOURCES})
target_include_directories(krv_pdflayer PUBLIC ${CMAKE_SOURCE_DIR}/pdflayer/include)
target_link_libraries(krv_pdflayer PUBLIC krv_wxbase PRIVATE krv_hpdf krv_replace_file)

# The report document of both methods. It takes the method names of the
# experiment file from the engine's header unit.
add_library(krv_reports STATIC ${CMAKE_SOURCE_DIR}/src/MirsaPdfReport.cpp)
target_include_directories(krv_reports PUBLIC ${CMAKE_SOURCE_DIR}/include)
target_link_libraries(krv_reports PUBLIC krv_pdflayer krv_wxbase PRIVATE krv_engine krv_read_file)

# Headless report tests; the end-to-end ones read the PDFs back with poppler-utils.
file(GLOB KRV_REPORTS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/reports/*.cpp
                                                      ${CMAKE_SOURCE_DIR}/tests/reports/oracle/*.cpp)
# zlib inflates the page contents, to read texts that lie off the page.
find_package(ZLIB REQUIRED)
if(KRV_REPORTS_TEST_SOURCES)
  krv_add_test(reports_tests
    SOURCES ${KRV_REPORTS_TEST_SOURCES}
    LIBS krv_reports ZLIB::ZLIB)
  target_include_directories(reports_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
