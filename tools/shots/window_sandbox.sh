#!/bin/bash
# Run from the repository root; needs Xvfb, xdotool and ImageMagick (Debian: xvfb xdotool imagemagick).
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
export DISPLAY=:99
Xvfb :99 -screen 0 1280x720x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
${BIN:-build/app/hillvex} --scene Sandbox --data-dir $(mktemp -d) --seconds 30 > /dev/null 2>&1 &
GPID=$!
sleep 3
true
xdotool mousemove 640 200 click 1
xdotool keydown Right
sleep 5
xdotool keyup Right
sleep 0.5
import -window root docs/shots/window_sandbox_driven.png
kill $GPID; wait $GPID 2>/dev/null; kill $XPID
