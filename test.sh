#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/deps.sh"
plimbo_install_deps
jobs=$(nproc 2>/dev/null || echo 2)

# The suite twice: the Release tree in build/ (beside a clang build that only has to compile
# and the fuzz targets, each run for 20 s on its corpus),
# then the same tests built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# in build-san/, so neither can break unseen.
SECONDS=0
plimbo_build "$root"
plimbo_build_clang "$root"
plimbo_fuzz "$root" 20
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 600)
release_time=$SECONDS

SECONDS=0
cmake -S "$root" -B "$root/build-san" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPLIMBO_SANITIZE=ON -DPLIMBO_BENCH=OFF >/dev/null
cmake --build "$root/build-san" -j "$jobs"
(cd "$root/build-san" &&
  ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs" --timeout 600)
echo "test.sh: release build and tests ${release_time} s, sanitizer build and tests ${SECONDS} s"
