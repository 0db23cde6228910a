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
# A test that fails runs once more, and is named if the second run passes (see run_ctest).
run_ctest --output-on-failure -j "$JOBS" --timeout 600
