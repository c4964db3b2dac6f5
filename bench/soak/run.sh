#!/bin/bash
# The app on its contact list against the development service in demo mode
# at a high simulation speed (about 40 presence events a second at 20000):
# resident memory every 10 s, and the end against the level after the first
# minute.
#   bench/soak/run.sh [BUILD_DIR] [MINUTES] [SPEED] [WRAP]
# WRAP runs the app under a profiler, e.g. "heaptrack -o /tmp/soak".
set -u
BUILD=${1:-build-rel}; MINUTES=${2:-10}; SPEED=${3:-20000}; WRAP=${4:-}
PORT=${PORT:-8797}
TMP=$(mktemp -d)
mkdir -p "$TMP/config/quillmark" "$TMP/data" "$TMP/dev"
cat > "$TMP/config/quillmark/settings.ini" <<INI
[settings]
GET_UUID="50A650A6-0000-4000-8000-000000000001"
Introshowed=true
RateGiven=true
INI
"$BUILD/devservice/quillmark-devservice" --demo --speed "$SPEED" --listen 127.0.0.1:$PORT --data "$TMP/dev" \
  > "$TMP/dev.log" 2>&1 &
DEV=$!
sleep 1
XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data QUILLMARK_SECRETS_FILE=1 \
  QUILLMARK_SERVICE_URL=http://127.0.0.1:$PORT/api/ QT_QPA_PLATFORM=offscreen \
  $WRAP "$BUILD/quillmark" --screenshot "$TMP/shot.png" --after $((MINUTES * 60)) > "$TMP/app.log" 2>&1 &
WRAPPER=$!
sleep 2
APP=$(pgrep -n -f "$BUILD/quillmark --screenshot $TMP/shot.png" || echo $WRAPPER)
AT_MINUTE=0; t=0
echo "seconds  rss_kib"
while kill -0 $APP 2>/dev/null; do
  RSS=$(awk '/VmRSS/ {print $2}' /proc/$APP/status 2>/dev/null || echo 0)
  if [ $((t % 10)) = 0 ]; then echo "$t  $RSS"; fi
  [ "$t" = 60 ] && AT_MINUTE=$RSS
  LAST=$RSS
  sleep 1; t=$((t + 1))
done
wait $WRAPPER
kill $DEV; wait $DEV 2>/dev/null
EVENTS=$(grep -c "presence" "$TMP/dev.log" 2>/dev/null || true)
echo "after the first minute: $AT_MINUTE KiB; at the end: $LAST KiB ($(python3 -c "print(round(100.0 * ($LAST - $AT_MINUTE) / max($AT_MINUTE, 1), 1))") %)"
rm -rf "$TMP"
