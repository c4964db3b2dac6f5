#!/usr/bin/env bash
# Start-up cost of two builds of the app side by side, on one machine in
# one run: for each binary, N runs of
#   - `quillmark --version` (process start and library loading), wall time;
#   - the app against the development service (demo mode) for a fixed
#     number of seconds until it saves a picture and exits: peak resident
#     memory and CPU time used.
# Prints the median and the spread (min-max) of each figure.
#
#   bench/startup-compare.sh OLD_BINARY NEW_BINARY DEVSERVICE [RUNS] [SECONDS]
set -euo pipefail
old=$1 new=$2 devservice=$3 runs=${4:-10} seconds=${5:-4}
work=$(mktemp -d)
trap 'kill $dev 2>/dev/null || true; rm -rf "$work"' EXIT
port=8797
"$devservice" --demo --listen 127.0.0.1:$port --data "$work/dev" >"$work/dev.log" 2>&1 &
dev=$!
sleep 1
export QT_QPA_PLATFORM=offscreen QUILLMARK_SECRETS_FILE=1 QUILLMARK_SERVICE_URL=http://127.0.0.1:$port/api/

median() { sort -g | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.3f (%.3f-%.3f)", m, a[1], a[NR]}'; }

measure() {
  local bin=$1 name=$2
  : >"$work/$name.version" ; : >"$work/$name.rss" ; : >"$work/$name.cpu"
  for i in $(seq "$runs"); do
    /usr/bin/time -f "%e" -o "$work/t" "$bin" --version >/dev/null 2>&1
    cat "$work/t" >>"$work/$name.version"
    # Each run starts as a returning user: the same settings folder.
    XDG_CONFIG_HOME="$work/$name/config" XDG_DATA_HOME="$work/$name/data" \
      /usr/bin/time -f "%M %U %S" -o "$work/t" "$bin" --screenshot "$work/$name.png" --after "$seconds" >/dev/null 2>&1
    read -r rss user sys <"$work/t"
    echo "$rss" >>"$work/$name.rss"
    echo "$user $sys" | awk '{print $1+$2}' >>"$work/$name.cpu"
  done
  printf '%-4s  --version wall s: %s   peak RSS KiB: %s   CPU s over %ss: %s\n' "$name" \
    "$(median <"$work/$name.version")" "$(median <"$work/$name.rss")" "$seconds" "$(median <"$work/$name.cpu")"
}

measure "$old" old
measure "$new" new
