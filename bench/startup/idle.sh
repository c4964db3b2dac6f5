#!/usr/bin/env bash
# Idle CPU of the app on its contact list (a row whose first log is still
# prepared: its indicator turns and its hint pulses) against a bare Qt
# Widgets + Charts window, in one run on one machine. Each program is
# started RUNS times, left SETTLE seconds to get ready and settle, and its
# CPU time (utime + stime of /proc/PID/stat) is read over IDLE seconds.
# Prints the median and spread in % of one core and the app's ratio.
#
#   bench/startup/idle.sh [BUILD_DIR] [RUNS] [IDLE] [SETTLE]
# BUILD_DIR (default build-rel) needs -DQM_BUILD_BENCH=ON for bare_window;
# QM_APP=path measures another build of the app against the same floor.
set -euo pipefail
build=${1:-build-rel} runs=${2:-5} idle=${3:-30} settle=${4:-4}
. "$(dirname "$0")/demo-setup.sh"
tick=$(getconf CLK_TCK)

cpuTicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # program, name: one figure a run into $work/name.idle
  local bin=$1 name=$2 pid before after
  : >"$work/$name.idle"
  for _ in $(seq "$runs"); do
    "$bin" --screenshot "$work/$name.png" --after $((settle + idle + 5)) >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    before=$(cpuTicks $pid)
    sleep "$idle"
    after=$(cpuTicks $pid)
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo "$before $after $tick $idle" | awk '{printf "%.4f\n", ($2 - $1) / $3 / $4 * 100}' >>"$work/$name.idle"
  done
}

median() { sort -g | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.3f %.3f %.3f\n", m, a[1], a[NR]}'; }

measure "$bare" bare
measure "$app" app
read -r am amin amax < <(median <"$work/app.idle")
read -r bm bmin bmax < <(median <"$work/bare.idle")
echo "idle CPU over $idle s, $settle s after the start; median (min-max) of $runs runs, % of one core"
printf 'app %.3f (%.3f-%.3f)   bare %.3f (%.3f-%.3f)   ratio %s\n' "$am" "$amin" "$amax" "$bm" "$bmin" "$bmax" \
  "$(awk -v a="$am" -v b="$bm" 'BEGIN {if (b > 0) printf "%.1f", a / b; else print "-"}')"
