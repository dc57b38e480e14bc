#!/usr/bin/env bash
# Installs what is missing, builds, stages the game folder in build/game/ and starts the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/deps.sh"
plimbo_install_deps
plimbo_build "$root"

game="$root/build/game/plimbo"
if [ -x "$game" ]; then
  exec "$game" "$@"
fi
echo "Built and staged in $root/build/game/ (the game program is not part of this build yet)."
