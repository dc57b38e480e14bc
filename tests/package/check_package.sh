#!/usr/bin/env bash
# Makes the three Debian packages and checks them without touching the machine: each one's file
# list and fields (the game's dependencies, to the last one, without Qt), lintian, the AppStream
# metadata, the man pages; then all three unpacked into one read-only tree, run as an ordinary
# user whose levels go to a private XDG_DATA_HOME: the game (headless and in a window), the
# editor and the prover.
# With PLIMBO_TEST_APT_INSTALL=1 it also installs them with apt-get and removes them again.
#   check_package.sh BUILD_DIR SOURCE_DIR [release|sanitized]
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
kind="${3:-release}"
work="$(mktemp -d)"
xvfb_pid=""
editor_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- the packages ------------------------------------------------------------------------------
arch="$(dpkg --print-architecture)"
rm -f "$build"/package/*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
declare -A deb=(
  [plimbo]="$build/package/plimbo_${version}_${arch}.deb"
  [plimbo-data]="$build/package/plimbo-data_${version}_all.deb"
  [plimbomaker]="$build/package/plimbomaker_${version}_${arch}.deb")
packages=(plimbo plimbo-data plimbomaker)
for p in "${packages[@]}"; do
  [ -f "${deb[$p]}" ] || fail "no ${deb[$p]}"
  echo "made $(basename "${deb[$p]}"), $(stat -c %s "${deb[$p]}") bytes"
done
[ "$(ls "$build"/package/*.deb | wc -l)" -eq 3 ] || fail "other packages beside the three"
field() { dpkg-deb --field "${deb[$1]}" "$2"; }

# --- their files -------------------------------------------------------------------------------
data=/usr/share/games/plimbo
screenshots="$(sed -n 's/^set(PLIMBO_SCREENSHOTS \(.*\))$/\1/p' "$src/packaging/CMakeLists.txt")"
[ -n "$screenshots" ] || fail "no screenshots named in packaging/CMakeLists.txt"
declare -A expected
expected[plimbo]="/usr/games/plimbo /usr/games/plimbo-prove /usr/share/applications/plimbo.desktop
  /usr/share/metainfo/net.plimbo.plimbo.metainfo.xml
  /usr/share/man/man6/plimbo.6.gz /usr/share/man/man6/plimbo-prove.6.gz"
expected[plimbomaker]="/usr/games/plimbomaker /usr/share/applications/plimbomaker.desktop
  /usr/share/metainfo/net.plimbo.plimbomaker.metainfo.xml /usr/share/man/man6/plimbomaker.6.gz"
expected[plimbo-data]="$data/Ting.bmp $data/Ani.bmp $data/jingle.wav $data/box.wav
  $data/Nothing.wav $data/bomber.mid"
for level in "$src"/levels/Level*.dat; do
  expected[plimbo-data]+=" $data/$(basename "$level")"
done
for shot in $screenshots; do
  expected[plimbo-data]+=" $data/screenshots/$shot"
done
for p in plimbo plimbomaker; do
  for size in 32 48 64 128 256; do
    expected[$p]+=" /usr/share/icons/hicolor/${size}x${size}/apps/$p.png"
  done
done
for p in "${packages[@]}"; do
  expected[$p]+=" /usr/share/doc/$p/copyright /usr/share/doc/$p/changelog.gz"
  # Every file is expected, and nothing else is there (folders aside).
  dpkg-deb --contents "${deb[$p]}" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort \
    > "$work/$p.contents"
  tr ' ' '\n' <<< "${expected[$p]}" | sed '/^$/d; s/^ *//' | sort > "$work/$p.expected"
  diff -u "$work/$p.expected" "$work/$p.contents" > "$work/$p.diff" ||
    { cat "$work/$p.diff" >&2; fail "$p's files differ from the expected ones (- missing, + stray)"; }
done

# --- their fields ------------------------------------------------------------------------------
[ "$(field plimbo Architecture)" = "$arch" ] || fail "plimbo is not Architecture: $arch"
[ "$(field plimbomaker Architecture)" = "$arch" ] || fail "plimbomaker is not Architecture: $arch"
[ "$(field plimbo-data Architecture)" = all ] || fail "plimbo-data is not Architecture: all"
[ "$(field plimbo-data Multi-Arch)" = foreign ] || fail "plimbo-data is not Multi-Arch: foreign"
for p in "${packages[@]}"; do
  [ "$(field "$p" Section)" = games ] || fail "$p is not in Section games"
  [ "$(field "$p" Source)" = plimbo ] || fail "$p does not name its source"
  [ -z "$(field "$p" Homepage)" ] || fail "$p names a Homepage"
