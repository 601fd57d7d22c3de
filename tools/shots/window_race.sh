#!/bin/bash
# Run from the repository root; needs Xvfb, xdotool and ImageMagick (Debian: xvfb xdotool imagemagick).
# Windowed run under Xvfb, driven by keys; screenshots at the lights, driving and paused.
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
export DISPLAY=:99
Xvfb :99 -screen 0 1280x720x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
${BIN:-build/app/hillvex} --level 3 --data-dir $(mktemp -d) --seconds 40 > /dev/null 2>&1 &
GPID=$!
sleep 3
WID=$(xdotool search --name Hillvex | head -1)
echo "window $WID"
import -window root docs/shots/window_lights.png
xdotool windowactivate --sync $WID 2>/dev/null; xdotool windowfocus $WID
sleep 1
xdotool mousemove 640 360 click 1; xdotool keydown Right
sleep 6
import -window root docs/shots/window_driving.png
xdotool keyup Right
xdotool key Escape
sleep 1
import -window root docs/shots/window_paused.png
xdotool key Escape
sleep 1
kill $GPID 2>/dev/null; wait $GPID 2>/dev/null
kill $XPID
