#!/usr/bin/env bash
# Screenshots and a short animation of real matches in the game window, at 1024 x 768 under
# Xvfb, into docs/screenshots/: one human with three bots, four humans with four bots, the score
# board of their first round with the logo behind it (and of four humans with 32 bots, more
# riders than a split-screen board has rows for), and a few seconds of the first as an
# animated GIF, in the desert surroundings. Needs a build
# (build/tools/kelvo_play_screens).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KELVO_BUILD_DIR:-$ROOT/build}"
OUT="$ROOT/docs/screenshots"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
run() { xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/tools/kelvo_play_screens" "$@" --surroundings desert; }

run "$WORK/one" 1 3 300 100 100
cp "$WORK/one/step0100.png" "$OUT/match-1-human.png"
run "$WORK/four" 4 4 300 100 80
cp "$WORK/four/step0080.png" "$OUT/match-4-humans.png"
run "$WORK/board-one" 1 3 300 100 --board 35
cp "$WORK/board-one/board.png" "$OUT/board-1-human.png"
run "$WORK/board-four" 4 4 300 100 --board 20
cp "$WORK/board-four/board.png" "$OUT/board-4-humans.png"
run "$WORK/board-crowd" 4 32 300 100 --board 20
cp "$WORK/board-crowd/board.png" "$OUT/board-4-humans-32-bots.png"
run "$WORK/anim" 1 3 300 100 --frames 60 150
convert -delay 3 -loop 0 "$WORK"/anim/frame*.png -resize 640x480 -layers Optimize "$OUT/match.gif"
ls -l "$OUT"/match* "$OUT"/board-*
