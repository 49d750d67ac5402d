#!/usr/bin/env bash
# Builds the libFuzzer target with clang: fuzz/build.sh [BUILD_DIR]
# (default build-fuzz/libfuzzer below the repository). Prints the binary.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-fuzz/libfuzzer}"
cxx="${CXX_FOR_FUZZ:-$(command -v clang++-14 || command -v clang++)}"
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j"${JOBS:-2}" >&2
echo "$(cd "$build" && pwd)/veltro_fuzz"
