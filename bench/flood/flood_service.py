#!/usr/bin/env python3
"""A hostile service for the flood measurement: it answers the calls the
contact list makes (log-in, contact list, link state) like a healthy service,
and once the app's push stream is open it waits a little, then sends presence
events for a listed contact as fast as the connection takes them (or at
--rate events a second)."""
import argparse
import json
import signal
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CONTACTS = [
    {"id": i, "user_id": 1, "name": name, "is_notification": 1, "phone": "49155501000%d" % i,
     "status": "Offline", "last_seen": "2026-03-10T11:00:00.000Z", "is_verified": 1, "is_first_log": 0}
    for i, name in ((1, "Anna"), (2, "Ben"), (3, "Clara"))
]


def handler(args, stats):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def reply(self, body):
            data = json.dumps(body).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def read_body(self):
            length = int(self.headers.get("Content-Length") or 0)
            if length:
                self.rfile.read(length)

        def do_GET(self):
            self.read_body()
            path = self.path.replace("//", "/")
            if path.startswith("/api/push/stream"):
                return self.stream()
            if path.startswith("/api/user/info"):
                return self.reply({"error": False, "message": "",
                                   "instance_data": {"phone_connected": True, "qr": "", "user": {"id": "4915550199"}}})
            if path.startswith("/api/contact"):
                return self.reply({"error": False, "message": "", "contacts": CONTACTS})
            return self.reply({"error": False, "message": ""})

        def do_POST(self):
            self.read_body()
            if self.path.replace("//", "/").startswith("/api/logs"):
                return self.reply({"error": False, "message": "", "logs": []})
            return self.reply({"error": False, "message": ""})

        do_PUT = do_POST
        do_DELETE = do_POST

        def stream(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/event-stream")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.wfile.write(b'retry: 5000\nevent: ready\ndata: {"user_id":1}\n\n')
            self.wfile.flush()
            stats["stream_opened"] = time.time()
            time.sleep(args.quiet)
            stats["flood_started"] = time.time()
            n = 0
            batch = max(1, args.rate // 100) if args.rate else 200
            try:
                while not stats.get("stop"):
                    chunk = []
                    for _ in range(batch):
                        n += 1
                        status = "Online" if n % 2 else "Offline"
                        chunk.append('id: %d\nevent: presence\ndata: {"contact_id":1,"status":"%s",'
                                      '"aps":{"alert":"Anna is %s","sound":"default"}}\n\n' % (n, status, status))
                    self.wfile.write("".join(chunk).encode())
                    stats["events"] = n
                    if args.rate:
                        time.sleep(batch / args.rate)
            except (BrokenPipeError, ConnectionResetError):
                pass

    return Handler


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, default=8798)
    p.add_argument("--rate", type=int, default=0, help="events a second (0: as fast as it goes)")
    p.add_argument("--quiet", type=float, default=10.0, help="seconds between the stream opening and the flood")
    p.add_argument("--stats", default="", help="file to write the event count to at the end")
    args = p.parse_args()
    stats = {}

    def stop(*_):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    server = ThreadingHTTPServer(("127.0.0.1", args.port), handler(args, stats))
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        stats["stop"] = True
        if args.stats:
            with open(args.stats, "w") as f:
                json.dump({"events": stats.get("events", 0),
                           "flood_seconds": time.time() - stats.get("flood_started", time.time())}, f)


if __name__ == "__main__":
    main()
