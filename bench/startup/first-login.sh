#!/usr/bin/env bash
# A first start (no identity, no token yet) to the first log-in request:
# the app against a scripted service on loopback that notes the moment
# each request arrives and answers every one with a plain success. Prints,
# for RUNS fresh starts, the median and spread of the seconds from exec to
# the first request of each kind (the push stream, the unread count, the
# log-in). The one-second launch pause is part of every figure.
#
#   bench/startup/first-login.sh [BUILD_DIR] [RUNS]
# QM_APP=path measures another build of the app; QM_PORT the port (8795).
set -euo pipefail
build=${1:-build-rel} runs=${2:-5}
app=${QM_APP:-$build/quillmark} port=${QM_PORT:-8795}
[ -x "$app" ] || { echo "first-login: $app is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill $service 2>/dev/null || true; rm -rf "$work"' EXIT
python3 - "$port" "$work/requests" <<'PY' &
import http.server, sys, time
port, log = int(sys.argv[1]), sys.argv[2]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args): pass
    def answer(self):
        with open(log, "a") as f:
            f.write(f"{time.time():.4f} {self.command} {self.path}\n")
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        body = b'{"error":false,"message":""}'
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    do_GET = do_POST = do_PUT = do_DELETE = answer
http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
PY
service=$!
sleep 0.5
export QT_QPA_PLATFORM=offscreen QUILLMARK_SECRETS_FILE=1 QUILLMARK_SERVICE_URL=http://127.0.0.1:$port/api/
: >"$work/push"; : >"$work/unread"; : >"$work/login"
for run in $(seq "$runs"); do
  home=$work/run$run
  mkdir -p "$home/config/quillmark" "$home/data"
  printf '[settings]\nIntroshowed=true\nRateGiven=true\nDesktopNotificationsPermission="granted"\n' \
    >"$home/config/quillmark/settings.ini"
  : >"$work/requests"
  start=$(date +%s.%N)
  XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$app" --screenshot "$home/shot.png" --after 5 \
    >/dev/null 2>&1 || true
  first() { awk -v s="$start" -v p="$1" '$3 ~ p {printf "%.3f\n", $1 - s; exit}' "$work/requests"; }
  first 'push' >>"$work/push"
  first 'unread|support|chat' >>"$work/unread"
  first '/login' >>"$work/login"
done
median() { sort -g | awk 'NF {a[++n]=$1} END {if (!n) {print "- - -"; exit} m=(n%2)?a[(n+1)/2]:(a[n/2]+a[n/2+1])/2; printf "%.3f %.3f %.3f\n", m, a[1], a[n]}'; }
echo "first start -> first request, s after exec; median (min-max) of $runs runs"
for kind in push unread login; do
  read -r m lo hi < <(median <"$work/$kind")
  printf '%-8s %s (%s-%s)\n' "$kind" "$m" "$lo" "$hi"
done
echo "requests of the last run:"; awk -v s="$start" '{printf "  %.3f %s %s\n", $1 - s, $2, $3}' "$work/requests" | head -12
