#!/usr/bin/python3
"""Checks the committed content outputs hang together; exits 1 on a problem.

    /usr/bin/python3 tools/art/check_assets.py

- atlases: every sprite rect lies on its page, no two rects overlap, every page
  is a power of two no larger than 2048, index.json and the atlas files agree;
- looks: every sprite named by looks.json exists; 52 wheels and 52 paints;
- sounds: every file exists, is 16-bit mono PCM and lasts what the index says;
  every clip of every set exists; the voice sets have the lengths the race
  indexes (mogwitsVoice >= 13 with Hindi from 12, gumbolVoices >= 7 with Hindi
  from 6, twiggaVoices >= 4);
- text: English and Hindi have the same phrase names and the same placeholders.
"""
import json
import os
import re
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
A = os.path.join(ROOT, "assets")
problems = []


def fail(msg):
    problems.append(msg)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def check_art():
    atl = os.path.join(A, "art", "atlases")
    index = json.load(open(os.path.join(atl, "index.json")))
    names = set()
    for atlas, a in index["atlases"].items():
        info = json.load(open(os.path.join(atl, a["json"])))
        sizes = []
        for p in info["pages"]:
            w, h = png_size(os.path.join(atl, p["file"]))
            if [w, h] != p["size"]:
                fail(f"{p['file']}: size {w}x{h} differs from its index")
            if w > 2048 or h > 2048 or w & (w - 1) or h & (h - 1):
                fail(f"{p['file']}: page {w}x{h} is not a power of two up to 2048")
            sizes.append((w, h))
        rects = {}
        for n, e in info["sprites"].items():
            names.add(n)
            if index["sprites"].get(n) != atlas:
                fail(f"{n}: index.json says {index['sprites'].get(n)}, found in {atlas}")
            x, y, w, h = e["rect"]
            pw, ph = sizes[e["page"]]
            if x < 0 or y < 0 or x + w > pw or y + h > ph:
                fail(f"{n}: rect {e['rect']} leaves its {pw}x{ph} page")
            rects.setdefault(e["page"], []).append((x, y, w, h, n))
        for page, rs in rects.items():
            rs.sort()
            for i, (x, y, w, h, n) in enumerate(rs):
                for (x2, y2, w2, h2, n2) in rs[i + 1:]:
                    if x2 >= x + w:
                        break
                    if x < x2 + w2 and x2 < x + w and y < y2 + h2 and y2 < y + h:
                        fail(f"{n} and {n2} overlap on {atlas} page {page}")
    if set(index["sprites"]) != names:
        fail("index.json lists sprites that no atlas holds: " + ", ".join(sorted(set(index["sprites"]) - names)[:5]))
    looks = json.load(open(os.path.join(atl, "looks.json")))

    def need(n, where):
        if n not in names:
            fail(f"{where} names a missing sprite {n}")
    for c in looks["cars"] + looks["rivals"]:
        for k in ("body", "trim", "icon"):
            need(c[k], c["name"])
        for w in c["wheels"]:
            need(w, c["name"])
    for i in range(52):
        need(f"wheel{i}", "wheel list")
    if len(looks["paints"]) < 52:
        fail(f"only {len(looks['paints'])} paints")
    for key, d in looks["drivers"].items():
        for f in d["faces"]:
            need(f, key)
        for p in d.get("parts", {}).values():
            need(p["sprite"], key)
        if "dresses" in d and len(d["dresses"]) != 3:
            fail(f"{key}: {len(d['dresses'])} dresses")
    for t in looks["themes"]:
        for k in ("far", "mid", "near", "ground_fill", "ground_edge"):
            need(t[k], t["name"])
        for k in ("far", "mid", "near"):
            pics = t.get("pictures", {}).get(k, [])
            if len(pics) < 3:
                fail(f"{t['name']}: {len(pics)} {k} layer pictures, 3 wanted")
            for name in pics:
                need(name, t["name"])
    tc = json.load(open(os.path.join(A, "art", "theme_colors.json")))["themeColors"]
    if len(tc) != 24:
        fail(f"{len(tc)} sky colours, 24 wanted")


def check_audio():
    d = json.load(open(os.path.join(A, "audio", "sounds.json")))
    have = {}
    for e in d["sounds"]:
        p = os.path.join(A, "audio", e["file"])
        try:
            with wave.open(p) as w:
                if w.getsampwidth() != 2 or w.getnchannels() != 1:
                    fail(f"{e['file']}: not 16-bit mono")
                dur = w.getnframes() / w.getframerate()
            if abs(dur - e["duration"]) > 0.002:
                fail(f"{e['file']}: lasts {dur:.3f} s, index says {e['duration']}")
        except (OSError, wave.Error) as ex:
            fail(f"{e['file']}: {ex}")
        have[e["name"]] = e
    for s, v in d["sets"].items():
        for c in v["clips"]:
            if c not in have:
                fail(f"set {s} names a missing clip {c}")
    rules = [("mogwitsVoice", 13, 12), ("gumbolVoices", 7, 6), ("twiggaVoices", 4, None)]
    for s, least, hindi_from in rules:
        clips = d["sets"][s]["clips"]
        if len(clips) < least:
            fail(f"{s}: {len(clips)} clips, at least {least} wanted")
        if hindi_from is not None:
            langs = [have[c].get("lang") for c in clips if c in have]
            if any(l != "hi" for l in langs[hindi_from:]) or any(l != "en" for l in langs[:hindi_from]):
                fail(f"{s}: Hindi lines must start at {hindi_from}")


def check_text():
    loc = os.path.join(A, "localization")
    en = json.load(open(os.path.join(loc, "English.json")))
    hi = json.load(open(os.path.join(loc, "Hindi.json")))
    if set(en) != set(hi):
        fail("phrase names differ: " + ", ".join(sorted(set(en) ^ set(hi))[:8]))
    for k in set(en) & set(hi):
        if sorted(re.findall(r"\{\d+\}", en[k])) != sorted(re.findall(r"\{\d+\}", hi[k])):
            fail(f"{k}: placeholders differ")
        if k not in ("LanguageEnglish", "LanguageHindi", "RevivePrice", "Price") and not re.search(r"[\u0900-\u097f]", hi[k]):
            fail(f"{k}: Hindi text has no Devanagari")


def main():
    check_art()
    check_audio()
    check_text()
    for p in problems:
        print("problem:", p)
    print(f"{len(problems)} problems")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
