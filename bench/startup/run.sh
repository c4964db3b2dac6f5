#!/usr/bin/env bash
# Start-up and footprint of the app against a bare Qt Widgets + Charts window
# of the same size, in one run on one machine, against the development
# service in demo mode (the app as a returning user whose contact list shows
# three contacts: one online, one whose first log the service still prepares
# -- its row spins and pulses -- and one tracked; the simulator leaves them
# so for a day). For each program, RUNS runs of:
#   - exec to ready (`--exit-when-ready`; the app also without its one-second
#     launch pause), and the resident memory then (peak of that run);
#   - CPU used while idle for IDLE seconds after ready (a second run that
#     stays up until ready + IDLE: its CPU minus the first run's).
# Prints median and spread (min-max) of each figure and the app's ratio to
# the bare window.
#
#   bench/startup/run.sh [BUILD_DIR] [RUNS] [IDLE]
# BUILD_DIR (default build-rel) needs -DQM_BUILD_BENCH=ON for bare_window.
set -euo pipefail
build=${1:-build-rel} runs=${2:-10} idle=${3:-30}
. "$(dirname "$0")/demo-setup.sh"

median() { sort -g | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.4f %.4f %.4f\n", m, a[1], a[NR]}'; }

measure() {
  local bin=$1 name=$2
  : >"$work/$name.ready"; : >"$work/$name.rss"; : >"$work/$name.idle"
  for _ in $(seq "$runs"); do
    # The wall clock in microseconds (time's own is in hundredths).
    local begin=$EPOCHREALTIME
    /usr/bin/time -f "%e %U %S %M" -o "$work/t" "$bin" --exit-when-ready >/dev/null 2>&1
    local end=$EPOCHREALTIME
    read -r wall user sys rss <"$work/t"
    wall=$(awk -v b="$begin" -v e="$end" 'BEGIN {printf "%.4f", e - b}')
    echo "$wall" >>"$work/$name.ready"
    echo "$rss" >>"$work/$name.rss"
    local readyCpu stay
    readyCpu=$(echo "$user $sys" | awk '{print $1+$2}')
    stay=$(echo "$wall $idle" | awk '{print $1+$2}')
    /usr/bin/time -f "%U %S" -o "$work/t" "$bin" --screenshot "$work/$name.png" --after "$stay" >/dev/null 2>&1
    read -r user sys <"$work/t"
    echo "$user $sys $readyCpu $idle" | awk '{v=($1+$2-$3)/$4*100; if (v<0) v=0; print v}' >>"$work/$name.idle"
  done
}

measure "$bare" bare
measure "$app" app
awk '{print $1-1.0}' "$work/app.ready" >"$work/app.readyNoPause"

row() {  # file of the app, file of the bare window, label, decimals
  read -r am amin amax < <(median <"$1")
  read -r bm bmin bmax < <(median <"$2")
  local f="%10.${4}f (%.${4}f-%.${4}f)"
  printf "%-34s app $f   bare $f   ratio %s\n" "$3" "$am" "$amin" "$amax" "$bm" "$bmin" \
    "$bmax" "$(awk -v a="$am" -v b="$bm" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}')"
}
echo "median (min-max) of $runs runs; idle CPU over $idle s after ready"
row "$work/app.ready" "$work/bare.ready" "exec to ready, s" 4
row "$work/app.readyNoPause" "$work/bare.ready" "  without the 1 s launch pause, s" 4
row "$work/app.rss" "$work/bare.rss" "resident memory at ready, KiB" 0
row "$work/app.idle" "$work/bare.idle" "idle CPU, % of one core" 3
