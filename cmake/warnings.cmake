# The compiler warnings of the project's own code: every target of ours links
# krv_warnings (PRIVATE), third-party headers are system headers. CI treats
# warnings as errors (.ci/run sets KRV_WERROR=1 for scripts/test.sh);
# elsewhere a newer compiler's new warnings do not stop the build.
option(KRV_WERROR "Treat compiler warnings as errors" OFF)
add_library(krv_warnings INTERFACE)
target_compile_options(krv_warnings INTERFACE -Wall -Wextra $<$<BOOL:${KRV_WERROR}>:-Werror>)
