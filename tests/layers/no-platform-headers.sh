#!/usr/bin/env bash
# no-platform-headers.sh NINJA BUILD_DIR TARGET...: fails when an object of one of the TARGETs
# was compiled with an SDL2, SDL2_ttf, SDL2_mixer, fontconfig, X11 or Qt header, or when a
# TARGET has no objects at all (not built, so nothing would be proven).
set -euo pipefail
ninja="$1"
build="$2"
shift 2
deps="$(mktemp)"
trap 'rm -f "$deps"' EXIT
"$ninja" -C "$build" -t deps > "$deps"
status=0
for target in "$@"; do
  report="$(awk -v dir="/$target.dir/" '
    /^[^ \t]/ { object = $1; sub(/:$/, "", object); mine = index(object, dir) > 0; if (mine) objects++; next }
    mine && ($1 ~ /\/(SDL2|fontconfig|X11|Qt[A-Za-z]*)\//) { print object " includes " $1; bad++ }
    END { if (objects == 0) print "no objects"; exit (objects == 0 || bad > 0) }
  ' "$deps")" || { echo "$target: $report" | head -20; status=1; continue; }
  echo "$target: no platform header"
done
exit $status
