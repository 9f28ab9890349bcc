#!/usr/bin/env bash
# Configures and builds into build/: the targets named as arguments (and what
# they link), or everything without arguments. KRV_WERROR=1 makes warnings
# errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRV_WERROR="${KRV_WERROR:-OFF}" >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
