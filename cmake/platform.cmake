# Platform helpers.
#
# krv_platform, plain C++: the one shape in which libraries report a failure;
# files opened for reading one way and for writing one way (non-blocking,
# regular files only); lines read one by one; whole-file replacement through
# a temporary file; appends that are written whole or cut back.
add_library(krv_platform STATIC
  ${CMAKE_SOURCE_DIR}/src/platform/files/failure.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/files/output_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/files/read_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/files/replace_file.cpp)
target_include_directories(krv_platform PUBLIC ${CMAKE_SOURCE_DIR}/include/platform/files)
target_link_libraries(krv_platform PRIVATE krv_warnings)

# krv_file_text, headers on wxBase: a line's text as the toolkit reads it,
# for the readers that make wxStrings of what krv_platform reads, and a path
# as one value of its bytes and its text, which windows and reports share.
add_library(krv_file_text INTERFACE)
target_include_directories(krv_file_text INTERFACE ${CMAKE_SOURCE_DIR}/include/platform/text)
target_link_libraries(krv_file_text INTERFACE krv_wxbase)

# krv_desktop, the toolkit's side that every window shares: the message box,
# the desktop hand-over, the file selector with its safe preview, and the
# application object that keeps exceptions out of commands.
add_library(krv_desktop STATIC
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/command_guard.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/desktop_open.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/file_selector.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/message_box.cpp)
target_include_directories(krv_desktop PUBLIC ${CMAKE_SOURCE_DIR}/include/platform/desktop)
target_link_libraries(krv_desktop PUBLIC krv_wx PRIVATE krv_gtk krv_warnings)
