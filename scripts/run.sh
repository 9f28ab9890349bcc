#!/usr/bin/env bash
# Installs what is missing, builds the workbench alone (not the tests and
# benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh krv-clustering
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "The workbench needs a graphical desktop, and no display is set (DISPLAY)." >&2
  echo "Without one, try it on a virtual screen: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
exec build/krv-clustering "$@"
