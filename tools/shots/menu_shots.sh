#!/usr/bin/env bash
# The main menu's reference screenshots in docs/shots/ (software renderer), each from a
# first launch with a few keys stored beforehand and clicks by button name.
#   tools/shots/menu_shots.sh [build dir]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
BIN="${1:-build}/app/hillvex"
OUT=docs/shots
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

# shot NAME FRAMES "KEY=VALUE:type ..." CLICK... — the language window is answered at
# frame 20, then one click every 40 frames from frame 60.
shot() {
    local name=$1 frames=$2 keys=$3; shift 3
    rm -rf "$TMP/data"
    for kv in $keys; do
        local key=${kv%%=*} rest=${kv#*=}
        "$BIN" prefs set "$key" "${rest%%:*}" "--${rest##*:}" --data-dir "$TMP/data" >/dev/null
    done
    python3 - "$TMP/clicks.json" "$@" <<'PY'
import json, sys
ev, frame = [{"frame": 20, "button": "LanguageOk"}], 60
for c in sys.argv[2:]:
    ev.append({"frame": frame, "key": "back"} if c == "back" else {"frame": frame, "button": c})
    frame += 40
json.dump(ev, open(sys.argv[1], "w"))
PY
    "$BIN" --headless --renderer software --data-dir "$TMP/data" --frames "$frames" \
        --now 2027-01-05T10:00:00 --input "$TMP/clicks.json" --screenshot "$OUT/$name.png" \
        >/dev/null 2>&1
    echo "$OUT/$name.png"
}

# The hub on a first launch: the worlds carousel, the coin offer, sign-in and more games.
shot menu_hub 400 ""
# The worlds: Valleys bought and raced, Dunmoor's best, Mountains locked with its price and
# its video trial.
shot menu_theme_cards 300 "Town=1:int TownUnlock=1:int SelectedTheme=1:int \
VillageTheme_BestScore=2000:float TownTheme_BestScore=1840:float"
# The first world's levels: three finished with 3, 2 and 1 stars, the fourth open, the
# rest locked.
shot menu_levels 200 "SelectedLevel10=1:int SelectedLevel20=1:int SelectedLevel30=1:int \
0_0_StarCount=3:int 0_1_StarCount=2:int 0_2_StarCount=1:int" Theme0
# The garage line-up: the Jeep and the Pickup beside the Buggy, which is for sale.
shot menu_garage 300 "SelectedLevel20=1:int" Theme0 LevelButton0 CarNext
# The drivers: Mirra, locked, with her price and the video rental.
shot menu_roster 300 "" Theme0 LevelButton0 CarDriver CharacterNext
# The upgrade shop with the engine at the top.
shot menu_upgrade_max 300 "Engine0=5:int Suspension0=2:int Coins=6000:int" Theme0 \
    LevelButton0 CarUpgrade
# The coin store from the top bar.
shot menu_coin_store 300 "" ShopButton
# The settings with the recording switch on.
shot menu_settings 300 "" SettingsButton RecordingSwitch
