#!/usr/bin/python3
"""Bakes the Hillvex vector art into PNG texture atlases with JSON indexes.

    /usr/bin/python3 tools/art/make_sources.py   # (re)write assets/art/src/
    /usr/bin/python3 tools/art/bake.py           # render + pack into assets/art/atlases/

Needs rsvg-convert (Debian librsvg2-bin) and python3-pil. Every SVG is rendered
at its own size, packed with its edges extruded by EXTRUDE px (tiling sprites
wrap around instead) and PADDING px of empty space between neighbours, on
power-of-two pages of at most 2048 x 2048.
Output per atlas: <atlas>.png (<atlas>_1.png, ... for more pages) and
<atlas>.json; plus index.json (sprite -> atlas), looks.json (cars, wheels,
paints, dresses, materials, themes) and ../theme_colors.json.
"""
import io
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SRC = os.path.join(ROOT, "assets", "art", "src")
OUT = os.path.join(ROOT, "assets", "art", "atlases")
EXTRUDE = 2
PADDING = 2
MAX_PAGE = 2048
JOBS = 4

PIVOT_NOTE = ("pivot is normalised with its origin at the sprite's bottom-left corner and y up "
              "(world convention); pivot_px is the same point in image pixels from the top-left. "
              "rect is [x, y, w, h] in page pixels from the page's top-left, without the extrusion.")


def render(entry):
    p = subprocess.run(["rsvg-convert", "-w", str(entry["w"]), "-h", str(entry["h"]), os.path.join(SRC, entry["src"])],
                       capture_output=True, check=True)
    im = Image.open(io.BytesIO(p.stdout)).convert("RGBA")
    if im.size != (entry["w"], entry["h"]):
        im = im.resize((entry["w"], entry["h"]), Image.LANCZOS)
    return im


def extrude(im, tile):
    """Grow the image by EXTRUDE px on each side: repeat edge pixels, or wrap
    around for directions in which the sprite tiles."""
    e = EXTRUDE
    w, h = im.size
    out = Image.new("RGBA", (w + 2 * e, h + 2 * e), (0, 0, 0, 0))
    out.paste(im, (e, e))
    wrap_x = "x" in (tile or "")
    wrap_y = "y" in (tile or "")
    left = im.crop((w - e, 0, w, h)) if wrap_x else im.crop((0, 0, 1, h)).resize((e, h))
    right = im.crop((0, 0, e, h)) if wrap_x else im.crop((w - 1, 0, w, h)).resize((e, h))
    out.paste(left, (0, e))
    out.paste(right, (w + e, e))
    band = out.crop((0, e, w + 2 * e, h + e))
    bw = band.size[0]
    top = band.crop((0, h - e, bw, h)) if wrap_y else band.crop((0, 0, bw, 1)).resize((bw, e))
    bottom = band.crop((0, 0, bw, e)) if wrap_y else band.crop((0, h - 1, bw, h)).resize((bw, e))
    out.paste(top, (0, 0))
    out.paste(bottom, (0, h + e))
    return out


def pack(sizes, pw, ph):
    """Skyline bottom-left packing. sizes: list of (w, h). Returns positions or None."""
    sky = [(0, pw, 0)]  # segments (x, width, y)
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    pos = [None] * len(sizes)
    for i in order:
        w, h = sizes[i]
        best = None
        for si in range(len(sky)):
            x = sky[si][0]
            if x + w > pw:
                break
            # height needed at x spanning w
            y, span, sj = 0, 0, si
            while span < w:
                y = max(y, sky[sj][2])
                span += sky[sj][1]
                sj += 1
                if sj >= len(sky) and span < w:
                    break
            if span < w or y + h > ph:
                continue
            if best is None or (y + h, x) < (best[1] + h, best[0]):
                best = (x, y)
        if best is None:
            return None
        x, y = best
        pos[i] = (x, y)
        # update skyline
        new = []
        for (sx, sw, sy) in sky:
            if sx + sw <= x or sx >= x + w:
                new.append((sx, sw, sy))
            else:
                if sx < x:
                    new.append((sx, x - sx, sy))
                if sx + sw > x + w:
                    new.append((x + w, sx + sw - (x + w), sy))
        new.append((x, w, y + h))
        new.sort()
        merged = []
        for seg in new:
            if merged and merged[-1][2] == seg[2] and merged[-1][0] + merged[-1][1] == seg[0]:
                merged[-1] = (merged[-1][0], merged[-1][1] + seg[1], seg[2])
            else:
                merged.append(seg)
        sky = merged
    return pos


