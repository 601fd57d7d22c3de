#!/usr/bin/python3
"""Writes the vector sources of every Hillvex sprite into assets/art/src/.

Each sprite becomes assets/art/src/<group>/<name>.svg; assets/art/src/sprites.json
lists them with their atlas, pivot, pixels per unit and other notes that the
bake tool copies into the atlas indexes. Run from anywhere:
    /usr/bin/python3 tools/art/make_sources.py [--only GROUP]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SRC = os.path.join(ROOT, "assets", "art", "src")

from kit import Sheet  # noqa: E402
import src_cars  # noqa: E402

MODULES = [("cars", src_cars)]
for _name in ("src_drivers", "src_world", "src_props", "src_hud", "src_ui"):
    try:
        MODULES.append((_name[4:], __import__(_name)))
    except ImportError:
        pass


def main():
    sheet = Sheet()
    extra = {}
    for name, mod in MODULES:
        meta = mod.build(sheet)
        if meta:
            extra.update(meta)
    manifest = []
    keep = set()
    for s in sheet.sprites:
        rel = os.path.join(s["group"] or s["atlas"], s["name"] + ".svg")
        full = os.path.join(SRC, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(s["svg"])
        keep.add(os.path.normpath(full))
        e = {k: v for k, v in s.items() if k != "svg"}
        e["src"] = rel
        manifest.append(e)
    # drop sources of sprites that no longer exist
    for dp, _, files in os.walk(SRC):
        for fn in files:
            p = os.path.normpath(os.path.join(dp, fn))
            if fn.endswith(".svg") and p not in keep:
                os.remove(p)
    with open(os.path.join(SRC, "sprites.json"), "w") as f:
        json.dump({"sprites": manifest, "data": extra}, f, indent=1, ensure_ascii=False)
    print(f"{len(manifest)} sprite sources written to {os.path.relpath(SRC, ROOT)}")


if __name__ == "__main__":
    main()
