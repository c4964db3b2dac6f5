#!/usr/bin/env python3
"""A service that misbehaves on purpose, on loopback, for probing the
application and the command line by hand.

    scripts/hostile-service.py endless|trickle|silence PORT

endless: every request gets a chunked reply that never ends;
trickle: a reply head, then one byte every half second;
silence: the request is read and never answered.
Prints the body bytes sent per connection when it ends."""
import socket
import sys
import threading
import time


def serve(conn, mode):
    sent = 0
    what = b"?"
    try:
        what = conn.recv(65536).split(b"\r\n", 1)[0]
        if mode == "silence":
            while conn.recv(65536):
                pass
            return
        if mode == "trickle":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")
            while True:
                conn.sendall(b" ")
                sent += 1
                time.sleep(0.5)
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n")
        chunk = b"10000\r\n" + b" " * 0x10000 + b"\r\n"
        while True:
            conn.sendall(chunk)
            sent += 0x10000
    except OSError:
        pass
    finally:
        print(f"{mode}: {what.decode(errors='replace')}: connection ended after {sent} body bytes", flush=True)
        conn.close()


def main():
    mode, port = sys.argv[1], int(sys.argv[2])
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(16)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn, mode), daemon=True).start()


if __name__ == "__main__":
    main()
