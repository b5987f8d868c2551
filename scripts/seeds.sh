#!/usr/bin/env bash
# Runs the seeded tests under other seeds, each seed apart and bounded in
# time, several at once, and says which seeds failed or ran out of time:
#
#   scripts/seeds.sh [first seed] [last seed] [gtest filter]
#
# (default seeds 1 to 100 and the families of cuts). IFCKX_JOBS sets how many
# run at once (5), IFCKX_SEED_TIMEOUT the seconds one seed may take (300);
# the output of each seed is kept in $IFCKX_BUILD_DIR/seeds/<seed>.log.
set -Eeuo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${IFCKX_BUILD_DIR:-$here/build}
first=${1:-1}
last=${2:-100}
filter=${3:-Families/GeometryKernelCutFamilies.*}
logs=$build/seeds
mkdir -p "$logs"
export build filter logs
export limit=${IFCKX_SEED_TIMEOUT:-300}
seq "$first" "$last" | xargs -P "${IFCKX_JOBS:-5}" -I{} bash -c '
  start=$(date +%s)
  if IFCKX_TEST_SEED={} timeout "$limit" "$build/tests/model/model_tests" --gtest_filter="$filter" >"$logs/{}.log" 2>&1; then
    status=passed
  elif [ $? -eq 124 ]; then
    status="OUT OF TIME"
  else
    status=FAILED
  fi
  echo "seed {}: $status in $(( $(date +%s) - start )) s"
' | sort -t' ' -k2 -n
