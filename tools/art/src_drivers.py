"""Drivers: TAVIK, MIRRA and BENDO as jointed figures, and the Rasko gang faces.

Each figure is ten part sprites drawn in a standing rest pose facing right,
160 px per metre. Shirt and trouser parts are drawn in near-white and take the
dress tint (three dresses per character, see "dresses" in the index). The face
sprite has the same canvas and pivot as the head and is drawn over it.
Every part's pivot is its joint to the parent part; "joints_m" gives where its
children attach, in metres from the pivot (x to the front, y up).
"""
from kit import OUT, OUT_SOFT, path, rect, circle, ellipse, poly, g, fmt, shade, rgba
from src_cars import gremlin

PPU = 160
TINT_BASE = "#f1f1f4"
TINT_SHADE = "#cfd0d9"

CHARS = {
    "tavik": dict(skin="#f2c29b", hair="#6b3b1f", forearm="skin", title="TAVIK",
                  dresses=[("Red Racer", "#e8413c", "#3f6fd8"), ("Jungle Scout", "#4f9a4a", "#c9a66b"), ("Sunny Day", "#ffc928", "#6b4fb8")]),
    "mirra": dict(skin="#c98d63", hair="#2b1d2e", forearm="shirt", title="MIRRA",
                  dresses=[("Teal Flyer", "#26b5a6", "#f1e6c8"), ("Berry Pop", "#ef5fa7", "#3a3840"), ("Sky Pilot", "#3fa9e8", "#8a5530")]),
    "bendo": dict(skin="#e0a878", hair="#8a8f98", forearm="shirt", title="BENDO",
                  dresses=[("Boss White", "#f4f6f8", "#3a3840"), ("Night Purple", "#7b4fd8", "#2d2b33"), ("Rust Brown", "#b5652b", "#5a4632")]),
}


def tinted(d, shirt, tid, sw=5):
    """Fill a part with the tint base and a lower shade band (or a real colour)."""
    base = shirt or TINT_BASE
    dark = shade(shirt, -.2) if shirt else TINT_SHADE
    clip = f'<clipPath id="{tid}"><path d="{d}"/></clipPath>'
    return (path(d, fill=base, sw=0) + g(path(d, stroke=dark, sw=12, transform="translate(6,0)"), clip_path=f"url(#{tid})")
            + path(d, stroke=OUT, sw=sw)), clip


# part drawers: each returns (svg, defs) in its own canvas
def head(ch, key):
    c = CHARS[key]
    skin, hair = c["skin"], c["hair"]
    s = ""
    if key == "tavik":
        s += circle(48, 50, 30, skin, sw=5)
        s += ellipse(20, 52, 7, 9, skin, sw=4)  # ear (rear side)
        s += path("M16,44 Q18,14 48,14 Q76,14 80,40 L56,36 Q40,40 24,48 Z", fill=hair, sw=5)
        # cap
        s += path("M18,40 Q20,10 50,10 Q76,10 80,34 Z", fill="#e8413c", sw=5)
        s += path("M70,32 Q92,30 96,38 Q86,42 70,40 Z", fill="#c22f2a", sw=4)
        s += circle(48, 12, 4, "#ffffff", sw=3)
    elif key == "mirra":
        s += path("M22,40 Q4,52 10,80 Q14,90 22,86 Q18,70 26,56 Z", fill=hair, sw=5)  # ponytail
        s += circle(50, 50, 29, skin, sw=5)
        s += ellipse(24, 54, 7, 9, skin, sw=4)
        s += path("M20,46 Q20,16 50,16 Q80,16 82,44 Q70,30 52,34 Q36,36 28,52 Z", fill=hair, sw=5)
        s += path("M22,40 Q40,24 62,30", stroke="#ff8fc7", sw=6)  # hair band
        s += circle(26, 44, 6, "#ff8fc7", sw=3)
    else:  # bendo: big, sunglasses, trilby hat and moustache
        s += ellipse(48, 54, 31, 30, skin, sw=5)
        s += ellipse(20, 56, 7, 9, skin, sw=4)
        s += path("M18,58 Q14,84 40,88 Q62,90 76,76 Q60,80 44,74 Q26,70 22,56 Z", fill=c["hair"], sw=4)  # beard
        s += path("M6,34 Q48,26 92,34 Q88,40 48,38 Q10,40 6,34 Z", fill="#3a3840", sw=5)
        s += path("M22,34 Q24,6 50,6 Q74,6 76,34 Z", fill="#3a3840", sw=5)
        s += rect(24, 24, 52, 7, "#e8413c", sw=0)
    return s, ""


