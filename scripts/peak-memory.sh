#!/usr/bin/env bash
# Peak memory of the application against a misbehaving service: starts
# scripts/hostile-service.py in MODE on PORT, runs the application (already
# built, offscreen, a fresh home that has seen the introduction) against it
# for SECONDS, and prints the peak resident size (/usr/bin/time -v) and what
# the service sent on each connection.
#
#   scripts/peak-memory.sh BUILD-DIR endless|trickle|silence PORT SECONDS
set -euo pipefail
build=$1 mode=$2 port=$3 secs=$4
here="$(cd "$(dirname "$0")" && pwd)"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/quillmark" "$home/run"
chmod 700 "$home/run"
printf '[settings]\nIntroshowed=true\n' >"$home/config/quillmark/settings.ini"
python3 "$here/hostile-service.py" "$mode" "$port" >"$home/service.log" 2>&1 &
service=$!
sleep 0.5
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run QUILLMARK_SECRETS_FILE=1 \
  QUILLMARK_CONFIG=$home/none.conf QUILLMARK_SERVICE_URL=http://127.0.0.1:$port/api/ QT_QPA_PLATFORM=offscreen \
  /usr/bin/time -v timeout -s INT "$secs" "$build/quillmark" 2>"$home/time.log" >/dev/null || true
kill "$service"
wait "$service" 2>/dev/null || true
grep "Maximum resident" "$home/time.log"
cat "$home/service.log"
