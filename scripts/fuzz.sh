#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a few seconds on its
# seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 10]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages
velt_require_packages clang libclang-rt-14-dev

seconds="${1:-10}"
cmake --preset fuzz
cmake --build --preset fuzz -j "$VELT_JOBS"
shopt -s nullglob
targets=(build-fuzz/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets yet"
  exit 0
fi
for exe in "${targets[@]}"; do
  name="$(basename "$exe")"
  name="${name#fuzz_}"
  corpus="fuzz/corpus/$name"
  work="build-fuzz/corpus-work/$name"
  mkdir -p "$work"
  echo "== fuzzing $name for ${seconds}s"
  args=("$work")
  [ -d "$corpus" ] && args+=("$corpus")
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${args[@]}" 2>&1 | tail -n 12
done
