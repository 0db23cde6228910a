#!/usr/bin/env bash
# Soaks, run by hand (not in CI).
#
#   tools/soak.sh [steps] [sample every]
#     The long headless soak: 36 bots over all four game types for 100,000 steps (or the steps
#     given), the heap and resident memory sampled every 1000 steps; fails when the heap grows
#     after warm-up.
#
#   tools/soak.sh window [minutes] [folder]
#     The real program under a private Xvfb (tests/system/window_soak.cpp): a fresh program
#     folder, the menu driven with synthetic input by the real-program tests' own steps, each
#     stage awaited on screen, to a deathmatch of four humans and 32 bots on a 900 x 900 grid
#     (checked against the program's log of the match it loaded), then scripted keys for every
#     human for ten minutes (or the minutes given). Every minute it reports the program's peak
#     and current resident memory and keeps a picture. It fails when a stage is not reached, or
#     unless the match ran the whole time: the program alive, the game window up and its
#     picture changing, no other window (a message box), no error in the log. Its log and
#     pictures go to the folder given, or a new one under /tmp.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing

if [ "${1:-}" != "window" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" --target kelvo_soak
  QT_QPA_PLATFORM=offscreen KELVO_GAME_DIR="$BUILD/bin" "$BUILD/tests/kelvo_soak" "${1:-100000}" "${2:-1000}"
  exit
fi

MINUTES="${2:-10}"
build_all >/dev/null
# The driver prints each stage, the per-minute figures and where it left its log and pictures.
KELVO_GAME_DIR="$BUILD/bin" exec "$BUILD/tests/kelvo_window_soak" "$MINUTES" ${3:+"$3"}
