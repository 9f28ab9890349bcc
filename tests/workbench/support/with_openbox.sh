#!/bin/sh
# Runs the command under the openbox window manager on the current display
# (an Xvfb server of its own): starts openbox, waits until it has taken the
# screen (up to 30 s on a loaded machine), runs the command, stops openbox
# and exits with the command's status.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  i=$((i + 1))
  if [ $i -gt 600 ] || ! kill -0 $wm 2>/dev/null; then
    echo "openbox did not start" >&2
    kill $wm 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
status=$?
kill $wm
wait $wm 2>/dev/null
exit $status
