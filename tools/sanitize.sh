#!/usr/bin/env bash
# The whole test suite, the short soak included, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/. .ci/run runs it after ./test.sh, so it has to fit in
# CI's time on two cores from a clean checkout: benchmarks are left out, and the code is built
# at -O1 with line tables only (quick to compile, still fast to run, stacks with lines).
# It is built with clang 14, which compiles it faster than GCC and shows that the whole tree,
# tests included, builds with clang as well as with the plain build's GCC.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing
BUILD="${KELVO_ASAN_BUILD_DIR:-$ROOT/build-asan}"

# Leaks of system libraries are suppressed (see the file); the content generator runs sanitized
# during the build too.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-$KELVO_CCACHE_SLOPPINESS}"
fi
# (Named on the command line, the compiler replaces the one of a build folder made before.)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DKELVO_SANITIZE=ON -DKELVO_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
source "$ROOT/tools/audio.sh"
start_null_sink
trap stop_null_sink EXIT
cd "$BUILD"
# Sanitized tests run a few times slower; each test's own limit (300 s) still holds. The real
# programs under Xvfb (label system) run in the plain build only: they test the window system,
# and sanitized programs under it are too slow for their screens' deadlines.
# A failing test runs once more, and is named if the second run passes (see run_ctest).
run_ctest --output-on-failure -j "$JOBS" --timeout 900 -LE system
