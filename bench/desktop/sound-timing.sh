#!/usr/bin/env bash
# The sound's cost to play, on the real game under a private Xvfb with SDL's disk audio driver
# (a device that plays in real time, so the song is mixed as a sound card would take it):
#   sound-timing.sh PLIMBO PRESENT_CLOCK_SO GAME_KEYS [--seconds S] [--runs N] [-- ARGS...]
# 1. Plays the whole-game key script for S seconds (default 80: the first New Game and two of
#    the song's restarts, at 36 and 72 s) and reports the longest interval between presents,
#    and those over 25 ms, with the flip they end at. Every present is timed by the clock
#    library loaded with LD_PRELOAD.
# 2. The memory in play: the largest resident set (VmRSS) sampled every second from 5 s on.
# 3. "End": New Game, a few seconds of play, Esc, then "End" from the menu with real keys;
#    the time from the key that chooses it to the end of the process.
# Goals: no interval over 25 ms; at most 60 MB resident in play; "End" to the end <= 300 ms.
# The soundfont is the one the game finds (FluidR3_GM when installed). Each figure is repeated
# --runs times (default 3): other programs on the machine move them.
set -euo pipefail
game="$1"
clock="$2"
keys="$3"
shift 3
seconds=80
runs=3
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
source "$(dirname "${BASH_SOURCE[0]}")/private-xvfb.sh"
start_private_xvfb 1280x720x24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

wait_for() { # FILE PATTERN LIMIT_S
  local i
  for ((i = 0; i < $3 * 200; i++)); do
    [[ -f "$1" ]] && grep -q "$2" "$1" && return 0
    sleep 0.005
  done
  return 1
}
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo 0; }

for ((r = 1; r <= runs; r++)); do
  # 1 and 2: the script plays; presents timed, memory sampled.
  log="$work/play.log"
  rm -f "$log"
  LD_PRELOAD="$clock" PLIMBO_PRESENT_LOG="$log" \
    "$game" --window --no-pause --input "$keys" "$@" >"$work/out.txt" 2>&1 &
  gpid=$!
  peak=0
  for ((s = 0; s < seconds; s++)); do
    sleep 1
    if ((s >= 5)); then
      now=$(rss_mb "$gpid")
      peak=$(awk -v a="$peak" -v b="$now" 'BEGIN { print (b > a) ? b : a }')
    fi
  done
  kill "$gpid" 2>/dev/null || true
  wait "$gpid" 2>/dev/null || true
  gpid=""
  awk -v limit=25 '
    { t = $1 / 1e6; if (NR > 1) { d = t - prev; if (d > max) { max = d; at = NR - 1 }
                                   if (d > limit) { over++; list = list sprintf(" %.1f@%d", d, NR - 1) } }
      prev = t }
    END { printf "run %d: %d presents in %.1f s, longest interval %.2f ms (flip %d), %d over %d ms%s\n",
            run, NR, (t - first) / 1000, max, at, over, limit, list }
    NR == 1 { first = $1 / 1e6 }' run="$r" "$log"
  echo "run $r: largest resident set in play ${peak} MB"
  grep -m3 "^plimbo:" "$work/out.txt" || true

  # 3: "End" with real keys.
  trace="$work/end.jsonl"
  rm -f "$trace"
  "$game" --trace "$trace" "$@" >"$work/out.txt" 2>&1 &
  gpid=$!
  wait_for "$trace" '"ev":"menu"' 10
  sleep 0.3
  xdotool key Return
  sleep 3
  xdotool key Escape
  sleep 0.5
  xdotool key Up
  sleep 0.3
  t0=$(date +%s%N)
  xdotool key Return
  wait "$gpid" 2>/dev/null || true
  t1=$(date +%s%N)
  gpid=""
  echo "run $r: \"End\" to the end of the process $(((t1 - t0) / 1000000)) ms"
done
