#!/bin/sh
# Runs the command on an Xvfb server of its own and returns its status. The
# server picks a free display itself (-displayfd), so tests started at the
# same moment never race for one, as `xvfb-run -a` can; it listens on no
# network port and stops with the command. A loaded machine gets 30 s to
# start it and serve its first client. It never resets: a server resets
# whenever its last client leaves, and a client that comes meanwhile (the
# window manager after a probe, the program after its window manager's
# check) is refused.
screen="${KRV_XVFB_SCREEN:-1280x1024x24}"
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$number"' EXIT
trap 'exit 143' TERM INT
i=0
until grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; do
  i=$((i + 1))
  if [ $i -gt 600 ] || ! kill -0 $server 2>/dev/null; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
display=":$(cat "$number")"
# The number comes before the server takes clients on a loaded machine: the
# command starts only once a client has been served.
until xdpyinfo -display "$display" >/dev/null 2>&1; do
  i=$((i + 1))
  if [ $i -gt 600 ] || ! kill -0 $server 2>/dev/null; then
    echo "Xvfb does not answer" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY="$display" "$@"
