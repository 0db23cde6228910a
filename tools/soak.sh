#!/usr/bin/env bash
# The long soak: 36 bots over all four game types for 100,000 steps (or the steps given), the
# heap and resident memory sampled every 1000 steps; fails when the heap grows after warm-up.
# Usage: tools/soak.sh [steps] [sample every]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target kelvo_soak
QT_QPA_PLATFORM=offscreen KELVO_GAME_DIR="$BUILD/bin" "$BUILD/tests/kelvo_soak" "${1:-100000}" "${2:-1000}"
