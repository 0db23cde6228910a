#!/usr/bin/env bash
# Builds and runs every benchmark, printing the figures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
install_missing
build_all kelvo_benchmarks
export QT_QPA_PLATFORM=offscreen
for b in "$BUILD"/bench/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
