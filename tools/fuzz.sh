#!/usr/bin/env bash
# Builds the readers' libFuzzer programs with clang (in build-fuzz/, sanitized) and runs each
# for a given time, a few at once. New inputs go to build-fuzz/fuzz-work/<harness>; inputs that
# crash, hang or run out of memory go to build-fuzz/findings/ (copy them into
# tests/fuzz/corpus/<harness>/ once mended, so the test suite replays them).
#
# Usage: tools/fuzz.sh [seconds per harness (600)] [harness ...]
#   KELVO_FUZZ_RUNS  stop a harness after this many executions (1000000)
#   KELVO_FUZZ_JOBS  harnesses run at once (2)
#   KELVO_JOBS       build jobs (3)
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KELVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${1:-600}"
shift || true
RUNS="${KELVO_FUZZ_RUNS:-1000000}"
JOBS="${KELVO_FUZZ_JOBS:-2}"
BUILD_JOBS="${KELVO_JOBS:-3}"
CORPORA="$ROOT/tests/fuzz/corpus"

if (($#)); then
  HARNESSES=("$@")
else
  mapfile -t HARNESSES < <(ls "$CORPORA")
fi

if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
fi
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_FUZZ=ON -DKELVO_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$BUILD_JOBS" --target "${HARNESSES[@]/#/fuzz_}" || exit 1

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
mkdir -p "$BUILD/findings" "$BUILD/fuzz-logs"

# The timeout is for hangs: a sanitized match harness input takes seconds on a loaded machine.
run_one() {
  local h="$1" work="$BUILD/fuzz-work/$1"
  mkdir -p "$work"
  "$BUILD/fuzz/fuzz_$h" "$work" "$CORPORA/$h" -max_total_time="$SECONDS_EACH" -runs="$RUNS" \
    -timeout=60 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$BUILD/findings/$h-" >"$BUILD/fuzz-logs/$h.log" 2>&1
  local runs rate found
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/fuzz-logs/$h.log" | grep -o '[0-9]*$')
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$BUILD/fuzz-logs/$h.log" | grep -o '[0-9]*$')
  # Slow units are reported, not counted: a sanitized run on a busy machine makes many.
  found=$(find "$BUILD/findings" \( -name "$h-crash-*" -o -name "$h-timeout-*" -o -name "$h-oom-*" \
    -o -name "$h-leak-*" \) | wc -l)
  printf '%-20s %10s executions %8s exec/s %3s findings\n' "$h" "${runs:-?}" "${rate:-?}" "$found"
}

for h in "${HARNESSES[@]}"; do
  while (($(jobs -rp | wc -l) >= JOBS)); do wait -n; done
  run_one "$h" &
done
wait
