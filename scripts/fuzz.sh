#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/<name>.cpp -> fuzz_<name>) with clang
# under ASan/UBSan and fuzzes each one for a while over a scratch copy of its
# seed corpus, so the tree is never changed. Targets run side by side, one per
# core. Prints one line per target; exits non-zero when any target crashes,
# leaks, hangs or runs out of memory. Crashing inputs are kept in
# build/fuzz/artifacts/<name>/ for replaying (./build/fuzz/fuzz/fuzz_<name> FILE).
#
#   bash scripts/fuzz.sh [seconds]     (default: $FUZZ_SECONDS, else 10)
#   FUZZ_RUNS=N bash scripts/fuzz.sh   N inputs per target from a fixed seed
#                                      instead of a time limit: the same run
#                                      every time (what CI uses)
#   JOBS=N                             cores to use (default: all)
#   LOAD=N                             build no further while the load is over N
set -euo pipefail
cd "$(dirname "$0")/.."

SECS=${1:-${FUZZ_SECONDS:-10}}
case "$SECS" in '' | *[!0-9]*) echo "fuzz.sh: seconds must be a whole number, got '$SECS'" >&2; exit 2 ;; esac
case "${FUZZ_RUNS:-0}" in *[!0-9]*) echo "fuzz.sh: FUZZ_RUNS must be a whole number, got '$FUZZ_RUNS'" >&2; exit 2 ;; esac
BUILD=build/fuzz
JOBS=${JOBS:-$(nproc)}

# Largest input worth trying per target: a few times its biggest real file.
max_len() {
  case "$1" in
    battle_log) echo 65536 ;;        # a whole match log runs to tens of KB
    table_* | plist) echo 163840 ;;  # XML tables and sprite sheets: their seeds include a file
                                     # nested 50,000 deep, past where TinyXML's recursion overflows
    *) echo 4096 ;;                  # answer envelopes, animation files
  esac
}

names=()
for src in fuzz/*.cpp; do
  n=$(basename "$src" .cpp)
  [ "$n" = replay_main ] && continue
  names+=("$n")
done

mkdir -p "$BUILD"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAME_SANITIZE=ON -DGAME_LIBFUZZER=ON -DGAME_WERROR=ON -DGAME_BENCH=OFF >"$BUILD/configure.log" 2>&1 \
  || { cat "$BUILD/configure.log"; exit 1; }
ninja -C "$BUILD" -j"$JOBS" ${LOAD:+-l"$LOAD"} "${names[@]/#/fuzz_}" >"$BUILD/build.log" 2>&1 || { cat "$BUILD/build.log"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local n=$1 rc corpus="$scratch/$1/corpus" art="$BUILD/artifacts/$1"
  mkdir -p "$corpus" "$art"
  [ -d "fuzz/corpus/$n" ] && cp -r "fuzz/corpus/$n/." "$corpus/"
  # The outer timeout only catches a fuzzer that fails to stop on its own.
  local limit=(-max_total_time="$SECS")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS" -seed=1)
  timeout $((SECS + 300)) "$BUILD/fuzz/fuzz_$n" "$corpus" \
    "${limit[@]}" -max_len="$(max_len "$n")" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$art/" >"$scratch/$n.log" 2>&1 && rc=0 || rc=$?
  echo "$rc" >"$scratch/$n.rc"
}

running=0
for n in "${names[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then wait -n || true; running=$((running - 1)); fi
  run_one "$n" &
  running=$((running + 1))
done
wait

failed=0
for n in "${names[@]}"; do
  rc=$(cat "$scratch/$n.rc" 2>/dev/null || echo 1)
  log="$scratch/$n.log"
  [ -f "$log" ] || : >"$log"
  # A target that died early printed no stats and no coverage: under
  # pipefail a search that finds nothing must not end the script before it
  # reports that target.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  files=$(find "$scratch/$n/corpus" -type f 2>/dev/null | wc -l || true)
  if [ "$rc" -eq 0 ]; then
    printf 'fuzz_%-16s ok     %s runs, cov %s, corpus %s\n' "$n" "${runs:-?}" "${cov:-?}" "$files"
  else
    failed=1
    printf 'fuzz_%-16s FAILED (exit %s), inputs kept in %s/\n' "$n" "$rc" "$BUILD/artifacts/$n"
    grep -m1 -E 'ERROR: |runtime error|==[0-9]+==' "$log" | sed 's/^/    /' || true
    tail -n 40 "$log" | sed 's/^/    | /' >&2
  fi
done
exit "$failed"
