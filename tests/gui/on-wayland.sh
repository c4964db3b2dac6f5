#!/bin/sh
# The app under a Wayland compositor (weston, headless): it starts and
# reaches ready against the development service. Skipped (status 77) where
# weston or Qt's Wayland plugin is missing.
#
#   on-wayland.sh QUILLMARK QUILLMARK-DEVSERVICE
set -eu
app=$1
dev=$2
if ! command -v weston >/dev/null || [ -z "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null)" ]; then
  echo "skipped: needs weston and Qt's Wayland plugin (qt6-wayland)"
  exit 77
fi
tmp=$(mktemp -d)
chmod 700 "$tmp"
wpid=
dpid=
cleanup() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
  [ -n "$dpid" ] && kill "$dpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Waits until `test "$@"` holds, checking every 50 ms, for at most 2400
# checks (two minutes and more on a loaded machine).
await() {
  i=0
  until test "$@"; do
    i=$((i + 1))
    [ "$i" -gt 2400 ] && return 1
    sleep 0.05
  done
}

XDG_RUNTIME_DIR=$tmp weston --backend=headless-backend.so --socket=quillmark-test --idle-time=0 \
  >"$tmp/weston.log" 2>&1 &
wpid=$!
"$dev" --listen 127.0.0.1:0 --demo --data "$tmp/dev" >"$tmp/dev.log" 2>&1 &
dpid=$!
await -S "$tmp/quillmark-test" || { cat "$tmp/weston.log"; echo "weston did not start"; exit 1; }
serviceBase() { sed -n 's|.*listening on \(http://[^ ]*/api/\).*|\1|p' "$tmp/dev.log"; }
i=0
until [ -n "$(serviceBase)" ]; do
  i=$((i + 1))
  [ "$i" -gt 2400 ] && { cat "$tmp/dev.log"; echo "the development service did not start"; exit 1; }
  sleep 0.05
done
base=$(serviceBase)

mkdir -p "$tmp/config/quillmark"
echo "Introshowed=true" >"$tmp/config/quillmark/settings.ini"
# A leak check would judge the compositor's client libraries, not the app.
env HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp" \
  WAYLAND_DISPLAY=quillmark-test QT_QPA_PLATFORM=wayland QUILLMARK_SECRETS_FILE=1 \
  QUILLMARK_SERVICE_URL="$base" QUILLMARK_STORE_LOOKUP_HOST="${base%api/}" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$app" --exit-when-ready || {
  status=$?
  echo "== weston"
  cat "$tmp/weston.log"
  echo "== development service"
  cat "$tmp/dev.log"
  exit "$status"
}
