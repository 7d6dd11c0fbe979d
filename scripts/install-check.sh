#!/usr/bin/env bash
# Installs the library from the default build into a scratch prefix and builds the
# consumer project in tests/install against it with find_package(VELTBase CONFIG).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages

prefix="$VELT_ROOT/build/install-check/prefix"
consumer="$VELT_ROOT/build/install-check/consumer"
rm -rf "$prefix" "$consumer"
cmake --build --preset default -j "$VELT_JOBS"
cmake --install build --prefix "$prefix"
cmake -S tests/install -B "$consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$consumer"
"$consumer/velt_install_consumer"
