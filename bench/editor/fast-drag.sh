#!/usr/bin/env bash
# A fast left-button drag through the real editor under a private Xvfb, with real X pointer
# events from xdotool: a zigzag over the 14 whole rows of the view (266 cells), one pixel per
# move, as fast as xdotool sends them. Qt merges moves that arrive faster than it reads them;
# prints how many moves were sent per second and how many of the cells were painted.
#
#   bench/editor/fast-drag.sh build/game/Plimbomaker/Plimbomaker
#
# Needs Xvfb and xdotool (tools/deps.sh lists both).
set -euo pipefail
editor=${1:?usage: $0 PATH-TO-Plimbomaker}
dir=$(mktemp -d)
cleanup() {
    kill "${editor_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

# A level of metal blocks; painting before any palette choice stores the empty cell, saved "A".
{
    printf '21,15\r\n'
    for _ in $(seq 16); do printf 'BBBBBBBBBBBBBBBBBBBBBB\r\n'; done
} > "$dir/Full.dat"

# Xvfb picks a free display itself and writes its number, so no other session is touched.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$dir/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$dir/display")"
QT_QPA_PLATFORM=xcb "$editor" --folder "$dir" >/dev/null 2>&1 &
editor_pid=$!
sleep 3 # the window slides into place
window=$(xdotool search --name '^Plimbomaker$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
name_x=$((X + 356)); name_y=$((Y + 65))     # Text1
area_x=$((X + 10)); area_y=$((Y + 10))      # the view's drawing area
# Escape closes the name completer's list, which would otherwise take the next click.
xdotool mousemove $name_x $name_y click 1 type Full
xdotool key Escape ctrl+o
sleep 0.5

moves=(mousemove $((area_x + 2)) $((area_y + 8)) mousedown 1)
for row in $(seq 0 13); do
    y=$((area_y + 8 + 16 * row))
    if ((row % 2 == 0)); then xs=$(seq 2 298); end_x=298; else xs=$(seq 298 -1 2); end_x=2; fi
    for x in $xs; do moves+=(mousemove $((area_x + x)) $y); done
    if ((row < 13)); then
        for d in $(seq 1 16); do moves+=(mousemove $((area_x + end_x)) $((y + d))); done
    fi
done
moves+=(mouseup 1)
count=$(((${#moves[@]} - 5) / 3))
start=$(date +%s.%N)
xdotool "${moves[@]}"
end=$(date +%s.%N)
sleep 0.5
xdotool mousemove $name_x $name_y click 1 key ctrl+a type Dragged
xdotool key Escape ctrl+s
sleep 0.5

painted=$(tail -n +2 "$dir/Dragged.dat" | head -14 | cut -c1-19 | tr -cd 'A' | wc -c)
awk -v n="$count" -v s="$start" -v e="$end" -v p="$painted" 'BEGIN {
    printf "%d moves in %.3f s (%.0f moves/s): %d of 266 cells painted\n", n, e - s, n / (e - s), p
}'
