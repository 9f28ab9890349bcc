#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the default suite and
# the larger differential corpus in build/, then the whole suite again built
# with AddressSanitizer and UndefinedBehaviorSanitizer (clang) in
# build-sanitize/, and there each fuzz target for a bounded time.
# KRV_WERROR=1 (set by .ci/run) makes warnings errors in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
jobs="$(nproc)"
cd build
# Arguments go to CTest in build/. Without any, everything below runs; the
# extended corpus skips unless KRV_EXTENDED=1.
if [ "$#" -gt 0 ]; then
  exec ctest --output-on-failure -j"$jobs" "$@"
fi
ctest --output-on-failure -j"$jobs" -LE extended
KRV_EXTENDED=1 ctest --output-on-failure -j"$jobs" -L extended
cd ..

# The sanitizer build: no benchmarks, no extended corpus, the fuzz targets.
# -O1 and line tables only (enough for the reports' stack traces) and lld
# keep its build short.
flags="-O1 -gline-tables-only -DNDEBUG"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DKRV_SANITIZE=ON -DKRV_FUZZ=ON \
  -DKRV_WERROR="${KRV_WERROR:-OFF}" >/dev/null
cmake --build build-sanitize -j"$jobs"
cd build-sanitize
ctest --output-on-failure -j"$jobs" -LE 'extended|fuzz'
ctest --output-on-failure -j"$jobs" -L '^fuzz$'
