#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
# Arguments go to CTest. Without any, the default suite runs, then the larger
# differential corpus (label "extended"), which skips unless KRV_EXTENDED=1.
if [ "$#" -gt 0 ]; then
  exec ctest --output-on-failure -j"$(nproc)" "$@"
fi
ctest --output-on-failure -j"$(nproc)" -LE extended
KRV_EXTENDED=1 ctest --output-on-failure -j"$(nproc)" -L extended
