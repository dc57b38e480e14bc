#!/usr/bin/env bash
# Makes the Debian package and checks it without touching the machine: its file list, lintian,
# the AppStream metadata, the man pages, and the extracted game and editor at work in a
# read-only folder, run as an ordinary user whose levels go to a private XDG_DATA_HOME.
# With PLIMBO_TEST_APT_INSTALL=1 it also installs the package with apt-get and removes it again.
#   check_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- the package -------------------------------------------------------------------------
arch="$(dpkg --print-architecture)"
rm -f "$build"/package/plimbo_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$build/package/plimbo_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb"
echo "made $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- its files -----------------------------------------------------------------------------
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort > "$work/contents"
game=/usr/lib/games/plimbo
expected=(/usr/games/plimbo /usr/games/plimbomaker
  "$game/plimbo" "$game/Plimbomaker/Plimbomaker" "$game/Ting.bmp" "$game/Ani.bmp"
  "$game/jingle.wav" "$game/box.wav" "$game/Nothing.wav" "$game/bomber.mid"
  /usr/share/applications/plimbo.desktop /usr/share/applications/plimbomaker.desktop
  /usr/share/metainfo/net.plimbo.plimbo.metainfo.xml
  /usr/share/metainfo/net.plimbo.plimbomaker.metainfo.xml
  /usr/share/man/man6/plimbo.6.gz /usr/share/man/man6/plimbomaker.6.gz
  /usr/share/doc/plimbo/copyright /usr/share/doc/plimbo/changelog.gz)
for size in 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/plimbo.png"
    "/usr/share/icons/hicolor/${size}x${size}/apps/plimbomaker.png")
done
for level in "$src"/levels/Level*.dat; do
  expected+=("$game/$(basename "$level")")
done
[ -f "$build/game/plimbo-prove" ] && expected+=("$game/plimbo-prove")
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
stray="$(grep -vE "^/usr(/games(/plimbo(maker)?)?|/lib(/games(/plimbo(/.*)?)?)?|/share(/applications(/plimbo(maker)?\.desktop)?|/icons(/hicolor(/.*)?)?|/metainfo(/net\.plimbo\..*)?|/man(/man6(/plimbo(maker)?\.6\.gz)?)?|/doc(/plimbo(/.*)?)?)?)?$" "$work/contents" || true)"
[ -z "$stray" ] || fail "files outside the package's places: $stray"
dpkg-deb --field "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "Depends lacks the shared libraries"
dpkg-deb --field "$deb" Depends | grep -q "timgm6mb-soundfont" || fail "Depends lacks the soundfont"
dpkg-deb --field "$deb" Depends | grep -q "libsdl2-mixer-2.0-0" || fail "Depends lacks the mixer the sound opens"

# --- lintian, AppStream, man ---------------------------------------------------------------
lintian --fail-on error "$deb" > "$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; fail "lintian reports errors"; }
grep -v 'running with root privileges' "$work/lintian" | sed 's/^/lintian: /' || true

root="$work/root"
dpkg -x "$deb" "$root"
for meta in "$root"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net "$meta" > "$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "appstreamcli validate $(basename "$meta")"; }
done
for page in plimbo plimbomaker; do
  out="$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" 2>&1 >"$work/$page.txt")"
  [ -z "$out" ] || fail "man $page: $out"
  grep -q "XDG_DATA_HOME" "$work/$page.txt" || fail "man $page does not name the player's folder"
done

# --- the extracted programs, read-only, as an ordinary user -----------------------------------
user="$work/user"
mkdir -p "$user/home" "$user/data"
cp "$src"/tests/replays/*.keys "$user/"
as_user=(env -i PATH=/usr/bin:/bin HOME="$user/home" XDG_DATA_HOME="$user/data")
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown -R 65534:65534 "$user"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "${as_user[@]}")
fi
chmod -R a-w "$root"
games="$root/usr/games"
shipped="$(ls "$root$game"/Level*.dat | wc -l)"
mine=$((shipped + 1))
last_flip() { grep -E '^[[:space:]]*[0-9]+' "$1" | tail -1 | awk '{print $1}'; }

"${as_user[@]}" "$games/plimbo" --version | grep -qx "plimbo $version" || fail "plimbo --version"
"${as_user[@]}" "$games/plimbomaker" --version | grep -qx "Plimbomaker $version" ||
  fail "plimbomaker --version"
"${as_user[@]}" "$games/plimbo" --headless --input "$user/Game.keys" \
  --frames "$(last_flip "$user/Game.keys")" --trace "$user/game.jsonl" || fail "the game's replay"
grep -q '"ev":"won"' "$user/game.jsonl" || fail "the extracted game's whole-game replay did not win"

# The editor, in a private X server: open a shipped level and save it as the player's own.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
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
cmp -s "$saved" "$root$game/Level1.dat" || fail "the saved level differs from the one opened"
kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true; editor_pid=""

# The game plays the player's level after the shipped ones, and to its end.
"${as_user[@]}" "$games/plimbo" --headless --input "$user/Game.keys" \
  --frames "$(last_flip "$user/Game.keys")" --trace "$user/after.jsonl" || fail "the replay"
grep -q "\"ev\":\"level\",\"flip\":[0-9]*,\"n\":$mine}" "$user/after.jsonl" ||
  fail "the game did not go on to the player's Level$mine.dat"
"${as_user[@]}" "$games/plimbo" --headless --input "$user/Level1.keys" --level "$mine" \
  --frames "$(last_flip "$user/Level1.keys")" --trace "$user/mine.jsonl" || fail "level $mine"
grep -q '"ev":"won"' "$user/mine.jsonl" || fail "the player's Level$mine.dat was not played to won"
echo "the extracted game and editor work read-only with the player's folder"

# --- a real install, only when asked -------------------------------------------------------
if [ "${PLIMBO_TEST_APT_INSTALL:-0}" = 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
  /usr/games/plimbo --version | grep -qx "plimbo $version" || fail "installed plimbo --version"
  man -w plimbo > /dev/null || fail "man plimbo"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq plimbo >> "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get remove"; }
  [ ! -e /usr/games/plimbo ] && [ ! -e "$game" ] || fail "files left after apt-get remove"
  echo "apt-get install and remove: done"
fi
echo "package checks passed"