done
game_depends="$(field plimbo Depends)"
for dep in "plimbo-data (= $version)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 timgm6mb-soundfont \
  fonts-urw-base35; do
  grep -qF "$dep" <<< "$game_depends" || fail "plimbo's Depends lacks $dep: $game_depends"
done
field plimbomaker Depends | grep -qF "plimbo (= $version)" || fail "plimbomaker needs plimbo"
field plimbomaker Depends | grep -q "libqt6widgets6" || fail "plimbomaker's Depends lacks Qt"
[ -z "$(field plimbo-data Depends)" ] || fail "plimbo-data depends on something"
# Installing the game alone pulls in no Qt: its dependencies, and theirs, to the last one (the
# first of each choice, as apt takes it).
game_closure=$(sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g' <<< "$game_depends" |
  tr ' ' '\n' | grep -v '^plimbo-data$' | sed '/^$/d')
# shellcheck disable=SC2086
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $game_closure > "$work/closure" 2>&1 || fail "apt-cache depends"
if grep -v '^ ' "$work/closure" | grep -i 'qt'; then
  fail "installing plimbo would pull in Qt"
fi
echo "plimbo's dependencies: $(grep -vc '^ ' "$work/closure") packages, no Qt among them"

# --- lintian, AppStream, man -------------------------------------------------------------------
# A sanitizer build goes without _FORTIFY_SOURCE (the sanitizers check buffers instead).
lintian_skip=()
[ "$kind" = sanitized ] && lintian_skip=(--suppress-tags hardening-no-fortify-functions)
lintian --pedantic -I --fail-on error,warning,info,pedantic "${lintian_skip[@]}" "${deb[@]}" \
  > "$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; fail "lintian --pedantic -I reports tags"; }

root="$work/root"
for p in "${packages[@]}"; do
  dpkg -x "${deb[$p]}" "$root"
