#!/usr/bin/env bash
# Builds the development service's gateway tests (real sockets, the accept
# thread, the workers, push streams) and the tests of the app's thread pool
# and of the reply decoding that uses it with ThreadSanitizer in build-tsan/,
# and runs them. Only these and what they test are built there.
#
#   scripts/tsan.sh
#
# QM_TSAN_JOBS sets the build's parallel jobs (default: 4).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DQM_WERROR=ON -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${QM_TSAN_JOBS:-4}" --target devservice_tsan_tests parts_tsan_tests
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/tests/support/tsan.supp"
"$build/tests/devservice_tsan_tests"
"$build/tests/parts_tsan_tests"
