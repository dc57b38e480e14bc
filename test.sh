#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/deps.sh"
plimbo_install_deps
plimbo_build "$root"
plimbo_build_clang "$root"

jobs=$(nproc 2>/dev/null || echo 2)
cd "$root/build"
ctest --output-on-failure -j "$jobs" --timeout 600
