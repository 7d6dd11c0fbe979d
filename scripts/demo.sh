#!/usr/bin/env bash
# Builds the library and runs the sample translator.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages

cmake --preset default
cmake --build --preset default -j "$VELT_JOBS" --target velt_sample_translator
status=0
./build/examples/velt_sample_translator "$@" || status=$?
echo "sample translator exit status: $status"
