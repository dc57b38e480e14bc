#!/usr/bin/env bash
# Prints one digest line per shipped replay: the SHA-256 of its headless trace and of the
# pictures of every 25th flip. Run it before and after a change to game/ and diff the two
# outputs; any difference means a trace or a picture moved.
#   tools/replay-digest.sh [GAME_PROGRAM [GAME_DIR]] > digests.txt
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/game/plimbo}"
gamedir="$(cd "${2:-$(dirname "$game")}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for keys in "$root"/tests/replays/*.keys; do
  name="$(basename "$keys" .keys)"
  last="$(grep -E '^[[:space:]]*[0-9]+' "$keys" | tail -1 | awk '{print $1}')"
  args=(--headless --game-dir "$gamedir" --input "$keys" --frames "$last" --trace "$work/$name.jsonl")
  if [[ "$name" =~ ^Level([0-9]+)$ ]]; then
    args+=(--level "${BASH_REMATCH[1]}")
  fi
  mkdir -p "$work/$name"
  for ((f = 1; f <= last; f += 25)); do
    args+=(--shot "$f=$work/$name/$f.bmp")
  done
  status=0
  "$game" "${args[@]}" || status=$?
  # The music commands name the song by its path: digest the trace as if the folder were GAMEDIR.
  trace="$(sed "s|$gamedir|GAMEDIR|g" "$work/$name.jsonl" | sha256sum | cut -c1-16)"
  shots="$(cd "$work/$name" && ls | sort -n | xargs cat | sha256sum | cut -c1-16)"
  echo "$name exit=$status flips=$last trace=$trace shots=$shots($(ls "$work/$name" | wc -l))"
done
