#!/usr/bin/env bash
# Times a benchmark of this build beside the same benchmark of a reference build, in one run:
# the two programs take turns on one core, and the medians of the CPU times and their ratio are
# printed with the machine's load (shared machines are noisy: compare only figures of one run).
#   bench/compare.sh REFERENCE_BUILD [PROGRAM] [FILTER] [ROUNDS] [CORE]
#   bench/compare.sh ../ref/build bench_engine 'BM_ArenaFrame$' 15 5
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REF="${1:?reference build folder}"
PROGRAM="${2:-bench_engine}"
FILTER="${3:-BM_ArenaFrame\$}"
ROUNDS="${4:-15}"
CORE="${5:-$(( $(nproc) - 1 ))}"
OURS="${KELVO_BUILD_DIR:-$ROOT/build}/bench/$PROGRAM"
THEIRS="$REF/bench/$PROGRAM"
[ -x "$OURS" ] && [ -x "$THEIRS" ] || { echo "missing $OURS or $THEIRS" >&2; exit 1; }

# CPU time in ms of every benchmark the filter picks, one "name ms" line each. Each benchmark runs
# on its own: the CSV output aborts when benchmarks of one run have different counters.
times() {
  local name
  for name in $("$1" --benchmark_filter="$FILTER" --benchmark_list_tests=true 2>/dev/null); do
    taskset -c "$CORE" "$1" --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 --benchmark_format=csv 2>/dev/null |
      awk -F, 'NR > 1 && $1 !~ /_(mean|median|stddev|cv)"?$/ {
        gsub(/"/, "", $1); f = $4 / 1e6; if ($5 == "us") f = $4 / 1e3; if ($5 == "ms") f = $4; if ($5 == "s") f = $4 * 1e3
        print $1, f }'
  done
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)  core $CORE  rounds $ROUNDS"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for ((r = 0; r < ROUNDS; ++r)); do
  times "$THEIRS" >> "$tmp/reference"
  times "$OURS" >> "$tmp/ours"
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-72s %12s %12s %7s\n' benchmark "reference ms" "this ms" ratio
for name in $(cut -d' ' -f1 "$tmp/ours" | sort -u); do
  a=$(awk -v n="$name" '$1 == n { print $2 }' "$tmp/reference" | median)
  b=$(awk -v n="$name" '$1 == n { print $2 }' "$tmp/ours" | median)
  printf '%-72s %12.3f %12.3f %7.2f\n' "$name" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { print (b > 0) ? a / b : 0 }')"
done
