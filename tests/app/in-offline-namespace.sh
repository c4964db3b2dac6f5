#!/bin/sh
# Runs a test in a network namespace of its own whose only interface is
# loopback: no route to anywhere, as on a machine with no network at all.
# Needs root (CI is), unshare(1) and ip(8); elsewhere the test is skipped
# (status 77).
if [ "$(id -u)" != 0 ] || ! command -v unshare >/dev/null || ! command -v ip >/dev/null ||
  ! unshare --net true 2>/dev/null; then
  echo "skipped: a network namespace needs root, unshare and ip"
  exit 77
fi
exec unshare --net sh -c 'ip link set lo up && exec "$@"' offline "$@"
