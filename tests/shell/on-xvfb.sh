#!/bin/sh
# Runs a test program on a private X server (Xvfb) with Qt's X platform:
# what only a real window system shows (a native window made anew).
# Skipped (status 77) where Xvfb is missing.
#
#   on-xvfb.sh PROGRAM [ARGS...]
set -eu
if ! command -v Xvfb >/dev/null; then
  echo "skipped: needs Xvfb"
  exit 77
fi
tmp=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
# The server picks a free display and writes its number when it is ready.
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xpid=$!
read -r display <"$tmp/display"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