def page_sizes():
    s = []
    for w in (256, 512, 1024, 2048):
        for h in (256, 512, 1024, 2048):
            if h <= w * 4 and w <= h * 4:  # a wide background picture sits on a 2048 x 512 page
                s.append((w, h))
    return sorted(s, key=lambda x: (x[0] * x[1], x[0]))


def layout(items):
    """Split items (name, w, h) into pages; returns [(page_w, page_h, {name: (x, y)})]."""
    pages = []
    rest = list(items)
    while rest:
        placed = None
        for pw, ph in page_sizes():
            pos = pack([(w + 2 * EXTRUDE + PADDING, h + 2 * EXTRUDE + PADDING) for _, w, h in rest], pw - PADDING, ph - PADDING)
            if pos:
                placed = (pw, ph, {rest[i][0]: (pos[i][0] + PADDING, pos[i][1] + PADDING) for i in range(len(rest))})
                rest = []
                break
        if placed:
            pages.append(placed)
            continue
        # does not fit one page: fill a 2048 page greedily with the largest first
        rest.sort(key=lambda t: -t[1] * t[2])
        chosen, left = [], []
        for it in rest:
            trial = chosen + [it]
            if pack([(w + 2 * EXTRUDE + PADDING, h + 2 * EXTRUDE + PADDING) for _, w, h in trial], MAX_PAGE - PADDING, MAX_PAGE - PADDING):
                chosen = trial
            else:
                left.append(it)
        if not chosen:
            raise SystemExit(f"sprite too big for a {MAX_PAGE} page: {rest[0][0]}")
        # shrink the page if possible
        for pw, ph in page_sizes():
            pos = pack([(w + 2 * EXTRUDE + PADDING, h + 2 * EXTRUDE + PADDING) for _, w, h in chosen], pw - PADDING, ph - PADDING)
            if pos:
                pages.append((pw, ph, {chosen[i][0]: (pos[i][0] + PADDING, pos[i][1] + PADDING) for i in range(len(chosen))}))
                break
        rest = left
    return pages


# Which sheet (atlas) each sprite is baked on. A page is decoded whole as soon as one of its
# sprites is drawn, and a scene keeps every sheet it holds a sprite of, so sheets follow the
# scenes and the things a frame shows together: the boot's splash has its own small sheet; the
# menu, its level pick, the garage, the race and the run's end each have theirs (with one sheet of what
# several of them share); every car has its own (body, trim, icon); wheels come eight to a
# sheet; each background picture is a sheet of its own (a race shows two or three of a layer's
# pictures at a time, never all); the road's props are apart from the finish and the set pieces.
# The art's own "atlas" field (assets/art/src/sprites.json) names the family a sprite comes
# from; a family not named below is one sheet.
UI_SHEETS = {
    "ui_boot": "splash_badge logo pattern progress_back progress_fill flag_english flag_hindi toggle_frame",
    "ui_race": "btn_grey btn_grey_pressed btn_revive_coin btn_revive_coin_disabled btn_revive_video "
               "btn_revive_video_disabled fuel_upgrade icon_pause tut_hand tut_tilt tut_arrow tut_ring upgrade_offer "
               "photo_frame",
    # the run's end: the result and win panels
    "ui_result": "win_burst star_empty star_filled result_header ribbon_best icon_home icon_next icon_retry "
                 "icon_share icon_video icon_video_off",
    # the result panel shows the player's driver alone
    "ui_char_bendo": "char_bendo", "ui_char_mirra": "char_mirra", "ui_char_rasko": "char_rasko",
    "ui_char_tavik": "char_tavik",
    "ui_menu": "menu_back credits_badge daily_cell daily_coin0 daily_coin1 daily_coin2 daily_coin3 daily_coin4 "
               "daily_coin5 daily_dark icon_gamepad icon_settings icon_star icon_trophy icon_gift icon_grip "
               "icon_music icon_sound_on icon_sound_off icon_map icon_wifi_off icon_exit icon_flag layout_standard "
               "layout_swapped more_games more_games_other slider_fill slider_knob slider_track spinner tv "
               "switch_on switch_off",
    "ui_levels": "level_button level_button_locked theme_card0 theme_card1 theme_card2 theme_card3 theme_lock "
                 "plate_best star_small_empty star_small_filled icon_lock",
    "ui_garage": "garage_back arrow_left arrow_right badge_max btn_rent btn_noads btn_round_green char_card "
                 "garage_stand icon_car icon_check icon_fuel icon_info icon_person icon_suspension lock_gate "
                 "paint_swatch picker_frame picker_frame_selected plate_title plate_price upgrade_bar_back "
                 "upgrade_card upgrade_seg_on upgrade_seg_off",
    "ui_store": "coin_pack0 coin_pack1 coin_pack2 coin_pack3 coin_pack4 coin_pack5 store_card",
}
UI_SHEET_OF = {"ui_" + n: sheet for sheet, names in UI_SHEETS.items() for n in names.split()}
PROP_SHEETS = {
    "props_finish": "finish_marker victory_flag cake level_flag",
    "props_set": "animal_bear animal_cow animal_deer animal_dog bottle bottle_shard coconut coconut_half pumpkin "
                 "pumpkin_piece statue statue_piece truck truck_wheel ladder pipe moving_platform rope rope_plank "
                 "trap_arm trap_base trap_spring cave_entrance candle_flame",
}
PROP_SHEET_OF = {n: sheet for sheet, names in PROP_SHEETS.items() for n in names.split()}
WHEELS_PER_SHEET = 8


