# The help document: doc/help.txt, in the small markup of tools/help-markup.h,
# laid out by tools/make-help.cpp into help.pdf beside the workbench's
# executable, where "Info..." looks for it. Building the workbench builds it.
include(GNUInstallDirs)

add_library(krv_help_markup STATIC ${CMAKE_SOURCE_DIR}/tools/help-markup.cpp)
target_include_directories(krv_help_markup PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(krv_help_markup PRIVATE krv_warnings)

add_executable(krv-make-help ${CMAKE_SOURCE_DIR}/tools/make-help.cpp)
target_link_libraries(krv-make-help PRIVATE krv_help_markup krv_pdflayer krv_wxbase krv_warnings)

# Beside the workbench's executable (cmake/workbench.cmake puts it in the
# build folder).
set(KRV_HELP_SOURCE ${CMAKE_SOURCE_DIR}/doc/help.txt)
set(KRV_HELP_PDF ${CMAKE_BINARY_DIR}/help.pdf)
# VERBATIM: the paths reach the tool whole, whatever the folder's name holds.
add_custom_command(OUTPUT ${KRV_HELP_PDF}
                   COMMAND krv-make-help ${KRV_HELP_SOURCE} ${KRV_HELP_PDF}
                   DEPENDS krv-make-help ${KRV_HELP_SOURCE}
                   COMMENT "Writing the help document help.pdf"
                   VERBATIM)
add_custom_target(krv_help DEPENDS ${KRV_HELP_PDF})
add_dependencies(krv-clustering krv_help)

# The program and its help document go into one folder.
install(TARGETS krv-clustering RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KRV_HELP_PDF} DESTINATION ${CMAKE_INSTALL_BINDIR})

krv_add_test(help_tests SOURCES ${CMAKE_SOURCE_DIR}/tests/help/help_document_test.cpp LIBS krv_help_markup)
target_compile_definitions(help_tests PRIVATE
                           KRV_HELP_PDF="${KRV_HELP_PDF}"
                           KRV_HELP_SOURCE="${KRV_HELP_SOURCE}"
                           KRV_MAKE_HELP="$<TARGET_FILE:krv-make-help>")
add_dependencies(help_tests krv_help)

# cmake --install puts the program and its help document side by side.
# The paths go in as arguments, never into the script's text.
set(KRV_INSTALL_CHECK [=[d=$(mktemp -d) && "$1" --install "$2" --prefix "$d" >/dev/null && test -x "$d/$3/krv-clustering" && cmp "$d/$3/help.pdf" "$4"; rc=$?; rm -rf "$d"; exit $rc]=])
add_test(NAME help_installed_beside_the_workbench
         COMMAND sh -c "${KRV_INSTALL_CHECK}" sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                 ${CMAKE_INSTALL_BINDIR} ${KRV_HELP_PDF})
set_tests_properties(help_installed_beside_the_workbench PROPERTIES TIMEOUT 60)
