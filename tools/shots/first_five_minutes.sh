#!/usr/bin/env bash
# A contact sheet of what a new player meets in the first minutes, from fresh data folders
# with the software renderer: boot, language, menu, race start, the first hint, each world at
# 60 s, a set piece, the ghost at the lights, the daily bonus and the win panel (the set piece
# and the ghost are the docs' own shots of them, copied in).
#   tools/shots/first_five_minutes.sh [build dir] [frames dir]   → docs/shots/first_five_minutes.jpg
# Needs ImageMagick. The frames are left in the folder given as the second argument
# (default: a temporary folder, removed afterwards).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
BIN="${1:-build}/app/hillvex"
SHEET=docs/shots/first_five_minutes.jpg
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
OUT="${2:-$TMP/frames}"
rm -rf "$OUT"
mkdir -p "$OUT"

run() {  # run DATA_DIR SHOT_NAME ARGS... — one headless run, its last frame kept
    local data=$1 name=$2; shift 2
    "$BIN" --headless --renderer software --data-dir "$data" --now 2027-01-05T10:00:00 \
        --screenshot "$OUT/$name.png" "$@" >/dev/null 2>&1
    echo "$OUT/$name.png"
}
clicks() {  # clicks FILE FRAME:BUTTON... — an input timeline; "back" and "quit" are keys
    local file=$1; shift
    python3 - "$file" "$@" <<'PY'
import json, sys
ev = []
for item in sys.argv[2:]:
    frame, name = item.split(":", 1)
    if name == "back":
        ev.append({"frame": int(frame), "key": "back"})
    elif name == "quit":  # the player closing the game
        ev.append({"frame": int(frame), "app": "quit"})
    else:
        ev.append({"frame": int(frame), "button": name})
json.dump(ev, open(sys.argv[1], "w"))
PY
}
fresh() { rm -rf "$TMP/$1"; echo "$TMP/$1"; }

# A first launch: the splash over the start-up work, then the language window.
run "$(fresh a)" 01_boot --frames 2
run "$(fresh a)" 02_language --frames 10
# The menu after the language is chosen.
clicks "$TMP/lang.json" 20:LanguageOk
run "$(fresh a)" 03_menu --frames 300 --input "$TMP/lang.json"
# The first race from the menu: world, level, the garage's start button; the lights, then
# the first tutorial page.
clicks "$TMP/race.json" 20:LanguageOk 60:Theme0 100:LevelButton0 140:CarStart
run "$(fresh a)" 04_race_start --frames 330 --input "$TMP/race.json"
run "$(fresh a)" 05_first_hint --frames 420 --input "$TMP/race.json"
# Each world a minute into its first level, on the autopilot.
for theme in 0 1 2 3; do
    level=$((theme * 6))
    run "$(fresh w$level)" "06_world${theme}_level$level" --level "$level" --autopilot --seconds 60
done
# A set piece in action: the docs' shot of the bridge over a water pit (docs/levels.md).
cp docs/shots/levels_setpiece_bridge.png "$OUT/07_set_piece.png"
echo "$OUT/07_set_piece.png"
# The ghost beside the player as the lights go out: the docs' shot of it (a death on level 1
# in the first car, then level 1 in the second; see docs/shots/ghost_start.png's commit).
cp docs/shots/ghost_start.png "$OUT/08_ghost_at_lights.png"
echo "$OUT/08_ghost_at_lights.png"
# The daily bonus: the menu on the day after a first launch that the player closed
# (closing the game stores the day played).
d=$(fresh b)
clicks "$TMP/quit.json" 20:LanguageOk 200:quit
run "$d" 09_first_day --frames 300 --input "$TMP/quit.json" >/dev/null
rm -f "$OUT/09_first_day.png"
"$BIN" --headless --renderer software --data-dir "$d" --now 2027-01-06T10:00:00 \
    --frames 200 --screenshot "$OUT/09_daily_bonus.png" >/dev/null 2>&1
echo "$OUT/09_daily_bonus.png"
# The win panel at the end of the first level. The win screen brings an advert with it (the
# player closes it); this run has no advert to show (HILLVEX_ADS=none), so the panel is seen.
HILLVEX_ADS=none run "$(fresh e)" 10_win_panel --level 0 --autopilot --until-end

montage "$OUT"/*.png -tile 4x -geometry 400x225+6+6 -background '#202020' \
    -font DejaVu-Sans -fill white -pointsize 18 -title "The first five minutes" -quality 88 "$SHEET"
echo "$SHEET"
