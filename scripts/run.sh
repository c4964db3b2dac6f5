#!/usr/bin/env bash
# Sets up, builds and runs Quillmark against the configured service. When the
# service address is the development service on loopback and nothing listens
# there yet, starts quillmark-devservice in demo mode for the length of the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target quillmark quillmark-devservice quillmark-cli

url="${QUILLMARK_SERVICE_URL:-}"
if [ -z "$url" ] && [ -f "${XDG_CONFIG_HOME:-$HOME/.config}/quillmark/quillmark.conf" ]; then
  url=$(sed -n 's/^[[:space:]]*service_url[[:space:]]*=[[:space:]]*//p' "${XDG_CONFIG_HOME:-$HOME/.config}/quillmark/quillmark.conf" | tail -n1)
fi
url="${url:-http://127.0.0.1:8787/api/}"

service_pid=""
cleanup() { if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT INT TERM

if [[ "$url" =~ ^http://(127\.0\.0\.1|localhost):([0-9]+)/api/$ ]]; then
  port="${BASH_REMATCH[2]}"
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "run: starting the development service in demo mode on 127.0.0.1:$port"
    ./build/devservice/quillmark-devservice --demo --listen "127.0.0.1:$port" &
    service_pid=$!
    for _ in $(seq 1 100); do
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
      sleep 0.1
    done
  fi
fi

QUILLMARK_SERVICE_URL="$url" ./build/quillmark "$@"
