#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz/ with clang in build-fuzz/ and
# runs each in turn for the given time (seconds, default 300), on a copy of
# its seed corpus. Prints one line per harness (executions, crash files) and
# fails when any harness crashed, leaked or hung.
#
#   scripts/fuzz.sh [seconds-per-harness]
#
# Each run keeps its work under build-fuzz/fuzz-runs/<time>/<harness>/: the
# grown corpus, the fuzzer's log and the crash files (artifacts/). Replay a
# crash with: build-fuzz/fuzz/<harness> <crash file>
# QM_FUZZ_JOBS sets the build's parallel jobs (default: all cores).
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

harnesses=(fuzz_decoders fuzz_push_parser fuzz_report)
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" \
  -DQM_FUZZ=ON -DQM_SANITIZE=ON -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${QM_FUZZ_JOBS:-$(nproc)}" --target "${harnesses[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan.supp"

runs="$build/fuzz-runs/$(date +%Y%m%d-%H%M%S)"
failed=0
summary=()
for h in "${harnesses[@]}"; do
  work="$runs/$h"
  mkdir -p "$work/artifacts"
  # The fuzzer grows its corpus in the copy, never in the repository.
  cp -r "tests/fuzz/corpus/$h" "$work/corpus"
  echo "fuzz: running $h for ${seconds}s (log: $work/fuzz.log)"
  status=0
  "$build/fuzz/$h" "$work/corpus" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
    -artifact_prefix="$work/artifacts/" >"$work/fuzz.log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -n 1)
  mapfile -t found < <(find "$work/artifacts" -type f -printf '%f\n' | sort)
  if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    failed=1
    crashes="${found[*]:-none kept (exit status $status, see the log)}"
    crashes="$crashes in $work/artifacts"
  else
    crashes=0
  fi
  summary+=("$h: ${execs:-?} executions, crashes: $crashes")
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
