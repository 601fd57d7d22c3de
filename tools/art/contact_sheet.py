#!/usr/bin/python3
"""Lays out every baked sprite with its name into one PNG, grouped by atlas,
followed by a line-up of the assembled cars (paint tint + trim + wheels +
driver) so the tinted looks can be checked too.

    /usr/bin/python3 tools/art/contact_sheet.py [OUT.png]   (default /tmp/hillvex_contact_sheet.png)
"""
import json
import math
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ATL = os.path.join(ROOT, "assets", "art", "atlases")
CELL_W, CELL_H, THUMB_H = 176, 150, 118
COLS = 14
BG = (206, 222, 236, 255)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_B = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def natural(name):
    """car2 before car10: compare digit runs as numbers."""
    return [int(p) if p.isdigit() else p for p in re.split(r"(\d+)", name)]


def load_atlases():
    with open(os.path.join(ATL, "index.json")) as f:
        index = json.load(f)
    sprites, pages = {}, {}
    for atlas, a in index["atlases"].items():
        with open(os.path.join(ATL, a["json"])) as f:
            info = json.load(f)
        pages[atlas] = [Image.open(os.path.join(ATL, p["file"])).convert("RGBA") for p in info["pages"]]
        for name, e in info["sprites"].items():
            x, y, w, h = e["rect"]
            sprites[name] = (atlas, pages[atlas][e["page"]].crop((x, y, x + w, y + h)), e)
    return index, sprites


def tint(im, rgba):
    r, g, b, a = [c / 255 for c in rgba]
    ch = im.split()
    ch = [ch[0].point(lambda v: v * r), ch[1].point(lambda v: v * g), ch[2].point(lambda v: v * b), ch[3].point(lambda v: v * a)]
    return Image.merge("RGBA", ch)


def place(canvas, im, e, x, y, scale, rot=0):
    """Draw sprite im with its pivot at canvas point (x, y)."""
    if scale != 1:
        im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
    px, py = e["pivot_px"][0] * scale, e["pivot_px"][1] * scale
    if rot:
        big = Image.new("RGBA", (im.width * 3, im.height * 3))
        big.alpha_composite(im, (im.width, im.height))
        im = big.rotate(rot, center=(im.width + px, im.height + py), resample=Image.BICUBIC)
        px, py = px + im.width / 3, py + im.height / 3
    canvas.alpha_composite(im, (int(x - px), int(y - py)))


def seat_driver(img, sprites, dv, dress, hx, hy, m, pose):
    """Forward kinematics over the part joints: each part's pivot goes on its
    parent's joint, turned by the parent's angle plus the pose angle."""
    parts = dv["parts"]
    placed = {}

    def rot(v, a):
        r = math.radians(a)
        return (v[0] * math.cos(r) - v[1] * math.sin(r), v[0] * math.sin(r) + v[1] * math.cos(r))

    def put(p, parent=None, joint=None, face=None):
        if parent is None:
            x, y, a = hx, hy, pose.get(p, 0)
        else:
            px, py, pa = placed[parent]
            jx, jy = rot(parts[parent]["joints_m"][joint], pa)
            x, y, a = px + jx * m, py - jy * m, pa + pose.get(p, 0)
        placed[p] = (x, y, a)
        nm = face or parts[p]["sprite"]
        im, e = sprites[nm][1], sprites[nm][2]
        t = parts[p]["tint"] if not face else None
        if t:
            im = tint(im, dress["shirt" if t == "shirt" else "pants"])
        place(img, im, e, x, y, m / e["ppu"], a)
    placed["hip"] = (hx, hy, pose.get("hip", 0))
    put("thigh", "hip", "thigh")
    put("shin", "thigh", "knee")
    put("foot", "shin", "ankle")
    put("hip")
    put("torso", "hip", None) if False else None
    px, py, pa = placed["hip"]
    placed["torso"] = (px, py, pa + pose.get("torso", 0))
    put_at("torso", placed, parts, sprites, dress, img, m)
    put("head", "torso", "neck")
    x, y, a = placed["head"]
    fe = sprites[dv["faces"][0]]
    place(img, fe[1], fe[2], x, y, m / fe[2]["ppu"], a)
    put("upper_arm", "torso", "shoulder")
    put("forearm", "upper_arm", "elbow")
    put("hand", "forearm", "wrist")


def put_at(p, placed, parts, sprites, dress, img, m):
    x, y, a = placed[p]
    nm = parts[p]["sprite"]
    im, e = sprites[nm][1], sprites[nm][2]
    t = parts[p]["tint"]
    if t:
        im = tint(im, dress["shirt" if t == "shirt" else "pants"])
    place(img, im, e, x, y, m / e["ppu"], a)


