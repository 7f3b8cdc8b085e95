#!/usr/bin/env bash
# Configures and builds into build/ (or $LAMPSTRIDE_BUILD_DIR): the program alone, or
# with `--tests` its tests and benchmarks too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LAMPSTRIDE_BUILD_DIR:-$root/build}"
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=$tests -DLAMPSTRIDE_BENCHMARKS=$tests >/dev/null
cmake --build "$build"
