#!/usr/bin/env bash
# Installs what is missing, configures and builds the library and its tests.
set -Eeuo pipefail
trap 'status=$?; echo "build.sh: line $LINENO failed (exit status $status): $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
build="${IFCKX_BUILD_DIR:-$here/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "${IFCKX_JOBS:-$(nproc)}"