done
for meta in "$root"/usr/share/metainfo/*.xml; do
  appstreamcli validate --pedantic --no-net "$meta" > "$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "appstreamcli validate $(basename "$meta")"; }
  # Screenshots, when the metadata names them, are the pictures the data package ships.
  for image in $(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$meta"); do
    [ -f "$root$data/screenshots/$image" ] || fail "$(basename "$meta") shows $image, not shipped"
  done
done
for page in plimbo plimbo-prove plimbomaker; do
  out="$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" 2>&1 >"$work/$page.txt")"
  [ -z "$out" ] || fail "man $page: $out"
  grep -q "/usr/share/games/plimbo/" "$work/$page.txt" || fail "man $page does not name the data folder"
done
for page in plimbo plimbomaker; do
  grep -q "XDG_DATA_HOME" "$work/$page.txt" || fail "man $page does not name the player's folder"
done
if ldd "$root/usr/games/plimbo" "$root/usr/games/plimbo-prove" | grep -i qt; then
  fail "the game or the prover links Qt"
fi

# --- the unpacked programs, read-only, as an ordinary user --------------------------------------
user="$work/user"
mkdir -p "$user/home" "$user/data"
cp "$src"/tests/replays/*.keys "$src/tests/package/Short.dat" "$user/"
as_user=(env -i PATH=/usr/bin:/bin HOME="$user/home" XDG_DATA_HOME="$user/data")
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown -R 65534:65534 "$user"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "${as_user[@]}")
fi
chmod -R a-w "$root"
games="$root/usr/games"
shipped="$(ls "$root$data"/Level*.dat | wc -l)"
mine=$((shipped + 1))
last_flip() { grep -E '^[[:space:]]*[0-9]+' "$1" | tail -1 | awk '{print $1}'; }

"${as_user[@]}" "$games/plimbo" --version | grep -qx "plimbo $version" || fail "plimbo --version"
"${as_user[@]}" "$games/plimbomaker" --version | grep -qx "Plimbomaker $version" ||
  fail "plimbomaker --version"
"${as_user[@]}" "$games/plimbo-prove" --help | grep -q "^usage: plimbo-prove" ||
  fail "plimbo-prove --help"
"${as_user[@]}" "$games/plimbo" --headless --input "$user/Game.keys" \
  --frames "$(last_flip "$user/Game.keys")" --trace "$user/game.jsonl" || fail "the game's replay"
grep -q '"ev":"won"' "$user/game.jsonl" || fail "the unpacked game's whole-game replay did not win"

# The prover finds the data beside its folder and a way through a short level, which the game
# then plays to its flag.
"${as_user[@]}" "$games/plimbo-prove" "$user/Short.dat" --budget 30 --keys "$user/short.keys" \
  > "$user/prove.out" 2> "$user/prove.err" ||
  { cat "$user/prove.out" "$user/prove.err" >&2; fail "plimbo-prove Short.dat"; }
grep -qE '^finishable in [0-9]+ frames' "$user/prove.out" ||
  { cat "$user/prove.out" >&2; fail "plimbo-prove did not find the way"; }
"${as_user[@]}" "$games/plimbo" --headless --play "$user/Short.dat" --input "$user/short.keys" --frames 3000 \
  --trace "$user/short.jsonl" || fail "the proved way in the game"
grep -q '"ev":"won"' "$user/short.jsonl" || fail "the proved way did not reach the flag"

# The editor, in a private X server: open a shipped level and save it as the player's own.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The desktop game in a window: it finds its sheets in the data folder and starts to play.
"${as_user[@]}" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy "$games/plimbo" --window \
  > "$work/desktop.log" 2>&1 &
game_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Plimbo$' > /dev/null ||
  { cat "$work/desktop.log" >&2; fail "the game's window did not show"; }
sleep 1
kill -0 "$game_pid" 2>/dev/null || { cat "$work/desktop.log" >&2; fail "the game ended"; }
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
if grep -i "not found\|cannot" "$work/desktop.log"; then
  fail "the desktop game did not find its files"
fi
"${as_user[@]}" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$games/plimbomaker" \
  > "$work/editor.log" 2>&1 &
editor_pid=$!
wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Plimbomaker$' | head -1)" ||
  { cat "$work/editor.log" >&2; fail "the editor's window did not show"; }
sleep 1.5 # the window slides into place
type_name() { # click into the name box (its middle: 396, 65), replace the text, press a key
  xdotool mousemove --window "$wid" 396 65 click 1
  xdotool key --window "$wid" ctrl+a
  xdotool type --window "$wid" --delay 20 "$1"
  xdotool key --window "$wid" "$2"
}
type_name Level1 ctrl+o
sleep 0.5
type_name "Level$mine" ctrl+s
saved="$user/data/plimbo/Level$mine.dat"
for _ in $(seq 100); do [ -f "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || { cat "$work/editor.log" >&2; fail "the editor did not save $saved"; }
cmp -s "$saved" "$root$data/Level1.dat" || fail "the saved level differs from the one opened"
# F5 plays the level in the game beside the editor.
xdotool key --window "$wid" F5
play_wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Plimbo$' | head -1)" ||
  { cat "$work/editor.log" >&2; fail "F5 showed no game window"; }
game_pid="$(xdotool getwindowpid "$play_wid")"
[ "$(readlink "/proc/$game_pid/exe")" = "$games/plimbo" ] ||
  fail "F5 started $(readlink "/proc/$game_pid/exe"), not $games/plimbo"
kill "$game_pid"; game_pid=""
kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true; editor_pid=""

# The game plays the player's level after the shipped ones, and to its end.
"${as_user[@]}" "$games/plimbo" --headless --input "$user/Game.keys" \
  --frames "$(last_flip "$user/Game.keys")" --trace "$user/after.jsonl" || fail "the replay"
grep -q "\"ev\":\"level\",\"flip\":[0-9]*,\"n\":$mine}" "$user/after.jsonl" ||
  fail "the game did not go on to the player's Level$mine.dat"
"${as_user[@]}" "$games/plimbo" --headless --input "$user/Level1.keys" --level "$mine" \
  --frames "$(last_flip "$user/Level1.keys")" --trace "$user/mine.jsonl" || fail "level $mine"
grep -q '"ev":"won"' "$user/mine.jsonl" || fail "the player's Level$mine.dat was not played to won"
echo "the unpacked game, prover and editor work read-only with the player's folder"

# --- a real install, only when asked -----------------------------------------------------------
if [ "${PLIMBO_TEST_APT_INSTALL:-0}" = 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${deb[@]}" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
  /usr/games/plimbo --version | grep -qx "plimbo $version" || fail "installed plimbo --version"
  command -v plimbo-prove > /dev/null || PATH="$PATH:/usr/games" command -v plimbo-prove ||
    fail "plimbo-prove not on PATH"
  for page in plimbo plimbo-prove plimbomaker; do
    man -w "$page" > /dev/null || fail "man $page"
  done
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "${packages[@]}" >> "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get remove"; }
  for path in /usr/games/plimbo /usr/games/plimbo-prove /usr/games/plimbomaker "$data" \
    /usr/share/doc/plimbo; do
    [ ! -e "$path" ] || fail "$path left after apt-get remove"
  done
  echo "apt-get install and remove: done"
fi
echo "package checks passed"
