#!/usr/bin/env bash
# Soaks, run by hand (not in CI).
#
#   tools/soak.sh [steps] [sample every]
#     The long headless soak: 36 bots over all four game types for 100,000 steps (or the steps
#     given), the heap and resident memory sampled every 1000 steps; fails when the heap grows
#     after warm-up.
#
#   tools/soak.sh window [minutes]
#     The real program under a private Xvfb: a fresh program folder, the menu driven with
#     synthetic input to a deathmatch of four humans and 32 bots on a 900 x 900 grid, then
#     scripted keys for every human for ten minutes (or the minutes given). Every minute it
#     reports the program's peak and current resident memory; at the end it fails when the
#     program ended, logged an error, or opened any other window (a message box).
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
WORK="$(mktemp -d)"
cp -r "$BUILD/bin" "$WORK/game"
XVFB_PID="" KELVO_PID=""
cleanup() {
  [ -n "$KELVO_PID" ] && kill -- "-$KELVO_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill -- "-$XVFB_PID" 2>/dev/null || true
  echo "log and pictures: $WORK"
}
trap cleanup EXIT

# A private X server; it names its display once it takes connections.
mkfifo "$WORK/display"
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 3>"$WORK/display" &
XVFB_PID=$!
read -r -t 30 NUMBER <"$WORK/display"
export DISPLAY=":$NUMBER"

cd "$WORK/game"
QT_QPA_PLATFORM=xcb KELVO_GAME_DIR= setsid ./kelvo >"$WORK/kelvo.log" 2>&1 &
KELVO_PID=$!

alive() { kill -0 "$KELVO_PID" 2>/dev/null || { echo "the program ended" >&2; exit 1; }; }
at() { alive; xdotool mousemove "$1" "$2" sleep 0.3 click 1; sleep "${3:-1.2}"; }
shot() { import -window root "$WORK/$1.png"; }

# The splash waits for a key; the first-run prompt closes; play, deathmatch.
# (The menu's window shows once the splash has gone.)
for _ in $(seq 90); do
  alive
  xdotool search --onlyvisible --name '^Kelvo$' >/dev/null 2>&1 && break
  xdotool key space
  sleep 1
done
sleep 2
shot menu
at 655 506
at 300 390 1.8
at 215 390 1.8
# Players: three more humans; the last added is the one the garage serves.
at 300 390 1.5
for _ in 1 2 3; do at 476 366 0.6; done
at 537 500
# Each human buys the Pathfinder (two cycles on), chosen on the players screen in turn.
buy() { at 410 180 1.5; at 369 546 0.6; at 369 546 0.6; at 512 546 0.8; at 462 376 0.8; at 743 546 1.0; }
buy
for row in 302 289 276; do at 300 390 1.5; at 480 "$row" 0.5; at 537 500; buy; done
# The match: a 900 x 900 grid, 32 bots, a score limit no one reaches.
at 697 385 1.5
for _ in $(seq 10); do xdotool mousemove 468 216 click 1 mousemove 468 256 click 1 mousemove 628 216 click 1; done
at 395 566 0.3
xdotool key ctrl+a type 99999
at 634 569
shot pregame
at 512 400 30
shot match-start

# Four humans' keys (left, right, up, down, nitro), tapped at random; nitro also respawns.
KEYS=("Left Right Up Down Return" "a d w s q" "j l i k u" "KP_4 KP_6 KP_8 KP_5 KP_0")
echo "minute  peak RSS (kB)  RSS (kB)  windows"
START=$(date +%s)
for minute in $(seq 1 "$MINUTES"); do
  while (( $(date +%s) < START + minute * 60 )); do
    alive
    for keys in "${KEYS[@]}"; do
      read -ra k <<<"$keys"
      xdotool keydown "${k[RANDOM % 5]}" sleep 0.05 keyup "${k[RANDOM % 5]}" 2>/dev/null || true
    done
    xdotool keydown "${k[4]}" sleep 0.05 keyup "${k[4]}" 2>/dev/null || true
    sleep 0.2
  done
  alive
  PEAK=$(awk '/VmHWM/ {print $2}' "/proc/$KELVO_PID/status")
  RSS=$(awk '/VmRSS/ {print $2}' "/proc/$KELVO_PID/status")
  WINDOWS=$(xdotool search --onlyvisible --name '' 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done | sort | uniq -c | tr -s ' \n' ' ')
  printf '%6d  %13s  %8s  %s\n' "$minute" "$PEAK" "$RSS" "$WINDOWS"
  shot "minute-$minute"
done

# Every human's keys released, so nothing is left held for the next run of the server.
for keys in "${KEYS[@]}"; do for k in $keys; do xdotool keyup "$k" 2>/dev/null || true; done; done
FAILED=0
if grep -v -e 'XDG_RUNTIME_DIR' -e 'PulseAudio' "$WORK/kelvo.log" | grep -i -q -e error -e skipped -e warning; then
  echo "the program logged errors:" >&2
  grep -v -e 'XDG_RUNTIME_DIR' -e 'PulseAudio' "$WORK/kelvo.log" | grep -i -e error -e skipped -e warning | head -20 >&2
  FAILED=1
fi
OTHERS=$(xdotool search --onlyvisible --name '' 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done | grep -v -x -e Kelvo -e '' || true)
if [ -n "$OTHERS" ]; then echo "other windows are open: $OTHERS" >&2; FAILED=1; fi
exit "$FAILED"
