#!/usr/bin/env bash
# Builds the fuzz targets (release, AddressSanitizer and UBSan, libFuzzer) and runs each toward
# a number of inputs, at most JOBS at a time and at the lowest priority, from a working copy of
# its seed corpus. Prints one line per target: inputs run against the goal, and the outcome.
# Exits non-zero when a target found something or fell short of the goal.
#
#   scripts/fuzz.sh [--no-build] [target ...]     every target when none is named
#
#   RUNS      inputs per target (10000000)
#   MAX_TIME  seconds one target may run at most (3600)
#   JOBS      fuzzers at a time (3)
#   WORK      corpora, logs and findings (build/fuzz/run); corpora are kept between runs
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build/fuzz
RUNS=${RUNS:-10000000}
MAX_TIME=${MAX_TIME:-3600}
JOBS=${JOBS:-3}
WORK=${WORK:-$BUILD/run}

build=1
if [ "${1:-}" = "--no-build" ]; then
  build=0
  shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

if [ $build = 1 ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCORVANEL_SANITIZE=ON -DCORVANEL_TESTS=ON "${launcher[@]}" >/dev/null || exit 1
  cmake --build "$BUILD" -j"$JOBS" --target "${targets[@]}" || exit 1
fi

# Leak, overflow and use-after-free checks stay on. A small quarantine and no fill of new
# blocks make the inputs several times cheaper than the defaults do.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=4:malloc_context_size=2}
mkdir -p "$WORK/findings"

run() {
  local t=$1
  local corpus=$WORK/corpus/$t
  mkdir -p "$corpus"
  [ -d tests/fuzz/corpus/$t ] && cp -n tests/fuzz/corpus/$t/* "$corpus"/ 2>/dev/null
  local dict=()
  [ -f tests/fuzz/$t.dict ] && dict=(-dict=tests/fuzz/$t.dict)
  nice -n 19 "$BUILD/tests/$t" -runs="$RUNS" -max_total_time="$MAX_TIME" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$WORK/findings/$t-" "$corpus" >"$WORK/$t.log" 2>&1
}

for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  run "$t" &
done
wait

status=0
printf '%-22s %12s %12s  %s\n' target inputs goal outcome
for t in "${targets[@]}"; do
  log=$WORK/$t.log
  n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  n=${n:-0}
  if grep -q -E '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|ERROR: libFuzzer' "$log"; then
    outcome="FOUND ($(ls "$WORK/findings" | grep "^$t-" | tr '\n' ' '))"
    status=1
  elif [ "$n" -ge "$RUNS" ]; then
    outcome=ok
  else
    outcome=short
    status=1
  fi
  printf '%-22s %12s %12s  %s\n' "$t" "$n" "$RUNS" "$outcome"
done
exit $status
