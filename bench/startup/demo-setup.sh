# The demo service and the app's folders for the start-up benchmarks
# (sourced by run.sh and idle.sh with $build set): a returning user of the
# demo service whose list shows a contact online, one whose first log the
# service still prepares (its row spins and pulses) and one tracked; the
# simulator leaves them so for a day. Sets $app (QM_APP, when set, names
# another build of the app: an earlier one, for a figure before a change),
# $bare and $work, and removes them all at exit. QM_PORT sets the service's
# port (8794).
app=${QM_APP:-$build/quillmark} bare=$build/bench/startup/bare_window dev=$build/devservice/quillmark-devservice
for p in "$app" "$bare" "$dev" /usr/bin/time; do
  [ -x "$p" ] || { echo "$(basename "$0"): $p is missing (build with -DQM_BUILD_BENCH=ON; /usr/bin/time is Debian's 'time')" >&2; exit 1; }
done
work=$(mktemp -d)
port=${QM_PORT:-8794}
trap 'kill $devpid 2>/dev/null || true; rm -rf "$work"' EXIT
"$dev" --demo --listen 127.0.0.1:$port --data "$work/dev" >"$work/dev.log" 2>&1 &
devpid=$!
sleep 1
export QT_QPA_PLATFORM=offscreen QUILLMARK_SECRETS_FILE=1 QUILLMARK_SERVICE_URL=http://127.0.0.1:$port/api/
mkdir -p "$work/config/quillmark" "$work/data"
printf '[settings]\nIntroshowed=true\nRateGiven=true\nDesktopNotificationsPermission="granted"\n' \
  >"$work/config/quillmark/settings.ini"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
"$app" --exit-when-ready >/dev/null 2>&1 || true  # the demo account and its contacts exist from here on
python3 - "$work/dev/devservice.sqlite3" <<'PY'
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1])
later = int(time.time() * 1000) + 86_400_000
ids = [r[0] for r in db.execute("SELECT id FROM contacts ORDER BY id")]
db.execute("UPDATE contacts SET sim_next_at = ?", (later,))
db.execute("UPDATE contacts SET status = 'Online', sim_online = 1 WHERE id = ?", (ids[0],))
db.execute("UPDATE contacts SET is_first_log = 1 WHERE id = ?", (ids[1],))
db.commit()
PY
