#!/usr/bin/env bash
# Shared by run.sh, test.sh and bench.sh: install what is missing, configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KELVO_BUILD_DIR:-$ROOT/build}"
# Build jobs and parallel tests; a shared machine asks for fewer (KELVO_JOBS=4).
JOBS="${KELVO_JOBS:-$(nproc)}"

# clang 14 builds the sanitized suite (tools/sanitize.sh) and the fuzzers (tools/fuzz.sh).
PACKAGES=(cmake ninja-build g++ clang-14 libclang-rt-14-dev pkg-config
          qt6-base-dev qt6-multimedia-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          pulseaudio pulseaudio-utils xvfb xauth sox imagemagick
          fonts-dejavu-core fonts-play
          xdotool libx11-dev openbox)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# The tests compile with a precompiled header: ccache caches such compiles only when told so.
KELVO_CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

build_all() {
  # A compiler cache, where the machine has one, makes rebuilds in other checkouts cheap.
  if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
    export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-$KELVO_CCACHE_SLOPPINESS}"
  fi
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  # Targets named here (bench.sh: kelvo_benchmarks) are built besides the default ones.
  cmake --build "$BUILD" -j "$JOBS" --target all "$@"
}

# Runs ctest with the given arguments. A test that fails runs once more, so that the run ends;
# a test that fails twice fails it. A test that passed only on its second run is a fault all the
# same: tools/second_run.awk names each one under its own heading before ctest's closing lines.
run_ctest() {
  local status=0
  ctest "$@" --repeat until-pass:2 2>&1 | awk -f "$ROOT/tools/second_run.awk" || status=$?
  return "$status"
}
