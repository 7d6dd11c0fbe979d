#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo) and runs them all, or the ones named.
# Usage: scripts/bench.sh [area ...]   e.g. scripts/bench.sh containers
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages

cmake --preset default -DVELT_BUILD_BENCH=ON
cmake --build --preset default -j "$VELT_JOBS"
shopt -s nullglob
if [ $# -gt 0 ]; then
  for area in "$@"; do "./build/bench/bench_$area"; done
else
  for exe in build/bench/bench_*; do "$exe"; done
fi
