#!/usr/bin/env bash
# Makes the reference screenshots in docs/shots/ from headless runs (software renderer).
#   tools/shots/make_shots.sh [build dir]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
BIN="${1:-build}/app/hillvex"
OUT=docs/shots
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

run() {  # name, then hillvex options
    local name=$1; shift
    rm -rf "$TMP/data"
    "$BIN" --headless --renderer software --data-dir "$TMP/data" --screenshot "$OUT/$name.png" "$@" >/dev/null 2>&1
    echo "$OUT/$name.png"
}

# One race of each theme, on the autopilot.
run race_theme0 --level 0 --autopilot --seconds 40
run race_theme1 --level 6 --autopilot --seconds 40
run race_theme2 --level 12 --autopilot --seconds 40
run race_theme3 --level 18 --autopilot --seconds 40
# The underground start of level 8.
run race_underground --level 8 --autopilot --seconds 12
# The sandbox, driven for five seconds.
echo '[{"frame": 30, "press": "throttle"}]' > "$TMP/gas.json"
run sandbox --scene Sandbox --seconds 5 --input "$TMP/gas.json"

# The race panels: pause, revive offer (a death in the water after 500 m), result panel
# (a death before 500 m) and the win panel (level 0 finished).
echo '[{"frame": 30, "press": "throttle"}, {"frame": 400, "key": "back"}]' > "$TMP/pause.json"
run panel_pause --level 3 --seconds 8 --input "$TMP/pause.json"
python3 - "$TMP/die.json" <<'PY'
import json, sys
ev = [{"frame": 10, "press": "throttle"}, {"frame": 3550, "release": "throttle"},
      {"frame": 3550, "press": "brake"}, {"frame": 3700, "release": "brake"}]
for k in range(15):
    ev += [{"frame": 3750 + 60 * k, "press": "throttle"}, {"frame": 3770 + 60 * k, "release": "throttle"}]
json.dump(ev, open(sys.argv[1], "w"))
PY
run panel_revive --level 1 --frames 4600 --input "$TMP/die.json"
python3 - "$TMP/pulse.json" <<'PY'
import json, sys
ev = []
for f in range(10, 60 * 60, 90):
    ev += [{"frame": f, "press": "throttle"}, {"frame": f + 45, "release": "throttle"}]
json.dump(ev, open(sys.argv[1], "w"))
PY
run panel_result --level 1 --seconds 60 --input "$TMP/pulse.json"
# "Watch the run" from that result panel, ten seconds into the replay.
python3 - "$TMP/watch.json" <<'PY'
import json, sys
ev = []
for f in range(10, 60 * 60, 90):
    ev += [{"frame": f, "press": "throttle"}, {"frame": f + 45, "release": "throttle"}]
ev += [{"frame": 3660, "button": "ResultWatchButton"}]
json.dump(ev, open(sys.argv[1], "w"))
PY
run replay_of_run --level 1 --frames 4260 --input "$TMP/watch.json"
run panel_win --level 0 --autopilot --seconds 150

# The race in Hindi.
rm -rf "$TMP/data"
"$BIN" prefs set Language Hindi --string --data-dir "$TMP/data" >/dev/null
"$BIN" --headless --renderer software --data-dir "$TMP/data" --screenshot "$OUT/race_hindi.png" \
    --level 3 --seconds 8 --input "$TMP/pause.json" >/dev/null 2>&1
echo "$OUT/race_hindi.png"

# Ten seconds after a flow: a coin revive after the death in the water at 624 m on level 1,
# and the coin store opened from the pause menu, closed, and the race resumed. The car is
# in view and the HUD is up.
python3 - "$TMP/die.json" "$TMP/revive.json" <<'PY'
import json, sys
ev = json.load(open(sys.argv[1]))
ev += [{"frame": 4700, "button": "ReviveCoinButton"}, {"frame": 4710, "release": "throttle"},
       {"frame": 4711, "press": "throttle"}]
json.dump(ev, open(sys.argv[2], "w"))
PY
run flow_water_revive --level 1 --frames 5311 --input "$TMP/revive.json"
cat > "$TMP/store.json" <<'JSON'
[{"frame": 10, "press": "throttle"}, {"frame": 600, "button": "PauseButton"},
 {"frame": 660, "button": "PauseShopButton"}, {"frame": 760, "button": "ShopCloseButton"},
 {"frame": 820, "button": "ResumeButton"}]
JSON
run flow_pause_store_resume --level 1 --frames 1420 --input "$TMP/store.json"

# The main menu (tools/shots/menu_shots.sh).
tools/shots/menu_shots.sh "${1:-build}"
