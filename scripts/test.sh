#!/usr/bin/env bash
# Builds and tests the tree three ways, warnings as errors in each:
#   build/test     AddressSanitizer + UndefinedBehaviorSanitizer, every test
#   build/release  plain Release (gcc -O2), every test
#   build/tsan     ThreadSanitizer, the tests labelled "threads"
# and fuzzes every fuzz target briefly (clang and libFuzzer, over its seed
# corpus, a fixed number of inputs from a fixed seed so every run is the
# same). The builds and the fuzz build run side by side, sharing the cores
# under one load limit (JOBS=N: jobs and load of each, default: every core). Any failure stops the
# script with a non-zero exit; the sanitizer run goes last, so its ctest
# summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
case "$JOBS" in '' | *[!0-9]* | 0) echo "test.sh: JOBS must be a positive whole number, got '$JOBS'" >&2; exit 2 ;; esac

# Four builds at once under one load limit: a build that ends leaves its
# cores to the others rather than idle (a fixed quarter each kept the
# sanitizer build at a quarter of the machine long after the rest were done).

configure() {  # folder, cmake options...
  local dir=$1; shift
  mkdir -p "$dir"
  cmake -S . -B "$dir" -G Ninja -DGAME_WERROR=ON "$@" >"$dir/configure.log" 2>&1 \
    || { cat "$dir/configure.log"; return 1; }
}
# Tests on in every folder: scripts/demo.sh turns them off in build/release,
# and a cached "off" would leave stale test binaries to run here.
# The benchmarks build in Release only: they never run under a sanitizer.
configure build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DGAME_SANITIZE=ON -DGAME_TESTS=ON -DGAME_BENCH=OFF
configure build/release -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=ON -DGAME_BENCH=ON
configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TSAN=ON -DGAME_TESTS=ON -DGAME_BENCH=OFF

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=() names=()
build_bg() {  # name, command...
  local n=$1; shift
  ( "$@" >"$logs/$n.log" 2>&1 ) &
  pids+=($!) names+=("$n")
}
# The sanitizer build, the longest, may run a job a core; each other build
# half the cores' worth (the load average lags, and four builds of a
# compiler a core at the start would not fit in memory); none starts a job
# while the load is over JOBS, so the sanitizer build takes over the cores
# the others leave when they end.
HALF=$(( (JOBS + 1) / 2 ))
build_bg sanitizer ninja -C build/test -j"$JOBS" -l"$JOBS"
build_bg release ninja -C build/release -j"$HALF" -l"$JOBS"
build_bg tsan ninja -C build/tsan -j"$HALF" -l"$JOBS"
# The fuzz step builds with clang under the same load limit, then fuzzes one
# target per core it is given.
build_bg fuzz env JOBS="$HALF" LOAD="$JOBS" FUZZ_RUNS=20000 bash scripts/fuzz.sh
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    [ "${names[$i]}" = fuzz ] && cat "$logs/fuzz.log"
  else
    failed=1
    echo "== ${names[$i]} failed:" >&2
    tail -n 80 "$logs/${names[$i]}.log" >&2
  fi
done
[ "$failed" -eq 0 ] || exit 1

# A race fails the run at its first report.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build/tsan -L threads -j"$JOBS" --output-on-failure --timeout 300 \
  >"$logs/tsan.ctest" 2>&1 || { cat "$logs/tsan.ctest"; exit 1; }
grep -E "tests passed" "$logs/tsan.ctest" | sed 's/^/tsan: /'
ctest --test-dir build/release -j"$JOBS" --output-on-failure --timeout 300 \
  >"$logs/release.ctest" 2>&1 || { cat "$logs/release.ctest"; exit 1; }
grep -E "tests passed" "$logs/release.ctest" | sed 's/^/release: /'

# ctest runs one test a process; here each test binary runs once whole with
# its tests shuffled, so a test that passes only after (or without) its
# neighbours fails. The seed is printed: SHUFFLE_SEED=N repeats an order.
SHUFFLE_SEED=${SHUFFLE_SEED:-1}
case "$SHUFFLE_SEED" in '' | *[!0-9]*) echo "test.sh: SHUFFLE_SEED must be a whole number, got '$SHUFFLE_SEED'" >&2; exit 2 ;; esac
export logs SHUFFLE_SEED
if ! (cd build/release/tests && find . -maxdepth 1 -type f -perm -u+x -name 'test_*' -printf '%f\n' | sort |
      xargs -P "$JOBS" -I{} sh -c '
        if ! ./"$1" --gtest_shuffle --gtest_random_seed="$SHUFFLE_SEED" >"$logs/shuffled_$1.log" 2>&1; then
          echo "== $1 failed with its tests shuffled (--gtest_random_seed=$SHUFFLE_SEED):"
          grep -E "^\[  FAILED|Failure" -A4 "$logs/shuffled_$1.log" | head -n 60
          exit 1
        fi' sh {}); then
  exit 1
fi
echo "shuffled: every test binary passed whole with --gtest_shuffle --gtest_random_seed=$SHUFFLE_SEED"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test -j"$JOBS" --output-on-failure --timeout 300
