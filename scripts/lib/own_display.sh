#!/usr/bin/env bash
# Runs one test program on an X display of its own (a new Xvfb), so suites
# that show windows run side by side without taking the focus from each other.
# Xvfb picks the free display number itself (-displayfd), so parallel starts
# never race for one.
set -uo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
display=$(head -n1 "$fifo")
rm -f "$fifo"
if [ -z "$display" ]; then
  echo "own_display: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$display
child=
stop() {
  [ -n "$child" ] && kill "$child" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}
trap 'stop; exit 143' TERM INT
"$@" &
child=$!
wait "$child"
rc=$?
child=
stop
exit $rc
