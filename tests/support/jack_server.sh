#!/usr/bin/env bash
# Starts or stops the private JACK server that the audio and MIDI integration
# tests run against: the dummy driver, its own server name, so a musician's
# own JACK server is never touched.
#   jack_server.sh start|stop NAME STATE_DIR
set -u
action=$1 name=$2 state=$3
pidfile=$state/jackd.pid
export JACK_NO_AUDIO_RESERVATION=1

stop() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    rm -f "$pidfile"
  fi
}

# JACK keeps at most eight servers in its shared registry and frees the
# entry of a server that died without stopping (killed, or ended with the
# session that started it) only when a server of the same name starts again.
# Dead entries of other names would one day fill the registry and stop every
# new server, this one included: start and stop a server under each such
# name, which frees its entry and its files.
reclaim_dead_servers() {
  local registry=/dev/shm/jack-shm-registry
  [ -r "$registry" ] || return 0
  python3 - "$registry" <<'PY' | while IFS= read -r dead; do
import os, struct, sys
data = open(sys.argv[1], "rb").read()
header, entry = 24, 264  # the registry's header, then 8 entries: pid, name
for i in range(8):
    at = header + i * entry
    if at + entry > len(data):
        break
    pid, = struct.unpack_from("<i", data, at)
    raw = data[at + 4:at + entry].split(b"\0")[0].decode("utf-8", "replace")
    if pid <= 0 or not raw:
        continue
    try:
        os.kill(pid, 0)
        continue  # still running
    except ProcessLookupError:
        pass
    except PermissionError:
        continue  # another user's, and running
    # Stored as "jack-<uid>:<name>:"; only ours can be reclaimed.
    parts = raw.split(":")
    if len(parts) >= 2 and parts[0] == "jack-%d" % os.getuid() and parts[1]:
        print(parts[1])
PY
    setsid jackd -n "$dead" -d dummy -r 48000 -p 256 >/dev/null 2>&1 &
    local pid=$!
    jack_wait -s "$dead" -w -t 5 >/dev/null 2>&1
    kill -INT "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    echo "Freed the registry entry of the dead JACK server '$dead'"
  done
}

case $action in
start)
  mkdir -p "$state"
  stop
  reclaim_dead_servers
  setsid jackd -n "$name" -d dummy -r 48000 -p 256 >"$state/jackd.log" 2>&1 &
  echo $! >"$pidfile"
  if ! jack_wait -s "$name" -w -t 10 >/dev/null; then
    echo "JACK server '$name' did not start:" >&2
    cat "$state/jackd.log" >&2
    stop
    exit 1
  fi
  echo "JACK server '$name' running (pid $(cat "$pidfile"))"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: $0 start|stop NAME STATE_DIR" >&2
  exit 2
  ;;
esac
