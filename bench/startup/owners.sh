#!/usr/bin/env bash
# Who owns the app's resident memory once it is ready on its contact list
# (the demo set-up of run.sh): the ten largest owners by resident size
# (/proc/PID/smaps, each mapped file, the heap, anonymous memory), and the
# ten call sites heaptrack finds holding the most heap at its peak.
#
#   bench/startup/owners.sh [BUILD_DIR] [SECONDS]
# SECONDS (default 3) after exec the mappings are read. QM_APP=path
# measures another build of the app; QM_PORT the demo service's port.
set -euo pipefail
build=${1:-build-rel} after=${2:-3}
. "$(dirname "$0")/demo-setup.sh"
command -v heaptrack >/dev/null || { echo "owners: heaptrack is missing (Debian: heaptrack)" >&2; exit 1; }
"$app" --screenshot "$work/shot.png" --after $((after + 2)) >/dev/null 2>&1 &
pid=$!
sleep "$after"
echo "resident memory, KiB, by owner (VmRSS $(awk '/VmRSS/ {print $2}' /proc/$pid/status))"
awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "") ? "[anonymous]" : $6} /^Rss:/ {rss[name] += $2}
     END {for (n in rss) printf "%8d %s\n", rss[n], n}' "/proc/$pid/smaps" | sort -rn | head -10
wait $pid || true
heaptrack -o "$work/heap" "$app" --exit-when-ready >/dev/null 2>&1 || true
echo "heap at its peak, by call site (heaptrack; the first named frame of each)"
heaptrack_print -f "$work"/heap.* --print-peaks 1 --print-allocators 0 --print-leaks 0 \
  --print-temporary 0 -n 10 2>/dev/null | awk '
  function flush() {if (size != "") printf "%8s %s  <- %s\n", size, first, (ours == "" ? "-" : ours)}
  /^PEAK MEMORY CONSUMERS/ {on = 1; next}
  on && /^[0-9.]+[KMG]? peak memory consumed/ {flush(); size = $1; first = ""; ours = ""; next}
  on && /^[A-Z ]+$/ && NF {flush(); exit}
  on && $0 ~ /^ *[A-Za-z_~]/ && $1 != "in" && $1 != "at" {fn = $0; sub(/^ */, "", fn); if (first == "") first = fn}
  on && $1 == "at" && $2 ~ /\/(src|bench)\// && ours == "" {ours = fn}
  END {if (on) flush()}'
heaptrack_print -f "$work"/heap.* --print-peaks 0 --print-allocators 0 --print-leaks 0 \
  --print-temporary 0 2>/dev/null | grep -E "peak heap memory consumption|peak RSS" || true
