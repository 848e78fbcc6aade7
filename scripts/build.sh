#!/usr/bin/env bash
# Configures (Release unless BUILD_TYPE says otherwise) and builds the given targets, or
# everything when none are given, in ./build (or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" ${CMAKE_ARGS:-}
if (($# == 0)); then
    cmake --build "$build_dir" -j"$(nproc)"
else
    for t in "$@"; do
        cmake --build "$build_dir" -j"$(nproc)" --target "$t"
    done
fi
