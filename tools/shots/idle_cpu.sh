#!/bin/bash
# CPU seconds the game uses in 10 s of an untouched menu under Xvfb (reads /proc/PID/stat).
#   tools/shots/idle_cpu.sh BIN [hillvex options]
BIN=$1; shift
export DISPLAY=:${XDISPLAY:-99}
Xvfb :${XDISPLAY:-99} -screen 0 1280x720x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
D=$(mktemp -d)
$BIN --data-dir $D --scene MainMenu "$@" >/dev/null 2>&1 &
GPID=$!
sleep 6
TCK=$(getconf CLK_TCK)
read -r a < <(awk '{print $14+$15}' /proc/$GPID/stat)
sleep 10
read -r b < <(awk '{print $14+$15}' /proc/$GPID/stat)
echo "CPU seconds in 10 s idle: $(echo "scale=2; ($b-$a)/$TCK" | bc)"
import -window root /tmp/idle_cpu_shot.png
kill $GPID; wait $GPID 2>/dev/null
kill $XPID; wait $XPID 2>/dev/null