def face(key, happy):
    c = CHARS[key]
    s = ""
    ex = 56 if key == "tavik" else 58
    ey = 50 if key != "bendo" else 48
    if key == "bendo":
        s += path("M44,44 L86,44 L84,56 Q74,60 66,54 Q60,60 50,56 Z", fill="#2b1d2e", sw=3)
        s += path("M50,47 L58,47", stroke="#ffffff", sw=3, stroke_opacity=.7)
        if happy:
            s += path("M52,70 Q66,84 82,68 Z", fill="#7a2a3a", sw=4) + path("M56,71 L80,70", stroke="#ffffff", sw=4)
        else:
            s += path("M56,72 Q68,76 80,70", sw=4)
        s += path("M48,66 Q60,58 68,64 Q76,58 88,64 Q80,70 68,68 Q58,72 48,66 Z", fill="#6e6a72", sw=3)  # moustache
    else:
        for dx in (0, 14):
            if happy:
                s += path(f"M{ex - 7 + dx},{ey + 2} Q{ex + dx},{ey - 8} {ex + 7 + dx},{ey + 2}", sw=4)
            else:
                s += ellipse(ex + dx, ey, 5.5, 7.5, "#ffffff", sw=3) + circle(ex + 1.5 + dx, ey + 1, 3.5, OUT, sw=0)
        s += ellipse(ex + 7, ey - 12, 13, 2.2, OUT, sw=0, transform=f"rotate(-6 {ex + 6} {ey - 12})") if key == "tavik" else ""
        s += ellipse(ex + 20, ey + 8, 5, 4, shade(c["skin"], -.12), sw=3)  # nose
        if happy:
            s += path(f"M{ex - 2},{ey + 15} Q{ex + 8},{ey + 30} {ex + 20},{ey + 14} Z", fill="#7a2a3a", sw=4)
            s += path(f"M{ex + 1},{ey + 17} L{ex + 17},{ey + 16}", stroke="#ffffff", sw=4)
        else:
            s += path(f"M{ex},{ey + 19} Q{ex + 8},{ey + 25} {ex + 17},{ey + 18}", sw=4)
        s += circle(ex - 10, ey + 12, 5, "#ff9aa0", sw=0, fill_opacity=.6)
    return s


