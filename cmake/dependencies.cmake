# Third-party libraries, each wrapped in an interface target so that only the
# targets that need a library see it (the engine core sees none of them).

find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
add_library(krv_wx INTERFACE)
target_include_directories(krv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(krv_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(krv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(krv_wx INTERFACE ${wxWidgets_LIBRARIES})

# wxWidgets base only (no GUI): for code that uses wxString, wxTextFile and the like.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
add_library(krv_wxbase INTERFACE)
target_include_directories(krv_wxbase SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(krv_wxbase INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(krv_wxbase INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(krv_wxbase INTERFACE ${wxWidgets_LIBRARIES})

# libharu has no pkg-config file.
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
find_library(HPDF_LIBRARY hpdf REQUIRED)
add_library(krv_hpdf INTERFACE)
target_include_directories(krv_hpdf SYSTEM INTERFACE ${HPDF_INCLUDE_DIR})
target_link_libraries(krv_hpdf INTERFACE ${HPDF_LIBRARY})

find_package(PkgConfig REQUIRED)

# GTK 3 itself, for the few settings of its widgets that wxWidgets does not offer.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
add_library(krv_gtk INTERFACE)
target_link_libraries(krv_gtk INTERFACE PkgConfig::GTK3)

# wxMathPlot from the Code::Blocks contrib packages; its folder is not on the
# loader's path, hence the rpath.
pkg_check_modules(MATHPLOT REQUIRED IMPORTED_TARGET cb_wxmathplot)
pkg_get_variable(MATHPLOT_LIBDIR cb_wxmathplot libdir)
add_library(krv_mathplot INTERFACE)
target_link_libraries(krv_mathplot INTERFACE PkgConfig::MATHPLOT krv_wx)
target_link_options(krv_mathplot INTERFACE "-Wl,-rpath,${MATHPLOT_LIBDIR}")
