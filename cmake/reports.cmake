# PDF reports: our PDF document layer on libharu (pdflayer/) and the report
# document of both methods on it.
add_library(krv_pdflayer STATIC
  ${CMAKE_SOURCE_DIR}/pdflayer/src/PdfDocument.cpp
  ${CMAKE_SOURCE_DIR}/pdflayer/src/WinAnsi.cpp)
target_include_directories(krv_pdflayer PUBLIC ${CMAKE_SOURCE_DIR}/pdflayer/include)
target_link_libraries(krv_pdflayer PUBLIC krv_wxbase krv_platform PRIVATE krv_hpdf krv_warnings)

# It takes the parameter labels from the form and the method names of the
# experiment file from the engine's header unit.
add_library(krv_reports STATIC ${CMAKE_SOURCE_DIR}/src/reports/MirsaPdfReport.cpp)
target_include_directories(krv_reports PUBLIC ${CMAKE_SOURCE_DIR}/include/reports)
target_link_libraries(krv_reports PUBLIC krv_pdflayer krv_wxbase krv_file_text
                                  PRIVATE krv_form krv_engine krv_platform krv_warnings)

# The literal member wrapping, the reference of the report's linear one.
add_library(krv_reports_oracle STATIC ${CMAKE_SOURCE_DIR}/tests/reports/oracle/wrap_literal.cpp)
target_include_directories(krv_reports_oracle PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(krv_reports_oracle PUBLIC krv_pdflayer PRIVATE krv_warnings)

# Headless report tests; the end-to-end ones read the PDFs back with
# poppler-utils, and zlib inflates the page contents, to read texts that lie
# off the page.
find_package(ZLIB REQUIRED)
krv_add_test(reports_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/reports/long_texts_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/parameter_table_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/pdf_layer_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/pdf_output_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/replace_file_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/report_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/result_tables_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/wrapping_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/reports/wx_environment.cpp
  LIBS krv_reports krv_reports_oracle krv_engine krv_platform krv_file_text ZLIB::ZLIB)
