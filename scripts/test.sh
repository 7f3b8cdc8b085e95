#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, integration, fuzzing,
# the desktops): first every test that needs no desktop, in parallel, then the desktop
# tests one after another (each starts its own X server, compositor or session).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh" --tests
build="${LAMPSTRIDE_BUILD_DIR:-$root/build}"
status=0
ctest --test-dir "$build" --output-on-failure --label-exclude desktop --parallel "$(nproc)" || status=1
ctest --test-dir "$build" --output-on-failure --label-regex desktop || status=1
exit $status
