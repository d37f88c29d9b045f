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

case $action in
start)
  mkdir -p "$state"
  stop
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
