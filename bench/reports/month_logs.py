#!/usr/bin/env python3
"""Writes a `logs` reply of N sessions (default 100,000) inside one month
(March 2026, UTC), newest first, for timing `quillmark-cli report --type
monthly` against a plain JSON reader on the same file:

    python3 bench/reports/month_logs.py > /tmp/month.json
    quillmark-cli report --logs /tmp/month.json --type monthly \
        --at 2026-03-15T12:00:00Z --now 2026-04-01T00:00:00Z --tz UTC --locale en_US
"""
import datetime
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
start = datetime.datetime(2026, 3, 1, tzinfo=datetime.timezone.utc)
span = 31 * 86400 - 120
step = span / n


def stamp(t):
    return t.strftime("%Y-%m-%dT%H:%M:%S.") + f"{t.microsecond // 1000:03d}Z"


out = sys.stdout
out.write('{"error":false,"message":"","logs":[')
for i in range(n):
    k = n - 1 - i
    check_in = start + datetime.timedelta(seconds=k * step)
    seconds = 5 + (k * 37) % int(max(step - 5, 6))
    check_out = check_in + datetime.timedelta(seconds=seconds)
    if i:
        out.write(",")
    out.write(
        f'{{"id":{k + 1},"phone_id":42,"check_in":"{stamp(check_in)}","check_out":"{stamp(check_out)}",'
        f'"durations":"{seconds // 60}m {seconds % 60}s"}}'
    )
out.write("]}\n")
