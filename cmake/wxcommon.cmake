# Small pieces of the toolkit side that the engine adapters, the workbench and
# the result views all use: the message box, the desktop hand-over, the file
# selector with its safe preview and the application object that keeps
# exceptions out of commands.
add_library(krv_wxcommon STATIC ${CMAKE_SOURCE_DIR}/src/message_box.cpp
                                ${CMAKE_SOURCE_DIR}/src/desktop_open.cpp
                                ${CMAKE_SOURCE_DIR}/src/command_guard.cpp
                                ${CMAKE_SOURCE_DIR}/src/file_selector.cpp)
target_include_directories(krv_wxcommon PUBLIC ${CMAKE_SOURCE_DIR}/include)
target_link_libraries(krv_wxcommon PUBLIC krv_wx PRIVATE krv_gtk)

# Whole-file replacement through a temporary file: plain C++, for every file
# that is written anew as a whole (the experiment header, the reports).
add_library(krv_replace_file STATIC ${CMAKE_SOURCE_DIR}/src/replace_file.cpp)
target_include_directories(krv_replace_file PUBLIC ${CMAKE_SOURCE_DIR}/include)

# Opening files for reading and reading them line by line: plain C++, for
# every reader of the program.
add_library(krv_read_file STATIC ${CMAKE_SOURCE_DIR}/src/read_file.cpp)
target_include_directories(krv_read_file PUBLIC ${CMAKE_SOURCE_DIR}/include)
