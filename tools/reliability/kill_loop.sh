#!/usr/bin/env bash
# Kill loop: starts races and kills them with SIGKILL at random moments, then checks that
# the store still opens cleanly and that nothing committed before the kill was lost.
#
#   tools/reliability/kill_loop.sh [RUNS]          (default 200)
#
# HILLVEX_BIN picks the binary (default build/app/hillvex). Every run uses the same data
# folder, as a player's phone would: before each run a marker is committed with
# `hillvex prefs set`, and after the kill the marker, the coin balance (which races only
# raise) and the store's health are checked. Prints one table; exit 1 when anything was lost.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
runs="${1:-200}"
bin="${HILLVEX_BIN:-build/app/hillvex}"
[ -x "$bin" ] || { echo "no $bin: build first (./run.sh test)" >&2; exit 2; }
data=$(mktemp -d /tmp/hillvex-kill-loop.XXXXXX)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

killed=0 finished=0 crashed=0 lostMarker=0 lostCoins=0 damaged=0 refused=0
coins=0
for i in $(seq 1 "$runs"); do
  if ! "$bin" prefs set KillLoopRun "$i" --int --data-dir "$data" >/dev/null 2>&1; then
    refused=$((refused + 1)); continue
  fi
  level=$((RANDOM % 24))
  # An hour of game time: headless it runs far faster than real time, but not that far, so
  # every kill lands inside the run.
  "$bin" --headless --level "$level" --autopilot --seconds 3600 --seed "$RANDOM" \
    --data-dir "$data" >"$data/run.log" 2>&1 &
  pid=$!
  # A random moment from 0.05 s to 4 s: during start-up, the lights, the race, a commit.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.05 + (r % 396) / 100 }')"
  if kill -9 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null
    killed=$((killed + 1))
  else
    wait "$pid"; rc=$?
    if [ $rc -ne 0 ]; then crashed=$((crashed + 1)); else finished=$((finished + 1)); fi
  fi
  grep -q 'damaged\|salvaged\|corrupt' "$data/run.log" && damaged=$((damaged + 1))
  list=$("$bin" prefs list --data-dir "$data" 2>"$data/list.err")
  if [ -s "$data/list.err" ] || ls "$data" | grep -q 'corrupt-'; then
    damaged=$((damaged + 1))
  fi
  marker=$(awk '$1 == "KillLoopRun" { print $3 }' <<<"$list")
  [ "$marker" = "$i" ] || lostMarker=$((lostMarker + 1))
  now=$(awk '$1 == "Coins" { print $3 }' <<<"$list")
  now=${now:-0}
  [ "$now" -lt "$coins" ] && lostCoins=$((lostCoins + 1))
  coins=$now
done

lost=$((lostMarker + lostCoins))
printf '%-28s %s\n' "kill loop" "$runs runs of races on random levels, SIGKILL at 0.05-4 s"
printf '%-28s %s\n' "killed" "$killed"
printf '%-28s %s\n' "finished before the kill" "$finished"
printf '%-28s %s\n' "crashes (exit != 0)" "$crashed"
printf '%-28s %s\n' "store damaged afterwards" "$damaged"
printf '%-28s %s\n' "committed marker lost" "$lostMarker"
printf '%-28s %s\n' "coin balance went down" "$lostCoins"
printf '%-28s %s\n' "store refused a write" "$refused"
printf '%-28s %s\n' "lost (total)" "$lost"
printf '%-28s %s\n' "coins at the end" "$coins"
[ $lost -eq 0 ] && [ $crashed -eq 0 ] && [ $damaged -eq 0 ] && [ $refused -eq 0 ]
