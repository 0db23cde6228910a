#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
install_missing
build_all

export QT_QPA_PLATFORM=offscreen
# Sound tests play into a real PulseAudio null sink of their own.
source "$ROOT/tools/audio.sh"
start_null_sink
trap stop_null_sink EXIT

cd "$BUILD"
# A test that fails is run once more: the real-program tests race real X servers, and the sound
# library can abort at process exit; a fault that repeats still fails the run.
ctest --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2
