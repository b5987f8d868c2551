#!/usr/bin/env bash
# Builds what is out of date, then runs the whole test suite.
set -Eeuo pipefail
trap 'status=$?; echo "test.sh: line $LINENO failed (exit status $status): $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh"
ctest --test-dir "${IFCKX_BUILD_DIR:-$here/build}" --output-on-failure --parallel "${IFCKX_JOBS:-$(nproc)}"
