#!/bin/bash
# The app under a push flood: resident memory while idle on the contact list
# and during the flood, and whether the window still answers (a screenshot
# asked for at a given second is taken on time).
#   bench/flood/run.sh [BUILD_DIR] [RATE] [SECONDS]
# BUILD_DIR defaults to build-rel (a RelWithDebInfo build), RATE to 0 (as
# fast as the connection takes them), SECONDS (the screenshot's moment) to 40.
set -u
BUILD=${1:-build-rel}; RATE=${2:-0}; AFTER=${3:-40}
PORT=8798
HERE=$(cd "$(dirname "$0")" && pwd)
TMP=$(mktemp -d)
mkdir -p "$TMP/config/quillmark" "$TMP/data"
cat > "$TMP/config/quillmark/settings.ini" <<INI
[settings]
GET_UUID="F1F1F1F1-0000-4000-8000-000000000001"
Introshowed=true
loginSuccess=true
RateGiven=true
INI
python3 "$HERE/flood_service.py" --port $PORT --rate "$RATE" --quiet 10 --stats "$TMP/stats.json" &
SERVICE=$!
sleep 0.5
START=$(date +%s.%N)
XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data QUILLMARK_SECRETS_FILE=1 \
  QUILLMARK_SERVICE_URL=http://127.0.0.1:$PORT/api/ QT_QPA_PLATFORM=offscreen \
  "$BUILD/quillmark" --screenshot "$TMP/shot.png" --after "$AFTER" > "$TMP/app.log" 2>&1 &
APP=$!
IDLE=0; PEAK=0; t=0
while kill -0 $APP 2>/dev/null; do
  RSS=$(awk '/VmRSS/ {print $2}' /proc/$APP/status 2>/dev/null || echo 0)
  [ "$t" = 9 ] && IDLE=$RSS
  [ "${RSS:-0}" -gt "$PEAK" ] && PEAK=$RSS
  sleep 1; t=$((t + 1))
done
wait $APP; RC=$?
END=$(date +%s.%N)
kill $SERVICE; wait $SERVICE 2>/dev/null
EVENTS=$(python3 -c "import json;d=json.load(open('$TMP/stats.json'));print(d['events'], round(d['events']/max(d['flood_seconds'],1e-9)))")
printf 'rate asked: %s/s; events sent: %s (per second: %s)\n' "$RATE" ${EVENTS}
printf 'resident memory: idle %d KiB, peak during the flood %d KiB (%s x idle)\n' $IDLE $PEAK \
  "$(python3 -c "print(round($PEAK / max($IDLE, 1), 2))")"
printf 'screenshot asked at %s s, app exited %s after %s s%s\n' "$AFTER" "$([ $RC = 0 ] && echo ok || echo "with $RC")" \
  "$(python3 -c "print(round($END - $START, 1))")" "$([ -s "$TMP/shot.png" ] && echo ", picture saved" || echo ", NO picture")"
rm -rf "$TMP"
