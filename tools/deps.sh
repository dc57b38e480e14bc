# Debian packages the project needs, and the one place that installs them.
# Sourced by run.sh and test.sh; installs only what is missing, through sudo when not root.

PLIMBO_PACKAGES=(
  build-essential clang cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libsdl2-ttf-dev
  libfontconfig-dev fontconfig fonts-urw-base35
  timgm6mb-soundfont fluid-soundfont-gm
  qt6-base-dev zlib1g-dev
  xvfb xauth xdotool imagemagick
  lintian appstream man-db
  # the browser build: compiler, the song's rendering, the page's font reader, its test browser
  emscripten nodejs fluidsynth vorbis-tools libstb-dev chromium chromium-driver
)

plimbo_install_deps() {
  local missing=()
  local pkg status
  for pkg in "${PLIMBO_PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: need root or sudo to install: ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  # apt's own output goes to a log; the screen gets one line, and the log's end on failure.
  local log="${TMPDIR:-/tmp}/plimbo-apt.log"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
  echo "(apt's output: $log)"
  if ! { "${sudo[@]}" "${apt[@]}" update -qq &&
    "${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "error: installing ${missing[*]} failed; see $log" >&2
    return 1
  fi
}

# Configures and builds the Release tree in build/ (the staged game lands in build/game/, the
# browser version in build/web/).
plimbo_build() {
  local root="$1"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLIMBO_WEB=ON >/dev/null &&
    cmake --build "$root/build" -j "$jobs"
}

# Compiles the whole tree a second time with clang (build-clang/, no optimisation, warnings as
# errors as in every build): what only clang warns about fails here. Nothing in it is run.
plimbo_build_clang() {
  local root="$1"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 >/dev/null &&
    cmake --build "$root/build-clang" -j "$jobs" >"$root/build-clang/build.log" 2>&1 ||
    { tail -40 "$root/build-clang/build.log" >&2; return 1; }
}

# Builds the three fuzz targets with clang's libFuzzer (build-fuzz/) and runs each for
# SECONDS (default 20) on a copy of its corpus, so the seeds in fuzz/corpus stay as they are.
# A crash, a leak or a target that no longer links fails.
plimbo_fuzz() {
  local root="$1"
  local seconds="${2:-20}"
  local jobs work name
  jobs=$(nproc 2>/dev/null || echo 2)
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLIMBO_FUZZ=ON -DPLIMBO_BENCH=OFF >/dev/null &&
    cmake --build "$root/build-fuzz" -j "$jobs" \
      --target fuzz_level_read fuzz_sheet_load fuzz_key_script >"$root/build-fuzz/build.log" 2>&1 ||
    { tail -40 "$root/build-fuzz/build.log" >&2; return 1; }
  work=$(mktemp -d)
  for name in level_read sheet_load key_script; do
    mkdir -p "$work/$name"
    cp "$root/fuzz/corpus/$name/"* "$work/$name/"
    (cd "$work" && "$root/build-fuzz/src/fuzz/fuzz_$name" -max_total_time="$seconds" \
      -print_final_stats=0 "$work/$name" >"$work/$name.log" 2>&1) ||
      { tail -40 "$work/$name.log" >&2; rm -rf "$work"; return 1; }
    echo "fuzz_$name: ${seconds} s without a fault, $(ls "$work/$name" | wc -l) inputs"
  done
  rm -rf "$work"
}
