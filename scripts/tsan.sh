#!/usr/bin/env bash
# Builds the test suite under ThreadSanitizer and runs the tests of threaded code.
# Usage: scripts/tsan.sh [ctest arguments, e.g. -L foundation]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages
velt_ensure_test_locale

cmake --preset tsan
cmake --build --preset tsan -j "$VELT_JOBS"
ctest --preset tsan -j "$VELT_JOBS" "$@"