def build(sheet):
    out = {"drivers": {}}
    for key, c in CHARS.items():
        parts = {}

        def add(part, w, h, body, pivot_px, joints, desc, tint=None, defs=""):
            name = f"{key}_{part}"
            pv = (pivot_px[0] / w, 1 - pivot_px[1] / h)
            jm = {k: [round((x - pivot_px[0]) / PPU, 3), round((pivot_px[1] - y) / PPU, 3)] for k, (x, y) in joints.items()}
            sheet.add(name, "drivers", w, h, body, defs=defs, pivot=pv, ppu=PPU, group="drivers",
                      desc=f"{c['title']} {desc}", tint=tint, joints_m=jm or None)
            parts[part] = dict(sprite=name, tint=tint, joints_m=jm)

        # head + faces (same canvas, pivot at the neck)
        hs, _ = head(None, key)
        add("head", 100, 100, hs, (46, 86), {}, "head (hair and hat; the face sprite goes on top)")
        for mood in ("normal", "happy"):
            sheet.add(f"{key}_face_{mood}", "drivers", 100, 100, face(key, mood == "happy"), pivot=(46 / 100, 1 - 86 / 100), ppu=PPU,
                      group="drivers", desc=f"{c['title']} {mood} face, same canvas and pivot as {key}_head")
        # torso: pivot at the hip joint (bottom centre)
        big = key == "bendo"
        tw = 62 if big else 52
        d = (f"M{10},{90} Q{6},{40} {16},{18} Q{30},{8} {tw - 4},{14} Q{tw + 6},{40} {tw + 2},{90} Z") if big else \
            f"M12,88 Q8,40 16,18 Q30,10 {tw - 4},16 Q{tw + 2},40 {tw},88 Z"
        body, clip = tinted(d, None, f"{key}tc")
        det = path(f"M{tw//2 + 6},20 L{tw//2 + 10},34 L{tw//2 + 16},20", stroke=OUT_SOFT, sw=3)
        if key == "tavik":
            det += circle(tw // 2 + 14, 54, 8, "none", stroke=OUT_SOFT, sw=3)
        elif key == "mirra":
            det += path(f"M{tw//2 + 11},34 L{tw//2 + 11},84", stroke=OUT_SOFT, sw=3)
        else:
            det += path(f"M{tw//2 + 8},20 L{tw//2 + 14},60 L{tw//2 + 20},20", fill="#e8413c", sw=3)  # tie
        add("torso", tw + 14, 96, body + det, ((tw + 14) // 2, 86), {"neck": ((tw + 14) // 2 + 2, 14), "shoulder": ((tw + 14) // 2 + 2, 24)},
            "torso (shirt: takes the dress shirt tint)", tint="shirt", defs=clip)
        # hip (pelvis): pivot at the torso joint
        d = "M8,10 Q30,2 54,10 L56,30 Q30,38 6,30 Z"
        body, clip = tinted(d, None, f"{key}hc")
        add("hip", 62, 40, body + rect(8, 8, 46, 6, "#5a4632", sw=0) + rect(27, 7, 10, 8, "#f6c431", sw=2), (31, 12), {"thigh": (31, 26)},
            "hip / pelvis (trousers: takes the dress trouser tint); the root body of the figure", tint="pants", defs=clip)
        # upper arm, pivot at the shoulder (top)
        d = "M6,8 Q14,0 22,8 L20,50 Q13,56 7,50 Z"
        body, clip = tinted(d, None, f"{key}uac")
        add("upper_arm", 28, 60, body, (14, 8), {"elbow": (14, 48)}, "upper arm (shirt sleeve)", tint="shirt", defs=clip)
        # forearm, pivot at the elbow
        d = "M6,6 Q13,0 20,6 L18,46 Q12,52 8,46 Z"
        if c["forearm"] == "skin":
            body, clip = path(d, fill=c["skin"], sw=5), ""
            tint = None
        else:
            body, clip = tinted(d, None, f"{key}fac")
            body += rect(6, 40, 14, 8, "#ffffff", rx=3, sw=3)
            tint = "shirt"
        add("forearm", 26, 54, body, (13, 6), {"wrist": (13, 44)}, "forearm", tint=tint, defs=clip)
        # hand (glove), pivot at the wrist
        glove = "#f4f6f8" if key != "bendo" else "#3a3840"
        add("hand", 32, 32, circle(16, 16, 11, glove, sw=5) + ellipse(25, 13, 5, 7, glove, sw=4), (12, 6), {},
            "hand in a driving glove")
        # thigh, pivot at the hip
        d = "M6,6 Q16,0 26,6 L24,58 Q15,64 8,58 Z"
        body, clip = tinted(d, None, f"{key}thc")
        add("thigh", 32, 66, body, (16, 6), {"knee": (16, 56)}, "thigh (trousers)", tint="pants", defs=clip)
        # shin, pivot at the knee
        d = "M7,6 Q15,0 23,6 L22,54 Q15,60 8,54 Z"
        body, clip = tinted(d, None, f"{key}shc")
        add("shin", 30, 62, body, (15, 6), {"ankle": (15, 54)}, "shin / lower leg (trousers)", tint="pants", defs=clip)
        # foot (shoe), pivot at the ankle
        shoe = {"tavik": "#e8413c", "mirra": "#26b5a6", "bendo": "#5a4632"}[key]
        add("foot", 50, 28, path("M8,6 L22,6 Q24,12 30,12 Q46,12 46,20 L46,24 L6,24 Z", fill=shoe, sw=5)
            + rect(6, 20, 40, 5, "#ffffff", sw=0), (14, 8), {}, "foot / shoe")
        out["drivers"][key] = dict(name=c["title"], parts=parts, faces=[f"{key}_face_normal", f"{key}_face_happy"],
                                   dresses=[dict(index=i, name=n, shirt=rgba(sh), pants=rgba(pa)) for i, (n, sh, pa) in enumerate(c["dresses"])],
                                   skin=rgba(c["skin"]))
    # the Rasko gang's faces (expression set 3: normal, happy)
    for mood in ("normal", "happy"):
        sheet.add(f"rasko_face_{mood}", "drivers", 120, 120, gremlin(60, 66, 30, bandana=True, mood="grin" if mood == "happy" else "smirk"),
                  pivot=(0.5, 0.5), ppu=PPU, group="drivers", desc=f"Rasko gang leader, {mood} face (expression set of the rival group)")
    out["drivers"]["rasko"] = dict(name="RASKO GANG", faces=["rasko_face_normal", "rasko_face_happy"],
                                   note="drawn into the rival cars; no jointed figure")
    return out


def figure(key, dress=0, scale=1.0, happy=False):
    """Whole standing figure for menu pictures (composed from the part art)."""
    c = CHARS[key]
    _, sh, pa = c["dresses"][dress]
    big = key == "bendo"
    tw = 62 if big else 52
    s = ""
    # legs
    for dx, col in ((-4, shade(pa, -.15)), (6, pa)):
        s += g(path("M6,6 Q16,0 26,6 L24,58 Q15,64 8,58 Z", fill=col, sw=5), transform=f"translate({24 + dx},{150})")
        s += g(path("M7,6 Q15,0 23,6 L22,54 Q15,60 8,54 Z", fill=col, sw=5), transform=f"translate({25 + dx},{200})")
        shoe = {"tavik": "#e8413c", "mirra": "#26b5a6", "bendo": "#5a4632"}[key]
        s += g(path("M8,6 L22,6 Q24,12 30,12 Q46,12 46,20 L46,24 L6,24 Z", fill=shoe, sw=5), transform=f"translate({26 + dx},{248})")
    s += g(path("M8,10 Q30,2 54,10 L56,30 Q30,38 6,30 Z", fill=pa, sw=5) + rect(8, 8, 46, 6, "#5a4632", sw=0), transform="translate(14,134)")
    # rear arm
    s += g(path("M6,8 Q14,0 22,8 L20,50 Q13,56 7,50 Z", fill=shade(sh, -.15), sw=5), transform="translate(28,62)")
    # torso
    d = (f"M10,90 Q6,40 16,18 Q30,8 {tw - 4},14 Q{tw + 6},40 {tw + 2},90 Z") if big else f"M12,88 Q8,40 16,18 Q30,10 {tw - 4},16 Q{tw + 2},40 {tw},88 Z"
    s += g(path(d, fill=sh, sw=5) + (path(f"M{tw//2 + 8},20 L{tw//2 + 14},60 L{tw//2 + 20},20", fill="#e8413c", sw=3) if big else ""),
           transform=f"translate({44 - (tw + 14) // 2},{52})")
    # head
    hs, _ = head(None, key)
    s += g(hs + face(key, happy), transform="translate(-2,-16)")
    # front arm, waving
    fa = c["skin"] if c["forearm"] == "skin" else sh
    glove = "#f4f6f8" if key != "bendo" else "#3a3840"
    s += g(path("M6,8 Q14,0 22,8 L20,50 Q13,56 7,50 Z", fill=sh, sw=5)
           + g(path("M6,6 Q13,0 20,6 L18,46 Q12,52 8,46 Z", fill=fa, sw=5) + g(circle(16, 16, 11, glove, sw=5), transform="translate(-3,36)"),
               transform="translate(0,44) rotate(-120 13 6)"), transform="translate(50,62) rotate(-30 14 8)")
    return g(s, transform=f"scale({scale})")
