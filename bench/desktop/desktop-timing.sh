#!/usr/bin/env bash
# A timed run of the real game on a private Xvfb: start to the first menu picture, then CPU
# per frame and the spread of the intervals between presents during play.
#   desktop-timing.sh PLIMBO PRESENT_CLOCK_SO [--runs N] [--seconds S] [--size WxH] [--cold]
#                     [-- ARGS...]
# ARGS go to plimbo (--present surface, --present gl, ...). Every present is timed by the
# clock library loaded with LD_PRELOAD; the present that shows the menu's first picture is
# the one after the trace's first menu event.
# The first start after the server came up is reported apart: it is the server's first
# client, and the game's libraries and files may have to come from the disk. With --cold,
# every start is made cold: the game's files, its libraries, the fonts and fontconfig's
# caches are dropped from the page cache before it (pages that other running programs map,
# such as the C library's, stay).
# Goals: start to the first menu picture <= 60 ms every time; with a software GL <= 1 ms CPU
# per frame and an interval spread (standard deviation) <= 1.5 ms.
set -euo pipefail
game="$1"
clock="$2"
shift 2
runs=10
seconds=5
size=1920x1080
cold=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --cold) cold=1; shift ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
source "$(dirname "${BASH_SOURCE[0]}")/private-xvfb.sh"
start_private_xvfb "${size}x24"

wait_lines() { # FILE N LIMIT_S: waits until FILE has N lines
  local i
  for ((i = 0; i < $3 * 200; i++)); do
    [[ -f "$1" ]] && (($(wc -l <"$1") >= $2)) && return 0
    sleep 0.005
  done
  return 1
}


# The files a start reads, for --cold.
start_files() {
  ldd "$game" | awk '/=> \// { print $3 }'
  find "$(dirname "$game")" -maxdepth 1 -type f
  find /var/cache/fontconfig /usr/share/X11/locale -type f 2>/dev/null
  fc-list -f '%{file}\n' 2>/dev/null
}
drop_from_cache() {
  local f
  while read -r f; do
    dd if="$f" iflag=nocache count=0 status=none 2>/dev/null || true
  done < <(start_files | sort -u)
}

# One start: microseconds from the start to the menu's first picture, or "failed".
one_start() {
  local log="$work/start.log" trace="$work/start.jsonl"
  rm -f "$log" "$trace"
  ((cold)) && drop_from_cache
  local t0 i shown=""
  t0=$(date +%s%N)
  LD_PRELOAD="$clock" PLIMBO_PRESENT_LOG="$log" PLIMBO_PRESENT_TRACE="$trace" \
    "$game" --trace "$trace" "$@" >"$work/out.txt" 2>&1 &
  gpid=$!
  for ((i = 0; i < 2000; i++)); do
    [[ -f "$log" ]] && shown=$(awk '$2 > 0 { print $1; exit }' "$log")
    [[ -n "$shown" ]] && break
    sleep 0.005
  done
  kill "$gpid" 2>/dev/null || true
  wait "$gpid" 2>/dev/null || true
  gpid=""
  if [[ -n "$shown" ]]; then echo $(((shown - t0) / 1000)); else echo failed; fi
}

# 1. Start to the first menu picture: the first start, then `runs` more.
first=$(one_start "$@")
starts=()
for ((r = 0; r < runs; r++)); do
  starts+=("$(one_start "$@")")
done
ms() { awk '{ if ($1 == "failed") printf "failed "; else printf "%.1f ", $1 / 1000 }'; }
echo "first start after the server came up (ms): $(echo "$first" | ms)"
echo "start to the first menu picture$( ((cold)) && echo ", cold")$( ((cold)) || echo ", warm") (ms): $(printf '%s\n' "${starts[@]}" | ms)"
printf '%s\n' "${starts[@]}" | grep -v failed | sort -n |
  awk '{ v[NR] = $1 / 1000 } END { if (NR) printf "  median %.1f, max %.1f ms\n", v[int((NR + 1) / 2)], v[NR] }'
grep -m1 "^plimbo: pictures" "$work/out.txt" || true

# 2. Play: New Game, then walking right (the view scrolls), two seconds to settle, then
#    `seconds` measured.
log="$work/play.log"
LD_PRELOAD="$clock" PLIMBO_PRESENT_LOG="$log" "$game" --trace "$work/play.jsonl" "$@" >"$work/out.txt" 2>&1 &
gpid=$!
wait_lines "$log" 2 10
sleep 0.5
xdotool key Return
sleep 0.5
xdotool keydown Right
sleep 1.5
cpu() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
tick=$(getconf CLK_TCK)
c0=$(cpu); n0=$(wc -l <"$log")
sleep "$seconds"
c1=$(cpu); n1=$(wc -l <"$log")
xdotool keyup Right
kill "$gpid" 2>/dev/null || true
wait "$gpid" 2>/dev/null || true
gpid=""
frames=$((n1 - n0))
# The intervals between the presents of the measured span, sorted, then their figures.
awk -v from="$n0" -v to="$n1" 'NR >= from && NR <= to { if (prev) printf "%.4f\n", ($1 - prev) / 1e6; prev = $1 }' "$log" |
  sort -n >"$work/intervals.txt"
awk -v c="$((c1 - c0))" -v tick="$tick" -v frames="$frames" '
  { v[NR] = $1; s += $1; ss += $1 * $1 }
  END {
    mean = s / NR; sd = sqrt(ss / NR - mean * mean)
    printf "play: %d frames, %.2f ms CPU per frame, interval mean %.2f ms, sd %.2f ms, p50 %.2f, p95 %.2f, p99 %.2f, max %.2f ms\n",
      frames, 1000 * c / tick / frames, mean, sd, v[int(NR * 0.5)], v[int(NR * 0.95)], v[int(NR * 0.99)], v[NR]
  }' "$work/intervals.txt"