def sheet_of(s):
    """The sheet sprite `s` (an entry of sprites.json) is baked on."""
    name, family = s["name"], s["atlas"]
    if family in ("ui", "ui_backs"):
        return UI_SHEET_OF.get(name, "ui")  # "ui": what several scenes show
    if name == "ui_counter_coin":  # the menu's top bar shows it too, not only the race's HUD
        return "ui"
    if family in ("cars", "ui_cars"):  # car3_body, car3_trim, car3_icon, rival1_... -> car3, rival1
        return name.split("_")[0]
    if family == "wheels":  # wheel0..7 -> wheels0, rival_wheel8..15 -> rival_wheels1
        base, number = name.rstrip("0123456789"), int(name[len(name.rstrip("0123456789")):])
        return f"{base}s{number // WHEELS_PER_SHEET}"
    if family == "props":
        return PROP_SHEET_OF.get(name, "props")
    if family.startswith("world"):
        if name.startswith("bg") or name == "cave_back":
            return name
        return family  # the road's strip and fill (and the cave's pieces) together
    return family


def main():
    with open(os.path.join(SRC, "sprites.json")) as f:
        man = json.load(f)
    sprites = man["sprites"]
    os.makedirs(OUT, exist_ok=True)
    print(f"rendering {len(sprites)} sprites ...")
    with ThreadPoolExecutor(JOBS) as ex:
        images = dict(zip([s["name"] for s in sprites], ex.map(render, sprites)))
    atlases = {}
    for s in sprites:
        atlases.setdefault(sheet_of(s), []).append(s)
    index = {"pivot_convention": PIVOT_NOTE, "atlases": {}, "sprites": {}}
    old = [f for f in os.listdir(OUT) if f.endswith(".png") or (f.endswith(".json") and f not in ("index.json", "looks.json"))]
    written = set()
    for atlas, items in sorted(atlases.items()):
        pages = layout([(s["name"], s["w"], s["h"]) for s in items])
        info = {"atlas": atlas, "extrude": EXTRUDE, "padding": PADDING, "pivot_convention": PIVOT_NOTE, "pages": [], "sprites": {}}
        by_name = {s["name"]: s for s in items}
        for pi, (pw, ph, pos) in enumerate(pages):
            page = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
            for name, (x, y) in pos.items():
                s = by_name[name]
                page.alpha_composite(extrude(images[name], s.get("tile")), (x, y))
                px, py = x + EXTRUDE, y + EXTRUDE
                e = {"page": pi, "rect": [px, py, s["w"], s["h"]], "pivot": s["pivot"],
                     "pivot_px": [round(s["pivot"][0] * s["w"], 1), round((1 - s["pivot"][1]) * s["h"], 1)],
                     "ppu": s["ppu"], "size_units": [round(s["w"] / s["ppu"], 3), round(s["h"] / s["ppu"], 3)]}
                for k, v in s.items():
                    if k not in ("name", "atlas", "w", "h", "pivot", "ppu", "src", "group"):
                        e[k] = v
                if s.get("slice"):
                    sl = s["slice"]
                    e["border"] = {"left": sl[0], "bottom": sl[3], "right": sl[2], "top": sl[1]}
                info["sprites"][name] = e
                index["sprites"][name] = atlas
            fn = f"{atlas}.png" if pi == 0 else f"{atlas}_{pi}.png"
            page.save(os.path.join(OUT, fn), optimize=True)
            written.add(fn)
            info["pages"].append({"file": fn, "size": [pw, ph]})
        info["sprites"] = dict(sorted(info["sprites"].items()))
        with open(os.path.join(OUT, f"{atlas}.json"), "w") as f:
            json.dump(info, f, indent=1)
        written.add(f"{atlas}.json")
        index["atlases"][atlas] = {"json": f"{atlas}.json", "pages": [p["file"] for p in info["pages"]], "count": len(items)}
        print(f"  {atlas}: {len(items)} sprites on {len(pages)} page(s) " + ", ".join(f"{p['size'][0]}x{p['size'][1]}" for p in info["pages"]))
    for f in old:
        if f not in written:
            os.remove(os.path.join(OUT, f))
    index["sprites"] = dict(sorted(index["sprites"].items()))
    with open(os.path.join(OUT, "index.json"), "w") as f:
        json.dump(index, f, indent=1)
    looks = dict(man["data"])
    looks["materials"] = MATERIALS
    looks["seated_pose_deg"] = SEATED_POSE
    with open(os.path.join(OUT, "looks.json"), "w") as f:
        json.dump(looks, f, indent=1, ensure_ascii=False)
    sys.path.insert(0, HERE)
    import src_world
    with open(os.path.join(ROOT, "assets", "art", "theme_colors.json"), "w") as f:
        json.dump({"note": "themeColors: one sky colour per level (level = 6 * theme + index); horizon is an optional lower colour",
                   "themeColors": src_world.theme_colors()}, f, indent=1)
    print("done")


