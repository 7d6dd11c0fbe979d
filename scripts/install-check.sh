#!/usr/bin/env bash
# Installs the library from the default build into a scratch prefix and builds the
# consumer project in tests/install against it with find_package(VELTBase CONFIG), then
# the same program once more with pkg-config alone; then runs the installed velt-read.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages
velt_require_packages pkg-config

prefix="$VELT_ROOT/build/install-check/prefix"
consumer="$VELT_ROOT/build/install-check/consumer"
rm -rf "$prefix" "$consumer"
cmake --build --preset default -j "$VELT_JOBS"
cmake --install build --prefix "$prefix"
cmake -S tests/install -B "$consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$consumer"
"$consumer/velt_install_consumer"

# Without CMake: the compiler flags and libraries come from veltbase.pc.
PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name veltbase.pc | head -1)")"
export PKG_CONFIG_PATH
# shellcheck disable=SC2046
c++ -std=c++17 tests/install/main.cpp -o "$consumer/velt_pkgconfig_consumer" $(pkg-config --cflags --libs veltbase)
"$consumer/velt_pkgconfig_consumer"

# The installed reader on the installed sample, from another directory: it finds its
# libraries through its run path.
(cd "$consumer" && "$prefix/bin/velt-read" --no-progress "$prefix/share/VELTBase/examples/bracket.vmd") |
  grep "Conversion result: Partial Success"