def lineup(sprites, looks):
    """Each car painted with its default paint, wheels on, a driver seated."""
    n = len(looks["cars"]) + len(looks["rivals"])
    cols = 6
    cw, ch = 330, 210
    rows = (n + cols - 1) // cols
    img = Image.new("RGBA", (cols * cw, rows * ch + 40), (170, 212, 240, 255))
    d = ImageDraw.Draw(img)
    d.text((10, 8), "assembled cars: default paint, wheels, driver (TAVIK / MIRRA / BENDO in turn)", font=ImageFont.truetype(FONT_B, 20), fill=(30, 30, 50))
    drivers = ["tavik", "mirra", "bendo"]
    paints = looks["paints"]
    for i, car in enumerate(looks["cars"] + looks["rivals"]):
        cx, cy = (i % cols) * cw + cw // 2, (i // cols) * ch + 40 + ch // 2 - 10
        ppu = sprites[car["body"]][2]["ppu"]
        sc = 0.7
        m = ppu * sc  # px per metre on the sheet
        body = sprites[car["body"]]
        hero = "hip_m" in car
        if hero:
            key = drivers[i % 3]
            dv = looks["drivers"][key]
            dress = dv["dresses"][0]
            hx, hy = cx + car["hip_m"][0] * m, cy - car["hip_m"][1] * m

            seat_driver(img, sprites, dv, dress, hx, hy, m, looks["seated_pose_deg"])
        paint = paints[car["default_paint"]]["rgba"]
        place(img, tint(body[1], paint), body[2], cx, cy, sc)
        tr = sprites[car["trim"]]
        place(img, tr[1], tr[2], cx, cy, sc)
        if car["body"] == "car12_body":
            ex = sprites["car12_body_extra"]
            off = ex[2]["offset_m"]
            place(img, tint(ex[1], paint), ex[2], cx + off[0] * m, cy - off[1] * m, sc)
            et = sprites["car12_trim_extra"]
            place(img, et[1], et[2], cx + off[0] * m, cy - off[1] * m, sc)
        wname = car["wheels"][0]
        we = sprites[wname]
        for side in ("back", "front"):
            p = car[f"wheel_{side}_m"]
            place(img, we[1], we[2], cx + p[0] * m, cy - p[1] * m, sc * car[f"wheel_scale_{side}"])
        d.text((cx - cw // 2 + 8, cy + ch // 2 - 10), f"{car['body'].split('_')[0]}: {car['name']}", font=ImageFont.truetype(FONT, 14), fill=(30, 30, 50))
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/hillvex_contact_sheet.png"
    index, sprites = load_atlases()
    with open(os.path.join(ATL, "looks.json")) as f:
        looks = json.load(f)
    font = ImageFont.truetype(FONT, 11)
    head = ImageFont.truetype(FONT_B, 22)
    # Grouped by the art's family (sprites.json "atlas"), not by the sheet bake.py put each on.
    with open(os.path.join(ATL, "..", "src", "sprites.json")) as f:
        family = {s["name"]: s["atlas"] for s in json.load(f)["sprites"]}
    groups = {}
    for name, (atlas, im, e) in sprites.items():
        groups.setdefault(family.get(name, atlas), []).append(name)
    rows = sum((len(v) + COLS - 1) // COLS for v in groups.values())
    H = rows * CELL_H + len(groups) * 40 + 20
    sheet = Image.new("RGBA", (COLS * CELL_W, H), BG)
    d = ImageDraw.Draw(sheet)
    y = 10
    for atlas in sorted(groups):
        names = sorted(groups[atlas], key=natural)
        d.text((10, y), f"atlas {atlas} ({len(names)})", font=head, fill=(30, 30, 50))
        y += 34
        for i, name in enumerate(names):
            _, im, e = sprites[name]
            cx, cy = (i % COLS) * CELL_W, y + (i // COLS) * CELL_H
            d.rectangle([cx + 3, cy + 3, cx + CELL_W - 3, cy + CELL_H - 3], fill=(226, 236, 246), outline=(180, 196, 214))
            th = im.copy()
            th.thumbnail((CELL_W - 14, THUMB_H - 8), Image.LANCZOS)
            tint_rgba = None
            if e.get("tint") == "paint":
                tint_rgba = looks["paints"][0]["rgba"]
            if tint_rgba:
                th = tint(th, tint_rgba)
            sheet.alpha_composite(th, (cx + (CELL_W - th.width) // 2, cy + 6 + (THUMB_H - th.height) // 2))
            d.text((cx + 6, cy + THUMB_H + 6), name, font=font, fill=(20, 20, 40))
            d.text((cx + 6, cy + THUMB_H + 18), f"{e['rect'][2]}x{e['rect'][3]} ppu {e['ppu']}", font=font, fill=(90, 90, 110))
        y += ((len(names) + COLS - 1) // COLS) * CELL_H + 6
    lu = lineup(sprites, looks)
    full = Image.new("RGBA", (sheet.width, sheet.height + lu.height + 20), BG)
    full.alpha_composite(sheet, (0, 0))
    full.alpha_composite(lu, ((sheet.width - lu.width) // 2, sheet.height + 10))
    full.convert("RGB").save(out, optimize=True)
    print(f"contact sheet: {out} ({full.width}x{full.height}, {os.path.getsize(out) // 1024} KB)")


if __name__ == "__main__":
    main()
