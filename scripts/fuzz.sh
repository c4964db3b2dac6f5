#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz/ with clang in build-fuzz/ and
# runs every one of them for the given time (seconds, default 300), each on a
# copy of its seed corpus, at most QM_FUZZ_PARALLEL (default 4) at a time.
# Prints one line per harness (executions, crash files) and the total, and
# fails when any harness crashed, leaked or hung.
#
#   scripts/fuzz.sh [seconds-per-harness]
#
# Each run keeps its work under build-fuzz/fuzz-runs/<time>/<harness>/: the
# grown corpus, the fuzzer's log and the crash files (artifacts/). Replay a
# crash with: build-fuzz/fuzz/<harness> <crash file>
# QM_FUZZ_JOBS sets the build's parallel jobs (default: 4).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-300}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds-per-harness]" >&2
  exit 2
fi
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed; install it with: sudo apt-get install clang" >&2
  exit 1
fi

# Every harness in tests/fuzz/, so that a new one is never left out.
mapfile -t harnesses < <(find tests/fuzz -maxdepth 1 -name 'fuzz_*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
build=build-fuzz
parallel="${QM_FUZZ_PARALLEL:-4}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" \
  -DQM_FUZZ=ON -DQM_SANITIZE=ON -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${QM_FUZZ_JOBS:-4}" --target "${harnesses[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan.supp"

runs="$build/fuzz-runs/$(date +%Y%m%d-%H%M%S)"
run_one() {
  local h=$1 work="$runs/$1"
  mkdir -p "$work/artifacts"
  # The fuzzer grows its corpus in the copy, never in the repository.
  cp -r "tests/fuzz/corpus/$h" "$work/corpus"
  local status=0
  "$build/fuzz/$h" "$work/corpus" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
    -artifact_prefix="$work/artifacts/" >"$work/fuzz.log" 2>&1 || status=$?
  echo "$status" >"$work/status"
}

echo "fuzz: ${#harnesses[@]} harnesses, ${seconds}s each, $parallel at a time (logs: $runs/<harness>/fuzz.log)"
for h in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_one "$h" &
done
wait

failed=0
total=0
echo
for h in "${harnesses[@]}"; do
  work="$runs/$h"
  status=$(cat "$work/status")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -n 1)
  mapfile -t found < <(find "$work/artifacts" -type f -printf '%f\n' | sort)
  if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    failed=1
    crashes="${found[*]:-none kept (exit status $status, see the log)} in $work/artifacts"
  else
    crashes=0
  fi
  total=$((total + ${execs:-0}))
  echo "$h: ${execs:-?} executions, crashes: $crashes"
done
echo "total: $total executions"
exit "$failed"
