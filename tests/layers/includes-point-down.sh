#!/usr/bin/env bash
# includes-point-down.sh SOURCE_DIR: fails when a file's #include "..." reaches a folder at
# the same layer or above its own, when an include of the tree is not written from the repo
# root, or when a source folder is missing from the table. The table is the layer order of
# docs/architecture.md, top first; a folder may include its own files and any folder on a
# lower line. Includes that name no file of the tree (generated headers) are not judged.
set -euo pipefail
root="$1"

layers=(
  "bench fuzz"
  "tests"
  "tools/assetgen tools/levelsearch"
  "game/program game/desktop prove/program editor/program"
  "game/platform/sdl game/platform/web prove/check editor/ui"
  "game/platform/headless prove/search editor/core/tools"
  "game/keys game/options game/platform/silent game/platform/pacer game/text/ttf game/text/font"
  "game/sim editor/core"
  "game/sim/render"
  "level pixels"
  "base sheet"
)

declare -A rank
for ((i = 0; i < ${#layers[@]}; ++i)); do
  for folder in ${layers[i]}; do
    rank[$folder]=$(( ${#layers[@]} - i ))
  done
done

# The table's folder a path belongs to: the longest folder of the table that holds it.
owner() {
  local dir
  dir="$(dirname "$1")"
  while [[ "$dir" != "." ]]; do
    if [[ -n "${rank[$dir]:-}" ]]; then
      echo "$dir"
      return
    fi
    dir="$(dirname "$dir")"
  done
}

cd "$root"
status=0
checked=0
while IFS= read -r file; do
  from="$(owner "$file")"
  if [[ -z "$from" ]]; then
    echo "$file: its folder has no place in the layer table"
    status=1
    continue
  fi
  checked=$((checked + 1))
  while IFS= read -r include; do
    [[ -z "$include" ]] && continue
    if [[ -f "$include" ]]; then
      to="$(owner "$include")"
      if [[ -n "$to" && "$to" != "$from" && ${rank[$to]} -ge ${rank[$from]} ]]; then
        echo "$file: includes $include, from $to, which is not below $from"
        status=1
      fi
    elif [[ -f "$(dirname "$file")/$include" ]]; then
      echo "$file: includes \"$include\"; write it from the repo root"
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(find base sheet level pixels game editor prove tools tests bench fuzz \
           -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)

if ((checked == 0)); then
  echo "no source files under $root"
  exit 1
fi
[[ $status -eq 0 ]] && echo "$checked files: every include points down the layers"
exit $status
