#!/usr/bin/env bash
# Configures and builds into build/ (or $LAMPSTRIDE_BUILD_DIR): the program alone, with
# `--tests` its tests too, with `--benchmarks` its tests and benchmarks (no test runs a
# benchmark, so the test command does not build them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LAMPSTRIDE_BUILD_DIR:-$root/build}"
tests=OFF
benchmarks=OFF
case "${1:-}" in
  --tests) tests=ON ;;
  --benchmarks) tests=ON; benchmarks=ON ;;
esac
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=$tests -DLAMPSTRIDE_BENCHMARKS=$benchmarks >/dev/null
cmake --build "$build"
