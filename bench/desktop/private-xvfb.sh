# Sourced by the desktop's timed runs: a scratch folder `work`, a private Xvfb that the run's
# DISPLAY points at, and a cleanup on exit that ends the game (`gpid`, when set) and the server.
work="$(mktemp -d)"
xpid=""
gpid=""
cleanup() {
  [[ -n "$gpid" ]] && kill "$gpid" 2>/dev/null || true
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_private_xvfb WxHxDEPTH: starts the server on a free-looking display and waits for its
# socket.
start_private_xvfb() {
  local display _
  display=$((200 + RANDOM % 700))
  # -noreset: a desktop's display server runs on from one program to the next. Without it the
  # server starts itself over whenever its last client leaves, and the next start waits for
  # that (some 45 ms here) before the server answers its connection.
  Xvfb ":$display" -screen 0 "$1" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 100); do [[ -S "/tmp/.X11-unix/X$display" ]] && break; sleep 0.05; done
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
}
