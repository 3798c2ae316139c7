#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test; fuzzes every fuzz target briefly
# (clang and libFuzzer, over its seed corpus, a fixed number of inputs from a
# fixed seed so every run is the same) before the test run, so the run's
# summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DGAME_SANITIZE=ON -DGAME_WERROR=ON >/dev/null
cmake --build build/test -j"$JOBS"
FUZZ_RUNS=20000 bash scripts/fuzz.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test -j"$JOBS" --output-on-failure --timeout 300
