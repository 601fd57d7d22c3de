#!/bin/bash
# Rebinds the throttle's second key to J on the controls screen by mouse, then drives level 3
# on J alone in a window under Xvfb (xdotool, imagemagick). Run from the repository root.
BIN=${BIN:-build/app/hillvex}
export DISPLAY=:${XDISPLAY:-99}
Xvfb :${XDISPLAY:-99} -screen 0 1280x720x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
D=$(mktemp -d)
# Throttle's second key rebound from D to J through the controls screen.
$BIN --data-dir $D --scene MainMenu >/dev/null 2>&1 &
GPID=$!
sleep 4
WID=$(xdotool search --name Hillvex | head -1)
echo "window $WID"
xdotool windowactivate --sync $WID 2>/dev/null; xdotool windowfocus $WID; sleep 0.5
# settings button (top right), keys button, throttle's second key slot
xdotool mousemove 1193 106 click 1; sleep 1.5
xdotool mousemove 240 504 click 1; sleep 1
xdotool mousemove 600 213 click 1; sleep 0.5
xdotool key j; sleep 0.8
import -window root docs/shots/controls_rebound.png
kill $GPID; wait $GPID 2>/dev/null
echo "stored: $($BIN prefs get BindThrottle --data-dir $D)"
# A race on level 3 driven with J only.
$BIN prefs set SelectedLevel 3 --int --data-dir $D >/dev/null
$BIN --data-dir $D --level 3 --report /tmp/rebound_drive_report.json >/dev/null 2>&1 &
GPID=$!
sleep 4
WID=$(xdotool search --name Hillvex | head -1)
xdotool windowactivate --sync $WID 2>/dev/null; xdotool windowfocus $WID; sleep 0.5
xdotool keydown j; sleep 8
import -window root docs/shots/window_rebound_drive.png
xdotool keyup j
xdotool key Escape; sleep 1
kill -INT $GPID 2>/dev/null; sleep 2; kill $GPID 2>/dev/null; wait $GPID 2>/dev/null
kill $XPID; wait $XPID 2>/dev/null
