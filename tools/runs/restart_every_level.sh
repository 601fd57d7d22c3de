#!/usr/bin/env bash
# Every level for 120 s on the autopilot, with a restart from the pause menu at 30 s. Prints
# per level the distance just before the restart, 2 s after it and at 120 s, and whether the
# camera follows the car the player drives at the end.
#   tools/runs/restart_every_level.sh [build dir]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
BIN="${1:-build}/app/hillvex"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cat > "$TMP/restart.json" <<'JSON'
[{"frame": 1800, "button": "PauseButton"}, {"frame": 1830, "button": "RestartButton"}]
JSON
run() {  # level, frames -> report file
    rm -rf "$TMP/data"
    "$BIN" --headless --autopilot --level "$1" --frames "$2" --input "$TMP/restart.json" \
        --data-dir "$TMP/data" --report "$TMP/r$1_$2.json" >/dev/null 2>&1
}
printf '%-6s %8s %8s %8s  %-6s %s\n' level "d@30s" "d@32s" "d@120s" state "camera on car"
for level in $(seq 0 23); do
    run "$level" 1799
    run "$level" 1950
    run "$level" 7200
    python3 - "$level" "$TMP/r${level}_1799.json" "$TMP/r${level}_1950.json" "$TMP/r${level}_7200.json" <<'PY'
import json, sys
level, files = sys.argv[1], sys.argv[2:]
before, after, end = (json.load(open(f)) for f in files)
on = end["cameraTarget"] is not None and end["cameraTarget"] == end["playerCar"] == end["drivenCar"]
print(f'{level:<6} {before["distance"]:8.0f} {after["distance"]:8.0f} {end["distance"]:8.0f}  '
      f'{end["state"]:<6} {"yes" if on else "NO"}')
PY
done
