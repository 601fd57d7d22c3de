#!/bin/bash
# Fullscreen at two screen sizes and the frame-rate corner in a race, under Xvfb with a
# window manager (matchbox-window-manager, xdotool, imagemagick). Run from the repository root.
BIN=${BIN:-build/app/hillvex}
OUT=${OUT:-docs/shots}
export DISPLAY=:${XDISPLAY:-99}
shot() {  # size name extra-args...
  local size=$1 name=$2; shift 2
  Xvfb :${XDISPLAY:-99} -screen 0 ${size}x24 >/dev/null 2>&1 &
  local XPID=$!
  sleep 1
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  local WPID=$!
  sleep 0.5
  local D=$(mktemp -d)
  $BIN prefs set Fullscreen 1 --int --data-dir $D >/dev/null
  $BIN --data-dir $D "$@" >/dev/null 2>&1 &
  local GPID=$!
  sleep 6
  local WID=$(xdotool search --name Hillvex | head -1)
  echo "$name: screen $size, window $(xdotool getwindowgeometry $WID | grep Geometry)"
  import -window root $OUT/$name.png
  kill $GPID; wait $GPID 2>/dev/null
  kill $WPID 2>/dev/null; wait $WPID 2>/dev/null
  kill $XPID; wait $XPID 2>/dev/null
}
shot 1920x1080 fullscreen_1920x1080 --scene MainMenu
shot 1280x1024 fullscreen_1280x1024 --scene MainMenu
shot 1920x1080 fps_corner_race --level 3 --show-fps
