# Small pieces of the toolkit side that the engine adapters, the workbench and
# the result views all use: the message box and the desktop hand-over.
add_library(krv_wxcommon STATIC ${CMAKE_SOURCE_DIR}/src/message_box.cpp
                                ${CMAKE_SOURCE_DIR}/src/desktop_open.cpp)
target_include_directories(krv_wxcommon PUBLIC ${CMAKE_SOURCE_DIR}/include)
target_link_libraries(krv_wxcommon PUBLIC krv_wx)
