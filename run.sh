#!/usr/bin/env bash
# Installs what is missing, builds, makes the default content and starts a program:
#   ./run.sh            the game
#   ./run.sh plovane    the mesh editor (also: quorrel, haskeln)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
install_missing
build_all
PROGRAM="${1:-kelvo}"
GAME="$BUILD/bin"
if [ ! -x "$GAME/$PROGRAM" ]; then
  echo "Program '$PROGRAM' is not built yet. Available:" >&2
  for p in kelvo plovane quorrel haskeln; do [ -x "$GAME/$p" ] && echo "  $p" >&2; done
  exit 1
fi
cd "$GAME"
exec "./$PROGRAM"
