#!/usr/bin/env bash
# Builds and runs the test suite under AddressSanitizer + UndefinedBehaviorSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages
velt_ensure_test_locale

cmake --preset asan
cmake --build --preset asan -j "$VELT_JOBS"
ctest --preset asan -j "$VELT_JOBS" "$@"
