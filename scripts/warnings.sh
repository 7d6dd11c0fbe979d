#!/usr/bin/env bash
# Builds everything (library, tests, benchmarks, examples) with clang and warnings as
# errors, so that the code stays warning-free on both compilers.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages
velt_require_packages clang

cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVELT_WARNINGS_AS_ERRORS=ON
cmake --build build-clang -j "$VELT_JOBS"
