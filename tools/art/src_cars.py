"""Cars: 13 hero cars, 4 rival-group cars (with the gang drawn in), 68 wheels,
52 paints and the UI car pictures.

Each car body is two sprites: "<car>_body" is the paintable shell drawn in
near-white so that a paint tint gives its colour; "<car>_trim" holds the parts
that keep their own colour (outline, glass, lights, bumpers, cage) and is drawn
on top of the body. Window openings are holes in the body so that the driver,
drawn behind the body, shows through the glass of the trim.
Canvas 420 x 240 px at 128 px per metre: 3.28 m x 1.88 m, pivot at the centre.
"""
import math
from kit import (OUT, OUT_SOFT, path, rect, circle, ellipse, poly, g, fmt, shade,
                 rgba, smooth_closed, star_pts, Rng)
from shapes import rounded, car_body

W, H, PPU = 420, 240, 128
GLASS = "#bfe8ff"
STEEL = "#59606e"
CHROME = "#d7dde6"
LIGHT = "#ffe46b"
TAIL = "#ff4a3d"
TYRE = "#2e2a33"


def tube(d, w=9, col=STEEL):
    return path(d, stroke=OUT, sw=w + 6) + path(d, stroke=col, sw=w) + path(d, stroke=shade(col, .35), sw=max(2, w // 3), transform="translate(-1,-2)")


def headlight(x, y, r=9):
    return circle(x, y, r, LIGHT, sw=4) + circle(x - r * .3, y - r * .3, r * .35, "#fffbe0", sw=0)


def taillight(x, y, w=10, h=18):
    return rect(x, y, w, h, TAIL, rx=3, sw=4)


def bumper(x, y, w, h=12):
    return rect(x, y, w, h, "#7d8594", rx=5, sw=4) + rect(x + 3, y + 2, w - 6, 3, "#c5ccd6", sw=0)


def exhaust(x, y, dx=-22):
    return rect(min(x, x + dx), y, abs(dx), 9, "#8b929e", rx=4, sw=4)


def glass(d):
    return path(d, fill=GLASS, sw=5, fill_opacity=0.42) + path(d, stroke="#ffffff", sw=3, stroke_opacity=0.0)


def glare(x1, y1, x2, y2):
    return path(f"M{x1},{y1} L{x2},{y2}", stroke="#ffffff", sw=5, stroke_opacity=0.75)


# ---------------------------------------------------------------- gremlins
FUR = "#8f6bd0"
FUR2 = "#b596ec"


def gremlin(cx, cy, r=24, bandana=False, mood="grin", flip=False, fur=FUR):
    """A Rasko gang member's head and shoulders (drawn into rival cars)."""
    s = ""
    sx = -1 if flip else 1
    # ears
    for side in (-1, 1):
        ex = cx + side * r * 0.85
        s += poly([(ex, cy - r * .2), (ex + side * r * 1.05, cy - r * 1.05), (ex + side * r * .15, cy - r * .75)], fur, sw=4)
        s += poly([(ex + side * r * .1, cy - r * .35), (ex + side * r * .8, cy - r * .9), (ex + side * r * .2, cy - r * .7)], "#f3a7c8", sw=0)
    s += ellipse(cx, cy + r * .9, r * 1.05, r * .55, shade(fur, -.2), sw=4)  # shoulders
    s += circle(cx, cy, r, fur, sw=4)
    s += ellipse(cx, cy + r * .25, r * .7, r * .5, FUR2, sw=0)
    # tuft
    s += path(f"M{fmt(cx - r*.2)},{fmt(cy - r*.9)} Q{fmt(cx)},{fmt(cy - r*1.6)} {fmt(cx + r*.35)},{fmt(cy - r*1.2)}", fill=fur, sw=4)
    ex = cx + sx * r * .18
    for side in (-1, 1):
        px = ex + side * r * .38
        s += ellipse(px, cy - r * .15, r * .26, r * .3, "#fffbe6", sw=3)
        s += circle(px + sx * r * .06, cy - r * .12, r * .13, "#2b1d2e", sw=0)
        s += circle(px + sx * r * .1, cy - r * .18, r * .05, "#ffffff", sw=0)
    if mood == "grin":
        s += path(f"M{fmt(ex - r*.45)},{fmt(cy + r*.25)} Q{fmt(ex)},{fmt(cy + r*.75)} {fmt(ex + r*.45)},{fmt(cy + r*.25)} Z", fill="#5a1e3a", sw=3)
        s += poly([(ex - r * .3, cy + r * .3), (ex - r * .2, cy + r * .45), (ex - r * .1, cy + r * .32)], "#ffffff", sw=0)
        s += poly([(ex + r * .1, cy + r * .32), (ex + r * .2, cy + r * .45), (ex + r * .3, cy + r * .3)], "#ffffff", sw=0)
    else:
        s += path(f"M{fmt(ex - r*.3)},{fmt(cy + r*.45)} Q{fmt(ex)},{fmt(cy + r*.25)} {fmt(ex + r*.3)},{fmt(cy + r*.45)}", sw=3)
    s += ellipse(ex, cy + r * .12, r * .12, r * .08, "#4a2a4a", sw=0)
    if bandana:
        s += path(f"M{fmt(cx - r*.98)},{fmt(cy - r*.35)} Q{fmt(cx)},{fmt(cy - r*1.05)} {fmt(cx + r*.98)},{fmt(cy - r*.35)} "
                  f"L{fmt(cx + r*.9)},{fmt(cy - r*.55)} Q{fmt(cx)},{fmt(cy - r*1.25)} {fmt(cx - r*.9)},{fmt(cy - r*.55)} Z", fill="#e23b3b", sw=3)
        s += poly([(cx - sx * r * .9, cy - r * .5), (cx - sx * r * 1.5, cy - r * .2), (cx - sx * r * 1.3, cy - r * .75)], "#e23b3b", sw=3)
    return s


# ---------------------------------------------------------------- hero cars
def car_defs():
    C = []
    # 0 Jeep: open-top starter 4x4 with roll bar and spare tyre
    C.append(dict(
        name="Jeep", desc="open-top 4x4 with roll bar, the starter car",
        top=[(40, 192, 0), (38, 112, 12), (150, 110, 6), (160, 126, 6), (238, 126, 6), (252, 112, 8), (386, 118, 14), (394, 192, 8)],
        bottom=192, arches=[(105, 172, 62), (320, 172, 62)], wheels=[(105, 172, 52), (320, 172, 52)], seat=(190, 150),
        windows=[],
        trim=lambda: (circle(26, 148, 28, TYRE, sw=5) + circle(26, 148, 13, "#9aa3b0", sw=4)
                      + tube("M74,112 L86,44 L146,44 L156,112", 10)
                      + glass("M226,46 L250,112 L262,112 L238,44 Z") + tube("M232,42 L256,112", 7)
                      + path("M164,130 L236,130", stroke=OUT_SOFT, sw=4) + path("M200,132 L200,186", stroke=OUT_SOFT, sw=4)
                      + rect(282, 126, 54, 8, OUT_SOFT, rx=4, sw=0)
                      + headlight(380, 136) + taillight(40, 126) + bumper(372, 178, 34) + bumper(28, 178, 30) + exhaust(46, 186))))
    # 1 Buggy: low tub, tube cage, rear engine
    C.append(dict(
        name="Buggy", desc="dune buggy: low tub, tube cage and rear engine",
        top=[(52, 184, 0), (48, 142, 16), (124, 134, 8), (150, 152, 8), (250, 152, 8), (298, 138, 10), (380, 152, 20), (392, 184, 8)],
        bottom=184, arches=[(100, 168, 68), (330, 176, 56)], wheels=[(100, 168, 58), (330, 176, 48)], seat=(196, 160),
        windows=[],
        trim=lambda: (rect(20, 118, 50, 40, "#7d8594", rx=8, sw=5) + rect(26, 124, 38, 8, "#c5ccd6", rx=3, sw=0)
                      + tube("M16,122 Q4,104 14,90", 7, "#9aa3b0")
                      + tube("M70,140 L118,42 L214,40 L296,140", 9, "#ff7a1a") + tube("M118,42 L150,150", 8, "#ff7a1a")
                      + glass("M236,60 L280,132 L292,132 L250,56 Z")
                      + headlight(384, 160, 8) + rect(360, 112, 26, 18, "#3a3840", rx=5, sw=4) + circle(380, 121, 6, LIGHT, sw=3)
                      + path("M160,158 L240,158", stroke=OUT_SOFT, sw=4))))
    # 2 Pickup: cab and bed
    C.append(dict(
        name="Pickup", desc="pickup truck with cab and open bed",
        top=[(28, 190, 0), (26, 116, 8), (176, 116, 4), (184, 60, 14), (266, 56, 16), (302, 112, 10), (392, 120, 16), (398, 190, 8)],
        bottom=190, arches=[(100, 172, 64), (322, 172, 64)], wheels=[(100, 172, 54), (322, 172, 54)], seat=(230, 150),
        windows=["M196,70 L258,68 L284,112 L196,112 Z"],
        trim=lambda: (glass("M196,70 L258,68 L284,112 L196,112 Z") + glare(214, 100, 236, 76)
                      + path("M30,126 L172,126", stroke=OUT_SOFT, sw=4) + path("M60,118 L60,100 L150,100 L150,118", stroke=STEEL, sw=6)
                      + path("M188,118 L188,186", stroke=OUT_SOFT, sw=4) + rect(200, 124, 22, 7, OUT_SOFT, rx=3, sw=0)
                      + headlight(386, 134) + taillight(24, 124) + bumper(378, 176, 30) + bumper(16, 176, 28) + exhaust(40, 188))))
    # 3 Hot rod: long hood, blower, big rear wheels
    C.append(dict(
        name="Hot Rod", desc="hot rod: long hood with chrome blower, big rear wheels",
        top=[(40, 178, 0), (36, 130, 24), (90, 118, 10), (150, 118, 6), (160, 138, 6), (210, 138, 6), (220, 124, 6), (392, 130, 20), (400, 178, 8)],
        bottom=178, arches=[(110, 166, 72), (336, 180, 54)], wheels=[(110, 166, 62), (336, 180, 44)], seat=(186, 150),
        windows=[],
        trim=lambda: (rect(262, 92, 58, 34, CHROME, rx=8, sw=5) + rect(270, 76, 42, 18, "#9aa3b0", rx=5, sw=4)
                      + "".join(rect(274 + i * 11, 64, 7, 14, "#3a3840", rx=2, sw=3) for i in range(3))
                      + path("M236,150 Q300,128 376,146 Q320,156 260,170 Z", fill="#ffb020", sw=4)
                      + path("M250,154 Q300,140 350,150 Q310,156 270,164 Z", fill="#ff5a1f", sw=0)
                      + glass("M212,78 L222,124 L232,124 L226,76 Z")
                      + tube("M180,176 Q150,196 60,192", 7, CHROME) + headlight(392, 142, 8) + taillight(34, 134, 9, 16))))
    # 4 Monster truck: lifted body
    C.append(dict(
        name="Monster", desc="monster truck: lifted cab on huge wheels",
        top=[(30, 138, 0), (28, 84, 8), (170, 84, 6), (182, 36, 12), (262, 32, 14), (296, 82, 10), (392, 90, 16), (396, 138, 8)],
        bottom=138, arches=[(100, 168, 80), (320, 168, 80)], wheels=[(100, 168, 66), (320, 168, 66)], seat=(228, 112),
        windows=["M192,46 L256,44 L282,82 L192,82 Z"],
        trim=lambda: ("".join(path(f"M{x},{126} L{x + 8},{150}", stroke="#ffd400", sw=8) for x in (146, 160, 260, 274))
                      + glass("M192,46 L256,44 L282,82 L192,82 Z") + glare(208, 74, 226, 52)
                      + "".join(circle(200 + i * 22, 24, 7, LIGHT, sw=3) for i in range(3)) + rect(192, 26, 66, 6, "#3a3840", rx=3, sw=3)
                      + rect(40, 100, 120, 8, OUT_SOFT, rx=4, sw=0) + headlight(388, 104) + taillight(26, 96)
                      + bumper(382, 128, 26) + bumper(18, 128, 26))))
    # 5 Rally hatch: roof spoiler, big glass
    C.append(dict(
        name="Rally", desc="rally hatchback with roof spoiler and roof scoop",
        top=[(40, 194, 0), (38, 120, 16), (64, 74, 14), (230, 64, 16), (290, 112, 10), (388, 124, 18), (394, 194, 8)],
        bottom=194, arches=[(110, 174, 58), (318, 174, 58)], wheels=[(110, 174, 48), (318, 174, 48)], seat=(178, 150),
        windows=["M84,84 L224,74 L270,114 L80,118 Z"],
        trim=lambda: (glass("M84,84 L224,74 L270,114 L80,118 Z") + rect(150, 76, 10, 42, OUT, sw=0) + glare(180, 108, 200, 82)
                      + rect(40, 58, 56, 10, "#3a3840", rx=4, sw=4) + rect(58, 66, 8, 12, "#3a3840", sw=3)
                      + rect(160, 52, 40, 14, "#3a3840", rx=6, sw=4)
                      + circle(210, 150, 22, "#ffffff", sw=4) + poly(star_pts(210, 150, 15, 7), "#1e64c8", sw=0)
                      + headlight(384, 138) + rect(300, 138, 60, 6, OUT_SOFT, rx=3, sw=0) + taillight(36, 130)
                      + bumper(380, 182, 24) + bumper(26, 182, 24) + exhaust(44, 192))))
    # 6 Tractor: big rear wheel, canopy, stack
    C.append(dict(
        name="Tractor", desc="farm tractor: big rear wheel, canopy and smoke stack",
        top=[(46, 150, 0), (44, 112, 10), (170, 110, 6), (176, 92, 6), (376, 100, 14), (392, 176, 10)],
        bottom=176, arches=[(110, 160, 84), (330, 196, 52)], wheels=[(110, 160, 72), (330, 196, 40)], seat=(150, 118),
        windows=[],
        trim=lambda: (tube("M58,112 L66,22", 7, "#3a3840") + tube("M196,94 L190,22", 7, "#3a3840")
                      + rect(40, 8, 180, 18, "#f2e6c8", rx=8, sw=5) + rect(44, 22, 172, 6, "#d9c9a0", sw=0)
                      + tube("M306,98 L306,38", 9, "#3a3840") + rect(296, 28, 20, 12, "#59606e", rx=3, sw=4)
                      + "".join(path(f"M{x},106 L{x},160", stroke=OUT_SOFT, sw=4) for x in (350, 362, 374))
                      + headlight(386, 120) + rect(120, 100, 60, 14, "#3a3840", rx=5, sw=4)
                      + path("M200,116 L330,118", stroke=OUT_SOFT, sw=4))))
    # 7 Ice-cream van: tall box with a cone on the roof
    C.append(dict(
        name="Ice Cream", desc="ice-cream van: tall box, striped awning, cone on the roof",
        top=[(20, 196, 0), (18, 44, 16), (300, 40, 18), (356, 112, 12), (396, 124, 14), (400, 196, 8)],
        bottom=196, arches=[(104, 176, 56), (320, 176, 56)], wheels=[(104, 176, 46), (320, 176, 46)], seat=(290, 150),
        windows=["M272,56 L300,56 L340,112 L272,114 Z"],
        trim=lambda: (glass("M272,56 L300,56 L340,112 L272,114 Z") + glare(286, 104, 300, 70)
                      + rect(48, 66, 190, 60, "#3a3840", rx=6, sw=5) + rect(56, 74, 174, 44, "#ffe9b8", rx=4, sw=0)
                      + "".join(poly([(44 + i * 28, 58), (72 + i * 28, 58), (72 + i * 28, 70), (58 + i * 28, 80), (44 + i * 28, 70)],
                                     "#ff6fa8" if i % 2 == 0 else "#ffffff", sw=3) for i in range(7))
                      + poly([(128, 36), (160, 36), (144, 4)], "#e6a45a", sw=4)
                      + circle(144, 0, 0.1, "none", sw=0)
                      + path("M124,38 Q120,14 144,12 Q168,14 164,38 Z", fill="#ff9ccc", sw=4)
                      + rect(40, 136, 220, 6, OUT_SOFT, rx=3, sw=0)
                      + headlight(392, 140) + taillight(16, 140) + bumper(386, 182, 22) + bumper(10, 182, 22))))
    # 8 Sports coupe: low wedge with rear wing
    C.append(dict(
        name="Coupe", desc="sports coupe: low wedge with rear wing and side vents",
        top=[(30, 186, 0), (30, 140, 14), (80, 126, 10), (160, 96, 22), (240, 92, 22), (300, 126, 10), (398, 148, 14), (402, 186, 8)],
        bottom=186, arches=[(108, 180, 56), (322, 180, 56)], wheels=[(108, 180, 46), (322, 180, 46)], seat=(200, 156),
        windows=["M170,104 L236,100 L282,128 L146,132 Z"],
        trim=lambda: (glass("M170,104 L236,100 L282,128 L146,132 Z") + glare(196, 124, 214, 106)
                      + tube("M48,132 L56,102", 6, "#3a3840") + tube("M86,126 L90,102", 6, "#3a3840")
                      + rect(20, 90, 90, 14, "#3a3840", rx=5, sw=4)
                      + "".join(path(f"M{x},150 L{x + 12},150", stroke=OUT, sw=5) for x in (200, 220, 240))
                      + path("M160,164 L290,164", stroke=OUT_SOFT, sw=4)
                      + headlight(390, 156, 7) + taillight(26, 144, 8, 12) + exhaust(40, 180, -18))))
    # 9 Moon rover: deck with dish and solar panel
    C.append(dict(
        name="Rover", desc="moon rover: open deck, dish antenna and solar panel",
        top=[(34, 170, 0), (34, 132, 10), (150, 132, 4), (152, 150, 4), (258, 150, 4), (262, 110, 10), (380, 112, 12), (388, 170, 8)],
        bottom=170, arches=[(96, 172, 64), (324, 172, 64)], wheels=[(96, 172, 54), (324, 172, 54)], seat=(200, 160),
        windows=[],
        trim=lambda: (tube("M64,132 L64,64", 6, CHROME) + ellipse(64, 52, 34, 14, "#e8ecf0", sw=5, transform="rotate(-25 64 52)")
                      + circle(64, 52, 5, "#f26b1d", sw=3) + tube("M364,112 L376,46", 4, CHROME) + circle(378, 42, 7, "#f26b1d", sw=4)
                      + rect(270, 78, 80, 26, "#2b4aa0", rx=3, sw=5) + "".join(path(f"M{x},80 L{x},102", stroke="#7fa6ff", sw=3) for x in (290, 310, 330))
                      + tube("M306,104 L306,110", 4) + tube("M150,132 L150,96 L258,96 L258,110", 6, CHROME)
                      + headlight(382, 130, 8) + rect(40, 140, 100, 6, OUT_SOFT, rx=3, sw=0))))
    # 10 Bulldozer: cab, blade, warning light
    C.append(dict(
        name="Dozer", desc="bulldozer: boxy cab, front blade, warning light",
        top=[(40, 192, 0), (40, 124, 8), (150, 122, 6), (156, 52, 8), (250, 52, 8), (256, 120, 6), (340, 124, 8), (346, 192, 6)],
        bottom=192, arches=[(110, 174, 66), (300, 174, 66)], wheels=[(110, 174, 56), (300, 174, 56)], seat=(204, 150),
        windows=["M166,62 L240,62 L244,118 L166,118 Z"],
        trim=lambda: (glass("M166,62 L240,62 L244,118 L166,118 Z") + glare(184, 108, 204, 72)
                      + tube("M320,140 L376,150", 8, "#59606e")
                      + path("M372,96 Q414,150 384,214 L400,214 Q430,150 388,94 Z", fill="#c7cdd6", sw=5)
                      + rect(198, 36, 16, 16, "#ff8a00", rx=5, sw=4) + tube("M80,124 L80,84", 8, "#3a3840") + rect(72, 74, 16, 10, "#59606e", rx=2, sw=3)
                      + "".join(rect(40 + i * 30, 130, 18, 10, "#2b1d2e", rx=2, sw=0) for i in range(3))
                      + headlight(338, 134, 7) + taillight(36, 130))))
    # 11 Racer: open-wheel racing car with wings
    C.append(dict(
        name="Racer", desc="open-wheel racer: long nose, front and rear wings",
        top=[(40, 186, 0), (40, 150, 10), (140, 140, 8), (176, 120, 14), (230, 122, 10), (260, 148, 8), (404, 168, 12), (406, 186, 6)],
        bottom=186, arches=[(96, 180, 60), (330, 186, 54)], wheels=[(96, 180, 50), (330, 186, 44)], seat=(196, 160),
        windows=[],
        trim=lambda: (tube("M54,150 L60,96", 7, "#3a3840") + rect(8, 80, 96, 18, "#3a3840", rx=5, sw=5) + rect(8, 72, 10, 34, "#3a3840", rx=3, sw=4)
                      + rect(366, 190, 54, 10, "#3a3840", rx=4, sw=4) + path("M176,120 Q196,94 224,118", fill="#3a3840", sw=5)
                      + circle(300, 160, 16, "#ffffff", sw=4) + poly(star_pts(300, 160, 11, 5), "#e3121b", sw=0)
                      + path("M262,150 L400,170", stroke="#ffffff", sw=5, stroke_opacity=.6))))
    # 12 Rocket car: main body plus the jet pod ("car12_body_extra")
    C.append(dict(
        name="Rocket", desc="rocket car: sleek body plus a separate jet pod (body extra)",
        top=[(90, 182, 0), (86, 140, 14), (150, 128, 10), (190, 112, 16), (250, 116, 12), (290, 138, 10), (400, 158, 20), (404, 182, 6)],
        bottom=182, arches=[(124, 180, 54), (330, 180, 54)], wheels=[(124, 180, 44), (330, 180, 44)], seat=(214, 156),
        windows=[],
        trim=lambda: (glass("M196,114 Q226,92 256,118 Z") + path("M150,150 L380,162", stroke="#ffffff", sw=5, stroke_opacity=.6)
                      + headlight(394, 166, 7) + poly([(300, 140), (340, 146), (300, 150)], "#3a3840", sw=0))))
    return C


def rival_defs():
    R = []
    R.append(dict(
        name="Junk Kart", desc="junk kart of crates, two gang members aboard",
        top=[(40, 186, 0), (40, 124, 8), (150, 124, 6), (156, 140, 6), (300, 140, 6), (306, 120, 6), (384, 126, 8), (388, 186, 6)],
        bottom=186, arches=[(104, 176, 58), (320, 180, 52)], wheels=[(104, 176, 48), (320, 180, 42)],
        gang=[(200, 108, 26, True), (118, 100, 22, False)],
        trim=lambda: ("".join(path(f"M{x},128 L{x},182", stroke=OUT_SOFT, sw=4) for x in (80, 120, 330, 360))
                      + path("M44,154 L148,154 M310,150 L384,150", stroke=OUT_SOFT, sw=4)
                      + tube("M250,140 L280,104", 6, "#59606e") + ellipse(282, 100, 16, 6, "#3a3840", sw=4, transform="rotate(-50 282 100)")
                      + headlight(380, 138, 7) + tube("M36,150 Q20,130 28,110", 6, "#9aa3b0"))))
    R.append(dict(
        name="Bathtub", desc="clawfoot bathtub racer with a rubber duck, three gang members",
        top=[(60, 170, 0), (36, 108, 20), (60, 104, 6), (360, 104, 6), (384, 108, 20), (360, 170, 30)],
        bottom=170, arches=[(110, 184, 46), (312, 184, 46)], wheels=[(110, 184, 40), (312, 184, 40)],
        gang=[(120, 84, 22, False), (210, 80, 26, True), (296, 86, 22, False)],
        trim=lambda: (rect(30, 96, 360, 16, "#ffffff", rx=8, sw=5)
                      + tube("M372,100 L372,60 Q372,44 356,44 L340,44", 7, CHROME) + rect(332, 40, 12, 16, CHROME, rx=3, sw=4)
                      + ellipse(392, 86, 16, 12, "#ffd21f", sw=4) + circle(400, 70, 10, "#ffd21f", sw=4) + poly([(408, 70), (420, 73), (408, 77)], "#ff8a00", sw=3)
                      + circle(402, 67, 2.5, OUT, sw=0)
                      + "".join(path(f"M{x},168 Q{x - 6},184 {x + 6},188", stroke=OUT, sw=6) for x in (74, 340)))))
    R.append(dict(
        name="Trolley", desc="shopping-trolley hot rod, two gang members in the basket",
        top=[(60, 176, 0), (40, 70, 6), (340, 70, 6), (330, 176, 6)],
        bottom=176, arches=[(100, 186, 40), (300, 186, 40)], wheels=[(100, 186, 34), (300, 186, 34)],
        gang=[(150, 70, 26, True), (250, 76, 24, False)],
        hollow=True,
        trim=lambda: ("".join(path(f"M{40 + i * 30 + (i * 30) * 0.0},{72} L{60 + i * 27},{174}", stroke=OUT_SOFT, sw=4) for i in range(11))
                      + "".join(path(f"M{44 + j * 4},{96 + j * 26} L{338 - j * 2},{96 + j * 26}", stroke=OUT_SOFT, sw=4) for j in range(3))
                      + tube("M40,70 L20,40 L0,40", 8, CHROME) + rect(356, 120, 50, 30, "#59606e", rx=6, sw=5)
                      + tube("M406,130 Q418,112 410,96", 6, "#9aa3b0") + headlight(396, 134, 6))))
    R.append(dict(
        name="Gang Bus", desc="rickety old bus, gang members in every window",
        top=[(14, 196, 0), (12, 52, 16), (24, 36, 12), (330, 36, 14), (360, 60, 10), (396, 118, 14), (402, 196, 8)],
        bottom=196, arches=[(96, 178, 56), (324, 178, 56)], wheels=[(96, 178, 46), (324, 178, 46)],
        gang=[(64, 82, 18, False), (140, 82, 18, False), (216, 82, 18, False), (300, 86, 20, True)],
        windows=["M34,54 L98,54 L98,110 L34,110 Z", "M110,54 L174,54 L174,110 L110,110 Z", "M186,54 L250,54 L250,110 L186,110 Z", "M262,54 L334,54 L374,112 L262,112 Z"],
        trim=lambda: ("".join(glass(d) for d in ["M34,54 L98,54 L98,110 L34,110 Z", "M110,54 L174,54 L174,110 L110,110 Z",
                                                 "M186,54 L250,54 L250,110 L186,110 Z", "M262,54 L334,54 L374,112 L262,112 Z"])
                      + rect(20, 128, 370, 8, OUT_SOFT, rx=4, sw=0) + rect(40, 20, 250, 18, "#59606e", rx=4, sw=4)
                      + "".join(rect(60 + i * 60, 12, 30, 10, ["#c98a4a", "#5aa0d8", "#e35d5d", "#7bc46a"][i], rx=3, sw=3) for i in range(4))
                      + headlight(392, 140) + taillight(8, 140) + bumper(384, 182, 24) + bumper(4, 182, 22) + exhaust(20, 194))))
    return R


def body_path(c):
    return car_body(c["top"], c["bottom"], c["arches"])


def paint_layer(c, defs_id):
    d = body_path(c)
    holes = " ".join(c.get("windows", []))
    ys = [p[1] for p in c["top"]]
    top_y, bot = min(ys), c["bottom"]
    clip = f'<clipPath id="{defs_id}"><path d="{d}"/></clipPath>'
    body = path(d + " " + holes, fill="#f1f1f4", sw=0, fill_rule="evenodd")
    sh = rect(0, bot - (bot - top_y) * 0.32, W, H, "#cfd0d9", sw=0)
    hl = path(d, stroke="#ffffff", sw=14, transform="translate(0,7)")
    inner = g(sh + hl, clip_path=f"url(#{defs_id})")
    if holes:
        inner = g(inner, mask=f"url(#{defs_id}m)")
        clip += (f'<mask id="{defs_id}m"><rect width="{W}" height="{H}" fill="#fff"/>'
                 f'<path d="{holes}" fill="#000"/></mask>')
    return body + inner, clip


def trim_layer(c, with_gang=True):
    d = body_path(c)
    s = c["trim"]()
    s += path(d, stroke=OUT, sw=6)
    if with_gang and "gang" in c:
        pass
    return s


def gang_layer(c):
    s = ""
    for (x, y, r, band) in c.get("gang", []):
        s += gremlin(x, y, r, bandana=band)
    return s


# ---------------------------------------------------------------- wheels
RIM_COLS = ["#d7dde6", "#f6c431", "#e8413c", "#3a3840", "#3fa9e8", "#8cc63f", "#ff8a00", "#ffffff",
            "#b08cff", "#ff6fa8", "#26b5a6", "#c9a05a", "#6f7f8f"]
RIMS = ["spokes5", "dish", "star", "steel", "split", "turbine", "mag", "wire", "truck", "rally", "beadlock", "racing", "classic"]
TREADS = ["knobby", "chunky", "slick", "offroad", "knobby", "monster", "slick", "smooth", "slick", "moon", "chunky", "slick", "slick"]


def tyre(cx, cy, r, tread):
    s = circle(cx, cy, r, TYRE, sw=4)
    if tread in ("knobby", "chunky", "monster", "offroad", "moon"):
        n = {"knobby": 16, "chunky": 12, "monster": 10, "offroad": 18, "moon": 20}[tread]
        dep = {"knobby": 5, "chunky": 7, "monster": 9, "offroad": 5, "moon": 3}[tread]
        for i in range(n):
            a = 2 * math.pi * i / n
            a1, a2 = a - math.pi / n * .55, a + math.pi / n * .55
            ro = r + dep
            pts = [(cx + r * .97 * math.cos(a1), cy + r * .97 * math.sin(a1)), (cx + ro * math.cos(a1 + .04), cy + ro * math.sin(a1 + .04)),
                   (cx + ro * math.cos(a2 - .04), cy + ro * math.sin(a2 - .04)), (cx + r * .97 * math.cos(a2), cy + r * .97 * math.sin(a2))]
            s += poly(pts, TYRE, sw=3)
        s += circle(cx, cy, r - 1, TYRE, sw=0)
    s += circle(cx, cy, r * .86, "#3d3843", sw=0)
    s += path(f"M{fmt(cx - r*.62)},{fmt(cy - r*.5)} A{fmt(r*.8)},{fmt(r*.8)} 0 0 1 {fmt(cx + r*.3)},{fmt(cy - r*.76)}", stroke="#5a5462", sw=4)
    return s


def rim(cx, cy, r, kind, col):
    dark = shade(col, -.35)
    lite = shade(col, .45)
    s = circle(cx, cy, r, col, sw=4)
    if kind == "spokes5" or kind == "mag":
        n = 5 if kind == "spokes5" else 6
        s += circle(cx, cy, r * .78, dark, sw=0)
        for i in range(n):
            a = 2 * math.pi * i / n - math.pi / 2
            w = .36 if kind == "spokes5" else .26
            pts = [(cx + r * .2 * math.cos(a - .9), cy + r * .2 * math.sin(a - .9)), (cx + r * .8 * math.cos(a - w / 2), cy + r * .8 * math.sin(a - w / 2)),
                   (cx + r * .8 * math.cos(a + w / 2), cy + r * .8 * math.sin(a + w / 2)), (cx + r * .2 * math.cos(a + .9), cy + r * .2 * math.sin(a + .9))]
            s += poly(pts, col, sw=3)
    elif kind == "dish":
        s += circle(cx, cy, r * .72, lite, sw=3)
        for i in range(8):
            a = 2 * math.pi * i / 8
            s += circle(cx + r * .5 * math.cos(a), cy + r * .5 * math.sin(a), r * .08, dark, sw=0)
    elif kind == "star":
        s += circle(cx, cy, r * .8, dark, sw=0)
        s += poly(star_pts(cx, cy, r * .8, r * .35), col, sw=3)
    elif kind == "steel":
        s += circle(cx, cy, r * .7, shade(col, -.15), sw=3)
        for i in range(6):
            a = 2 * math.pi * i / 6
            s += ellipse(cx + r * .48 * math.cos(a), cy + r * .48 * math.sin(a), r * .13, r * .1, dark, sw=0,
                         transform=f"rotate({fmt(math.degrees(a))} {fmt(cx + r*.48*math.cos(a))} {fmt(cy + r*.48*math.sin(a))})")
    elif kind == "split":
        s += circle(cx, cy, r * .8, dark, sw=0)
        for i in range(5):
            a = 2 * math.pi * i / 5
            for off in (-.16, .16):
                s += path(f"M{fmt(cx + r*.2*math.cos(a))},{fmt(cy + r*.2*math.sin(a))} L{fmt(cx + r*.8*math.cos(a+off))},{fmt(cy + r*.8*math.sin(a+off))}", stroke=col, sw=6)
    elif kind == "turbine":
        s += circle(cx, cy, r * .82, dark, sw=0)
        for i in range(10):
            a = 2 * math.pi * i / 10
            s += path(f"M{fmt(cx + r*.22*math.cos(a))},{fmt(cy + r*.22*math.sin(a))} Q{fmt(cx + r*.6*math.cos(a+.5))},{fmt(cy + r*.6*math.sin(a+.5))} {fmt(cx + r*.8*math.cos(a+.25))},{fmt(cy + r*.8*math.sin(a+.25))}", stroke=col, sw=5)
    elif kind == "wire":
        s += circle(cx, cy, r * .84, lite, sw=0)
        for i in range(16):
            a = 2 * math.pi * i / 16
            s += path(f"M{fmt(cx + r*.15*math.cos(a))},{fmt(cy + r*.15*math.sin(a))} L{fmt(cx + r*.84*math.cos(a+.35))},{fmt(cy + r*.84*math.sin(a+.35))}", stroke=dark, sw=2)
        s += circle(cx, cy, r * .84, "none", stroke=dark, sw=3)
    elif kind == "truck":
        s += circle(cx, cy, r * .75, shade(col, -.2), sw=3)
        s += circle(cx, cy, r * .45, lite, sw=3)
        for i in range(8):
            a = 2 * math.pi * i / 8
            s += circle(cx + r * .6 * math.cos(a), cy + r * .6 * math.sin(a), r * .06, OUT, sw=0)
    elif kind == "rally":
        s += circle(cx, cy, r * .8, "#ffffff", sw=0)
        for i in range(4):
            a = 2 * math.pi * i / 4 + math.pi / 4
            s += ellipse(cx + r * .46 * math.cos(a), cy + r * .46 * math.sin(a), r * .2, r * .2, dark, sw=0)
    elif kind == "beadlock":
        s += circle(cx, cy, r * .86, dark, sw=0)
        s += circle(cx, cy, r * .7, col, sw=3)
        for i in range(12):
            a = 2 * math.pi * i / 12
            s += circle(cx + r * .78 * math.cos(a), cy + r * .78 * math.sin(a), r * .05, lite, sw=0)
    elif kind == "racing":
        s += circle(cx, cy, r * .84, dark, sw=0)
        for i in range(7):
            a = 2 * math.pi * i / 7
            s += path(f"M{fmt(cx)},{fmt(cy)} L{fmt(cx + r*.84*math.cos(a))},{fmt(cy + r*.84*math.sin(a))}", stroke=col, sw=7)
    elif kind == "classic":
        s += circle(cx, cy, r * .78, "#ffffff", sw=3)
        s += circle(cx, cy, r * .5, col, sw=3)
    s += circle(cx, cy, r * .26, lite, sw=3)
    s += circle(cx, cy, r * .1, OUT, sw=0)
    return s


def wheel_svg(tread, kind, col, rim_frac=0.55):
    # 136 px canvas, tyre radius 58 (+ tread) so the rolling radius is ~0.5 m at 128 ppu
    cx = cy = 68
    r = 58 if tread not in ("monster", "chunky") else 56
    return tyre(cx, cy, r, tread) + rim(cx, cy, r * rim_frac, kind, col)


# ---------------------------------------------------------------- paints
PAINTS = [
    ("Cherry Red", "#e8413c"), ("Lime", "#8cc63f"), ("Sky Blue", "#3fa9e8"), ("Sunflower", "#f7c531"),
    ("Tangerine", "#f28a28"), ("Teal", "#26b5a6"), ("Bubblegum", "#ef5fa7"), ("Sand", "#e0c48a"),
    ("Royal Blue", "#3f6fd8"), ("Crimson", "#c9283e"), ("Forest", "#3f9a4a"), ("Cream", "#f1e6c8"),
    ("Midnight", "#3a3840"), ("Flame", "#ff7a1a"), ("Grape", "#8e52c9"), ("Mint", "#7fe0c0"),
    ("Monster Green", "#5cc23a"), ("Taxi Yellow", "#ffd400"), ("Violet", "#7b4fd8"), ("Ruby", "#d8243a"),
    ("Snow", "#f4f6f8"), ("Rally Blue", "#1e64c8"), ("Gold", "#d8a42a"), ("Racing Red", "#e02828"),
    ("Field Green", "#3a9a3c"), ("Barn Red", "#d13b2f"), ("Denim", "#2f7fc9"), ("Pumpkin", "#f08a24"),
    ("Candy Pink", "#ff8fc7"), ("Baby Blue", "#8fd1ff"), ("Lemon", "#fff07a"), ("Lilac", "#c8a2ff"),
    ("Silver", "#b9c2cc"), ("Electric Blue", "#2aa3ff"), ("Hot Pink", "#ff3d8b"), ("Onyx", "#2d2b33"),
    ("Moon White", "#e8ecf0"), ("Mission Orange", "#f26b1d"), ("Space Blue", "#2b4aa0"), ("Lunar Grey", "#8a8f98"),
    ("Digger Yellow", "#f6b91a"), ("Safety Orange", "#ff6a13"), ("Olive", "#7f8f3a"), ("Steel", "#6f7f8f"),
    ("Race Red", "#e3121b"), ("Quicksilver", "#c0c6cc"), ("Papaya", "#ff8000"), ("Lagoon", "#00a19b"),
    ("Rocket Red", "#ff3b30"), ("Chrome", "#d6dde6"), ("Neon Green", "#39ff88"), ("Deep Purple", "#5a2ca0"),
]


def build(sheet):
    meta = {"cars": [], "rivals": []}
    defs = car_defs()
    for k, c in enumerate(defs):
        pfx = f"car{k}"
        add_car(sheet, pfx, c, k, meta["cars"], hero=True)
    for k, c in enumerate(rival_defs()):
        add_car(sheet, f"rival{k}", c, k, meta["rivals"], hero=False)
    # car 12's jet pod, painted with the same material as its body
    pod = "M10,120 Q10,96 40,94 L150,98 Q166,110 150,134 L40,140 Q10,140 10,120 Z"
    clip = '<clipPath id="podc"><path d="' + pod + '"/></clipPath>'
    sheet.add("car12_body_extra", "cars", 170, 170,
              path(pod, fill="#f1f1f4", sw=0) + path("M40,38 L96,96 L60,96 Z", fill="#f1f1f4", sw=0)
              + g(rect(0, 124, 170, 40, "#cfd0d9", sw=0), clip_path="url(#podc)"), defs=clip,
              pivot=(150 / 170, 1 - 116 / 170), ppu=PPU, group="cars",
              desc="car 12 jet pod (second body part, takes the body paint); pivot at its mount point",
              tint="paint", offset_m=[round((170 - 210) / PPU, 3), round((120 - 122) / PPU, 3)])
    sheet.add("car12_trim_extra", "cars", 170, 170,
              path(pod, stroke=OUT, sw=6) + path("M40,38 L96,96 L60,96 Z", stroke=OUT, sw=6)
              + ellipse(14, 118, 8, 20, "#59606e", sw=5) + ellipse(10, 118, 4, 12, "#ffb020", sw=0)
              + path("M40,108 L140,110", stroke="#ffffff", sw=5, stroke_opacity=.6),
              pivot=(150 / 170, 1 - 116 / 170), ppu=PPU, group="cars", desc="car 12 jet pod details, drawn over car12_body_extra")
    # wheels: 4 per hero car (index 4k..4k+3), then the rival set
    for k in range(13):
        for v in range(4):
            i = 4 * k + v
            kind = RIMS[(k + v * 4) % len(RIMS)]
            col = RIM_COLS[(k * 3 + v * 5) % len(RIM_COLS)]
            tread = TREADS[k] if v < 2 else ["knobby", "slick", "chunky", "offroad"][(k + v) % 4]
            sheet.add(f"wheel{i}", "wheels", 136, 136, wheel_svg(tread, kind, col), ppu=PPU, group="wheels",
                      desc=f"wheel {i} (car {k} set, look {v}): {tread} tyre, {kind} rim", radius_m=0.5, tread=tread, rim=kind)
    RIV_RIMS = ["classic", "steel", "wire", "dish"]
    for k in range(4):
        for v in range(4):
            i = 4 * k + v
            kind = RIV_RIMS[(k + v) % 4]
            col = ["#c98a4a", "#8f6bd0", "#7bc46a", "#e35d5d"][(k + v * 3) % 4]
            tread = ["knobby", "smooth", "chunky", "offroad"][(v + k) % 4]
            sheet.add(f"rival_wheel{i}", "wheels", 136, 136, wheel_svg(tread, kind, col, .6), ppu=PPU, group="wheels",
                      desc=f"rival-group wheel {i} (rival car {k} set, look {v})", radius_m=0.5, tread=tread, rim=kind)
    meta["paints"] = [dict(index=i, name=n, rgba=rgba(hx)) for i, (n, hx) in enumerate(PAINTS)]
    return meta


def add_car(sheet, pfx, c, k, out, hero):
    pid = f"{pfx}c"
    pl, clip = paint_layer(c, pid)
    sheet.add(f"{pfx}_body", "cars", W, H, pl, defs=clip, pivot=(0.5, 0.5), ppu=PPU, group="cars",
              desc=f"{c['name']} body shell (paintable: multiply by the paint tint)", tint="paint")
    trim = trim_layer(c)
    if not hero:
        trim = gang_layer(c) + trim if c.get("hollow") else trim + gang_layer(c)
    sheet.add(f"{pfx}_trim", "cars", W, H, trim, pivot=(0.5, 0.5), ppu=PPU, group="cars",
              desc=f"{c['name']} details over the body (not painted)" + ("; the Rasko gang drawn in" if not hero else ""))
    to_m = lambda x, y: [round((x - W / 2) / PPU, 3), round((H / 2 - y) / PPU, 3)]
    info = dict(index=k, name=c["name"], desc=c["desc"], body=f"{pfx}_body", trim=f"{pfx}_trim",
                icon=f"{pfx}_icon",
                wheel_back_m=to_m(*c["wheels"][0][:2]), wheel_front_m=to_m(*c["wheels"][1][:2]),
                wheel_back_radius_m=round(c["wheels"][0][2] / PPU, 3), wheel_front_radius_m=round(c["wheels"][1][2] / PPU, 3),
                wheel_scale_back=round(c["wheels"][0][2] / PPU / 0.5, 3), wheel_scale_front=round(c["wheels"][1][2] / PPU / 0.5, 3))
    if hero:
        info["hip_m"] = to_m(*c["seat"])
        info["wheels"] = [f"wheel{4 * k + v}" for v in range(4)]
        info["paints"] = [4 * k + v for v in range(4)]
        info["default_wheel"] = 4 * k
        info["default_paint"] = 4 * k
    else:
        info["wheels"] = [f"rival_wheel{4 * k + v}" for v in range(4)]
        info["default_wheel"] = 0
        info["default_paint"] = 0
    c["_info"] = info
    c["_pfx"] = pfx
    out.append(info)
    # UI picture (garage icons, win panel, car pop-up): painted with the default paint, wheels on
    paint_hex = PAINTS[4 * k][1] if hero else ["#c98a4a", "#f1f1f4", "#9aa3b0", "#f2b233"][k]
    ui = car_picture(c, k, hero, paint_hex)
    sheet.add(f"{pfx}_icon", "ui_cars", 440, 260, ui, defs=clip.replace(pid, pid + "i"), pivot=(0.5, 0.5), ppu=100, group="ui_cars",
              desc=f"{c['name']} picture for menus (default paint, wheels on, no driver)")


def car_picture(c, k, hero, paint_hex):
    pid = c["_pfx"] + "ci"
    d = body_path(c)
    holes = " ".join(c.get("windows", []))
    ys = [p[1] for p in c["top"]]
    top_y, bot = min(ys), c["bottom"]
    s = ""
    pod_svg = ""
    if c["_pfx"] == "car12":
        pod = "M10,120 Q10,96 40,94 L150,98 Q166,110 150,134 L40,140 Q10,140 10,120 Z"
        pod_svg = g(path("M40,38 L96,96 L60,96 Z", fill=paint_hex, sw=6) + path(pod, fill=paint_hex, sw=6)
                    + path("M40,108 L140,110", stroke="#ffffff", sw=5, stroke_opacity=.6)
                    + ellipse(14, 118, 8, 20, "#59606e", sw=5) + ellipse(10, 118, 4, 12, "#ffb020", sw=0), transform="translate(20,6)")
    body = path(d + " " + holes, fill=paint_hex, sw=0, fill_rule="evenodd")
    sh = rect(0, bot - (bot - top_y) * 0.32, W, H, shade(paint_hex, -.18), sw=0)
    hl = path(d, stroke=shade(paint_hex, .3), sw=14, transform="translate(0,7)")
    inner = g(sh + hl, clip_path=f"url(#{pid})")
    if holes:
        s += path(holes, fill="#3b5a73", sw=0)
        inner = g(inner, mask=f"url(#{pid}m)")
    s += body + inner
    trim = trim_layer(c)
    if not hero:
        trim = gang_layer(c) + trim if c.get("hollow") else trim + gang_layer(c)
    s += pod_svg + trim
    for (wx, wy, wr), v in zip(c["wheels"], (0, 0)):
        i = 4 * k
        if hero:
            kind = RIMS[k % len(RIMS)]
            col = RIM_COLS[(k * 3) % len(RIM_COLS)]
            tread = TREADS[k]
        else:
            kind = ["classic", "steel", "wire", "dish"][k % 4]
            col = ["#c98a4a", "#8f6bd0", "#7bc46a", "#e35d5d"][k % 4]
            tread = ["knobby", "smooth", "chunky", "offroad"][k % 4]
        sc = wr / 58
        s += g(wheel_svg(tread, kind, col, .55 if hero else .6), transform=f"translate({fmt(wx - 68 * sc)},{fmt(wy - 68 * sc)}) scale({fmt(sc)})")
    return g(s, transform="translate(10,14)")
