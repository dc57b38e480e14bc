#!/usr/bin/env bash
# Installs what is missing, builds, stages the game folder in build/game/ and starts the game.
# With --web [PORT] it serves the browser version instead and prints its address.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/deps.sh"
plimbo_install_deps
plimbo_build "$root"

# ./run.sh --web [PORT]: the browser version, served from build/web/ on localhost.
if [ "${1:-}" = "--web" ]; then
  exec node "$root/tools/web-serve.js" "$root/build/web" "${2:-8000}"
fi

game="$root/build/game/plimbo"
if [ -x "$game" ]; then
  exec "$game" "$@"
fi
echo "Built and staged in $root/build/game/ (the game program is not part of this build yet)."
