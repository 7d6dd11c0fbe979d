#!/usr/bin/env bash
# Builds the library with its tests (RelWithDebInfo) and runs the whole suite.
# Usage: scripts/test.sh [extra ctest arguments]
# VELT_CONFIGURE_ARGS adds CMake arguments (CI: -DVELT_WARNINGS_AS_ERRORS=ON).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages
velt_ensure_test_locale

cmake --preset default ${VELT_CONFIGURE_ARGS:-}
cmake --build --preset default -j "$VELT_JOBS"
ctest --preset default -j "$VELT_JOBS" "$@"
