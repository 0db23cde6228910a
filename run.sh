#!/usr/bin/env bash
# Installs what is missing, builds, makes the default content and starts a program:
#   ./run.sh            the game
#   ./run.sh quorrel    the cycle statistics editor (also: haskeln, plovane)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
install_missing
build_all
GAME="$BUILD/bin"
PROGRAM="${1:-kelvo}"
if [ ! -x "$GAME/$PROGRAM" ]; then
  echo "Program '$PROGRAM' is not built. Available:" >&2
  for p in kelvo plovane quorrel haskeln; do [ -x "$GAME/$p" ] && echo "  $p" >&2; done
  exit 1
fi
cd "$GAME"
exec "./$PROGRAM"