# A driver's sitting pose: each part's angle relative to its parent, degrees,
# counter-clockwise positive (parts are drawn hanging straight down / standing up).
SEATED_POSE = {"hip": 0, "torso": 6, "head": -6, "thigh": 92, "shin": -30, "foot": -55,
               "upper_arm": 72, "forearm": 22, "hand": 0}

# Looks that are plain tints (multiply RGBA) or tint + effect; see CATALOGUE.md
MATERIALS = {
    "paint": "cars' <car>_body sprites are near-white: multiply by paints[i].rgba",
    "previous_run": {"effect": "grey", "rgba": [200, 200, 200, 230],
                     "note": "bwMat: the previous-run ghost car and driver: greyscale the sprite, then multiply"},
    "ghost": {"rgba": [170, 215, 255, 120], "note": "translucent ghost look of the replayed run"},
    "locked_car": {"rgba": [38, 34, 48, 255], "note": "CarBodyMat[2k], locked car / wheels in the garage: a dark silhouette"},
    "locked_character": {"rgba": [38, 34, 48, 255], "note": "characterMat[0], locked driver preview"},
    "unlocked": {"rgba": [255, 255, 255, 255], "note": "characterMat[1] / wheel material 1"},
    "button_on": {"rgba": [255, 255, 255, 255]},
    "button_off": {"rgba": [150, 150, 150, 200], "note": "revive buttons' disabled tint (buttonOff)"},
    "switch_on": {"rgba": [255, 255, 255, 255]},
    "switch_off": {"rgba": [100, 100, 100, 255], "note": "layout picture not chosen (SwitchControl)"},
}

if __name__ == "__main__":
    main()
