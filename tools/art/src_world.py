"""Worlds: per theme a tileable ground fill, a surface edge strip, three
parallax layers (far, middle, near) and the sky colours; plus the cave look.

Strips repeat horizontally: ridge lines are sums of sines whose periods divide
the strip width, and every decoration near an edge is drawn again one width
away, so the right edge continues into the left edge.
"""
import math
from kit import (OUT, OUT_SOFT, path, rect, circle, ellipse, poly, g, fmt, shade, rgba,
                 ridge_path, ridge_line, ridge_y, periodic, Rng, smooth_closed, lingrad)

SW = 2040   # strip width (px)
BG_PPU = 48
GROUND_PPU = 128

THEMES = [
    dict(key="dunmoor", title="DUNMOOR", soil="#b27a4b", soil2="#8f5a33", stone="#d3b58f", grass="#6cc03e", grass2="#4f9a2c",
         far="#a9d6c4", far2="#8fc4b4", mid="#86c84e", mid2="#62a93a", near="#4f9a2c", near2="#3d7f22"),
    dict(key="valleys", title="VALLEYS", soil="#9c7a4a", soil2="#7b5c33", stone="#c9b48a", grass="#9bd35a", grass2="#6db23a",
         far="#a7c9dc", far2="#8db6cc", mid="#a6d86a", mid2="#7fbd48", near="#6db23a", near2="#4f9430"),
    dict(key="mountains", title="MOUNTAINS", soil="#7d8497", soil2="#5f6578", stone="#a9b0c2", grass="#f4f8ff", grass2="#cfe0f2",
         far="#c4cfe4", far2="#aebcd8", mid="#8c8fa3", mid2="#6f7288", near="#4e6b63", near2="#2f5a4a"),
    dict(key="hill", title="HILL", soil="#7a4526", soil2="#5a3019", stone="#a8734a", grass="#2e9e4f", grass2="#1f7a3f",
         far="#6aa98a", far2="#5a9678", mid="#2f8f4e", mid2="#1f7a3f", near="#1b6a36", near2="#145a2c"),
]

# six sky colours per theme, one per level (top colour, horizon colour)
SKIES = [
    [("#8fd3f5", "#d8f1ff"), ("#7cc8f2", "#cfeeff"), ("#a0dcf7", "#fff1c9"), ("#ffc58a", "#ffe9c4"), ("#6fb9e8", "#c6e9ff"), ("#f7a36b", "#ffd9a3")],
    [("#9ad7f0", "#e3f7ff"), ("#86cdea", "#d9f3ff"), ("#b2e2f2", "#f4fbe0"), ("#7fbfe0", "#d6f0fa"), ("#ffb48a", "#ffe3c8"), ("#9fc8f0", "#f0e4ff")],
    [("#b9d8f2", "#eef6ff"), ("#a7c7ea", "#e6f0ff"), ("#c9d6f2", "#f5f0ff"), ("#8fb4e0", "#dbe8fa"), ("#d8c4ec", "#fbe9f2"), ("#7fa3d6", "#cfe0f6")],
    [("#9fdcc0", "#e9f9d8"), ("#8ad0c8", "#e0f6e6"), ("#b8e3a6", "#f6f7cf"), ("#7fc6b8", "#d5f0e0"), ("#f2c07a", "#fbeac4"), ("#6fb6a8", "#cfeedd")],
]


def wrap_draw(x, w, fn):
    """Draw fn(x) and its copies one strip width left/right when near an edge."""
    s = fn(x)
    if x < w:
        s += fn(x + SW)
    if x > SW - w:
        s += fn(x - SW)
    return s


# ------------------------------------------------------------------ pieces
def tree_round(x, y, s, leaf, leaf2, trunk="#8a5530"):
    return (rect(x - 6 * s, y - 40 * s, 12 * s, 40 * s, trunk, sw=4)
            + circle(x, y - 62 * s, 30 * s, leaf, sw=4) + circle(x - 20 * s, y - 48 * s, 18 * s, leaf, sw=4)
            + circle(x + 20 * s, y - 50 * s, 20 * s, leaf, sw=4) + circle(x - 6 * s, y - 70 * s, 14 * s, shade(leaf, .18), sw=0))


def tree_pine(x, y, s, leaf, snow=False):
    out = rect(x - 5 * s, y - 22 * s, 10 * s, 22 * s, "#6b4a2f", sw=4)
    for i, (w, h) in enumerate(((34, 40), (27, 36), (19, 32))):
        yy = y - 18 * s - i * 24 * s
        out += poly([(x - w * s, yy), (x + w * s, yy), (x, yy - h * s)], leaf, sw=4)
        if snow:
            out += poly([(x - w * s * .45, yy - h * s * .55), (x + w * s * .45, yy - h * s * .55), (x, yy - h * s)], "#ffffff", sw=0)
    return out


def palm(x, y, s, leaf):
    out = path(f"M{fmt(x)},{fmt(y)} Q{fmt(x + 10*s)},{fmt(y - 60*s)} {fmt(x + 4*s)},{fmt(y - 110*s)}", stroke=OUT, sw=16 * s + 6)
    out += path(f"M{fmt(x)},{fmt(y)} Q{fmt(x + 10*s)},{fmt(y - 60*s)} {fmt(x + 4*s)},{fmt(y - 110*s)}", stroke="#a8734a", sw=16 * s)
    tx, ty = x + 4 * s, y - 110 * s
    for a in (-160, -120, -70, -20, 20):
        r = math.radians(a)
        ex, ey = tx + 60 * s * math.cos(r), ty + 60 * s * math.sin(r) + 20 * s
        mx, my = tx + 30 * s * math.cos(r), ty + 30 * s * math.sin(r) - 14 * s
        out += path(f"M{fmt(tx)},{fmt(ty)} Q{fmt(mx)},{fmt(my - 8*s)} {fmt(ex)},{fmt(ey)} Q{fmt(mx)},{fmt(my + 10*s)} {fmt(tx)},{fmt(ty)} Z", fill=leaf, sw=4)
    out += circle(tx - 6 * s, ty + 8 * s, 7 * s, "#6b4a2f", sw=3) + circle(tx + 7 * s, ty + 9 * s, 7 * s, "#6b4a2f", sw=3)
    return out


def house(x, y, s, wall="#f4e3c1", roof="#d9453b", tall=False):
    w, h = 70 * s, (70 if tall else 48) * s
    out = rect(x - w / 2, y - h, w, h, wall, sw=4)
    out += poly([(x - w / 2 - 8 * s, y - h), (x + w / 2 + 8 * s, y - h), (x, y - h - 38 * s)], roof, sw=4)
    out += rect(x - 8 * s, y - 26 * s, 16 * s, 26 * s, "#8a5530", sw=3)
    out += rect(x - 28 * s, y - h + 12 * s, 14 * s, 14 * s, "#7fc7f0", sw=3) + rect(x + 14 * s, y - h + 12 * s, 14 * s, 14 * s, "#7fc7f0", sw=3)
    out += rect(x + 14 * s, y - h - 30 * s, 10 * s, 18 * s, "#a55a3a", sw=3)
    return out


def church(x, y, s):
    out = rect(x - 24 * s, y - 120 * s, 48 * s, 120 * s, "#f4e3c1", sw=4)
    out += poly([(x - 30 * s, y - 120 * s), (x + 30 * s, y - 120 * s), (x, y - 180 * s)], "#d9453b", sw=4)
    out += circle(x, y - 92 * s, 10 * s, "#ffffff", sw=3) + path(f"M{fmt(x)},{fmt(y - 92*s)} L{fmt(x)},{fmt(y - 99*s)} M{fmt(x)},{fmt(y - 92*s)} L{fmt(x + 5*s)},{fmt(y - 92*s)}", sw=2)
    out += path(f"M{fmt(x)},{fmt(y - 180*s)} L{fmt(x)},{fmt(y - 200*s)} M{fmt(x - 7*s)},{fmt(y - 193*s)} L{fmt(x + 7*s)},{fmt(y - 193*s)}", sw=4)
    out += path(f"M{fmt(x - 9*s)},{fmt(y)} L{fmt(x - 9*s)},{fmt(y - 30*s)} Q{fmt(x)},{fmt(y - 42*s)} {fmt(x + 9*s)},{fmt(y - 30*s)} L{fmt(x + 9*s)},{fmt(y)}", fill="#8a5530", sw=3)
    return out


def windmill(x, y, s):
    out = poly([(x - 22 * s, y), (x + 22 * s, y), (x + 12 * s, y - 100 * s), (x - 12 * s, y - 100 * s)], "#f4e3c1", sw=4)
    out += poly([(x - 16 * s, y - 100 * s), (x + 16 * s, y - 100 * s), (x, y - 124 * s)], "#d9453b", sw=4)
    hx, hy = x, y - 96 * s
    for a in (20, 110, 200, 290):
        r = math.radians(a)
        ex, ey = hx + 70 * s * math.cos(r), hy + 70 * s * math.sin(r)
        px, py = -math.sin(r) * 11 * s, math.cos(r) * 11 * s
        out += poly([(hx + px * .2, hy + py * .2), (ex + px * .2, ey + py * .2), (ex + px * 1.6, ey + py * 1.6), (hx + px * 1.2 + 20 * s * math.cos(r), hy + py * 1.2 + 20 * s * math.sin(r))], "#ffffff", sw=3)
    out += circle(hx, hy, 6 * s, "#8a5530", sw=3)
    return out


def bush(x, y, s, col):
    return (circle(x - 16 * s, y - 10 * s, 16 * s, col, sw=4) + circle(x + 14 * s, y - 12 * s, 18 * s, col, sw=4)
            + circle(x, y - 22 * s, 18 * s, col, sw=4) + rect(x - 30 * s, y - 10 * s, 60 * s, 10 * s, col, sw=0))


def fence(x0, x1, y, col="#f4e3c1"):
    out = rect(x0, y - 30, x1 - x0, 7, col, sw=3) + rect(x0, y - 16, x1 - x0, 7, col, sw=3)
    for x in range(int(x0), int(x1), 34):
        out += poly([(x, y), (x, y - 38), (x + 6, y - 46), (x + 12, y - 38), (x + 12, y)], col, sw=3)
    return out


def flower(x, y, col):
    out = path(f"M{x},{y} L{x},{y - 18}", stroke="#3d7f22", sw=4)
    for a in range(0, 360, 72):
        r = math.radians(a)
        out += circle(x + 6 * math.cos(r), y - 20 + 6 * math.sin(r), 5, col, sw=2)
    return out + circle(x, y - 20, 4, "#ffe46b", sw=2)


def rock(x, y, s, col):
    return poly([(x - 30 * s, y), (x - 24 * s, y - 22 * s), (x - 6 * s, y - 34 * s), (x + 18 * s, y - 28 * s), (x + 30 * s, y)], col, sw=4) + \
        path(f"M{fmt(x - 6*s)},{fmt(y - 34*s)} L{fmt(x)},{fmt(y - 12*s)} L{fmt(x + 18*s)},{fmt(y - 28*s)}", stroke=shade(col, -.25), sw=3)


def cloud(x, y, s, col="#ffffff"):
    return (ellipse(x, y, 60 * s, 22 * s, col, sw=0) + circle(x - 24 * s, y - 14 * s, 22 * s, col, sw=0) + circle(x + 14 * s, y - 20 * s, 28 * s, col, sw=0))


def leaf_big(x, y, s, a, col):
    return g(path(f"M0,0 Q{fmt(40*s)},{fmt(-30*s)} {fmt(90*s)},0 Q{fmt(40*s)},{fmt(30*s)} 0,0 Z", fill=col, sw=4)
             + path(f"M0,0 L{fmt(84*s)},0", stroke=shade(col, -.3), sw=3), transform=f"translate({fmt(x)},{fmt(y)}) rotate({a})")


# ------------------------------------------------------------------ layers
def layer_far(t, T):
    H = 420
    r = Rng(11 + t)
    s = ""
    if t == 2:
        # snowy peaks
        pts = []
        n = 12
        for i in range(n + 1):
            x = i * SW / n
            peak = i % 2 == 1
            pts.append((x, 130 + r.uniform(-40, 20) if peak else 290 + r.uniform(-20, 20)))
        pts[-1] = (SW, pts[0][1])
        step = SW / n
        ext = [(pts[-2][0] - SW, pts[-2][1])] + pts + [(pts[1][0] + SW, pts[1][1])]
        d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in ext) + f" L{fmt(SW + step)},{H + 10} L{fmt(-step)},{H + 10} Z"
        s += path(d, fill=T["far"], sw=5)
        for i in range(1, n + 1, 2):
            (x0, y0), (x1, y1), (x2, y2) = pts[i - 1], pts[i], pts[i + 1]
            f = .32
            s += poly([(x1 + (x0 - x1) * f, y1 + (y0 - y1) * f), (x1, y1), (x1 + (x2 - x1) * f, y1 + (y2 - y1) * f),
                       (x1 + (x2 - x1) * f * .5, y1 + (y2 - y1) * f * .75), (x1, y1 + (y0 - y1) * f * .6), (x1 + (x0 - x1) * f * .5, y1 + (y0 - y1) * f * .8)], "#ffffff", sw=4)
        d2, _ = ridge_path(SW, H, 330, [(3, 24, .5), (7, 10, 1.2)], extra=10)
        s += path(d2, fill=T["far2"], sw=5)
    else:
        d, _ = ridge_path(SW, H, 210, [(2, 50, 0.3), (5, 26, 1.7), (9, 10, 0.4)], extra=10)
        s += path(d, fill=T["far"], sw=5)
        for i in range(5):
            cx = r.uniform(0, SW)
            s += wrap_draw(cx, 120, lambda xx: cloud(xx, 60 + r.uniform(0, 10) * 0, 1.0, "#ffffff"))
        d2, _ = ridge_path(SW, H, 300, [(3, 30, 2.2), (6, 14, 0.1), (12, 6, 1.0)], extra=10)
        s += path(d2, fill=T["far2"], sw=5)
        if t == 3:
            for i in range(14):
                x = i * SW / 14 + 40
                y = ridge_y(SW, 300, [(3, 30, 2.2), (6, 14, 0.1), (12, 6, 1.0)], x)
                s += wrap_draw(x, 60, lambda xx, y=y: palm(xx, y + 14, .55, shade(T["far2"], -.12)))
    # atmospheric haze band at the bottom keeps the far layer soft
    s += rect(0, H - 40, SW, 50, shade(T["far2"], .1), sw=0, fill_opacity=.5)
    return s, H


def layer_mid(t, T):
    H = 440
    r = Rng(101 + t)
    terms = [(2, 40, 1.1), (4, 24, 0.2), (8, 10, 2.0)]
    d, _ = ridge_path(SW, H, 230, terms, extra=10)
    s = path(d, fill=T["mid"], sw=5)
    # stripes of field / shading
    d2, _ = ridge_path(SW, H, 320, [(3, 20, 0.7), (6, 10, 1.4)], extra=10)
    s += path(d2, fill=T["mid2"], sw=5)
    yat = lambda x: ridge_y(SW, 230, terms, x)
    if t == 0:
        xs = [120, 250, 330, 520, 760, 900, 1010, 1260, 1400, 1610, 1750, 1930]
        for i, x in enumerate(xs):
            y = yat(x) + 10
            if i % 4 == 2:
                s += wrap_draw(x, 60, lambda xx, y=y: church(xx, y, .9))
            elif i % 3 == 0:
                s += wrap_draw(x, 60, lambda xx, y=y: tree_round(xx, y, .9, T["near"], T["near2"]))
            else:
                s += wrap_draw(x, 60, lambda xx, y=y, i=i: house(xx, y, .9, roof="#d9453b" if i % 2 else "#c2382f", tall=i % 5 == 1))
    elif t == 1:
        # a river winding in the valley and a stone bridge
        rv = f"M-10,{H - 120} C400,{H - 170} 700,{H - 60} 1020,{H - 110} C1340,{H - 160} 1700,{H - 70} {SW + 10},{H - 120} L{SW + 10},{H - 80} C1700,{H - 30} 1340,{H - 120} 1020,{H - 70} C700,{H - 20} 400,{H - 130} -10,{H - 80} Z"
        s += path(rv, fill="#4fb3e8", sw=5) + path(f"M200,{H - 120} L260,{H - 124} M820,{H - 84} L900,{H - 88} M1500,{H - 104} L1560,{H - 106}", stroke="#bfe8ff", sw=4)
        bx, by = 1020, H - 120
        s += path(f"M{bx - 90},{by + 40} L{bx - 90},{by - 10} L{bx + 90},{by - 10} L{bx + 90},{by + 40} L{bx + 60},{by + 40} Q{bx},{by - 20} {bx - 60},{by + 40} Z", fill="#c9b48a", sw=5)
        for xx in range(bx - 80, bx + 90, 24):
            s += path(f"M{xx},{by - 10} L{xx},{by - 2}", stroke=OUT_SOFT, sw=3)
        for i, x in enumerate([140, 420, 600, 1300, 1480, 1700, 1900]):
            y = yat(x) + 10
            if i == 2:
                s += wrap_draw(x, 80, lambda xx, y=y: windmill(xx, y, 1.0))
            else:
                s += wrap_draw(x, 60, lambda xx, y=y: tree_round(xx, y, .8, T["near"], T["near2"]))
    elif t == 2:
        for i in range(16):
            x = i * SW / 16 + r.uniform(0, 60)
            y = yat(x) + 14
            s += wrap_draw(x, 50, lambda xx, y=y: tree_pine(xx, y, .9, "#2f7d5b", snow=True))
        # snow caps along the ridge
        ln, _ = ridge_line(SW, 232, terms, extra=10)
        s += path(ln, stroke="#ffffff", sw=7)
    else:
        for i in range(18):
            x = i * SW / 18 + r.uniform(0, 40)
            y = yat(x) + 16
            if i % 3 == 0:
                s += wrap_draw(x, 90, lambda xx, y=y: palm(xx, y, 1.0, "#3aa85a"))
            else:
                s += wrap_draw(x, 60, lambda xx, y=y: tree_round(xx, y, 1.1, "#1f8a45", "#145a2c", "#6b4a2f"))
    return s, H


def layer_near(t, T):
    H = 480
    r = Rng(201 + t)
    terms = [(3, 22, 0.9), (7, 10, 0.3), (11, 4, 2.0)]
    yat = lambda x: ridge_y(SW, 360, terms, x)
    s = ""
    deco = ""
    if t == 0:
        for i, x in enumerate(range(60, SW, 150)):
            if i % 3 == 0:
                deco += wrap_draw(x, 80, lambda xx: tree_round(xx, yat(xx) + 8, 1.5, T["grass"], T["grass2"]))
            else:
                deco += wrap_draw(x, 40, lambda xx: bush(xx, yat(xx) + 6, 1.2, T["grass2"]))
        deco += fence(0, SW, 386)
    elif t == 1:
        for i, x in enumerate(range(80, SW, 170)):
            deco += wrap_draw(x, 80, lambda xx, i=i: tree_round(xx, yat(xx) + 8, 1.3, T["grass2"], T["near2"]) if i % 2 == 0 else bush(xx, yat(xx) + 6, 1.1, T["grass2"]))
        for x in range(20, SW, 37):
            deco += flower(x, int(yat(x)) + 30, ["#ff5fa2", "#ffffff", "#ffe46b", "#b08cff"][(x // 37) % 4])
    elif t == 2:
        for i, x in enumerate(range(50, SW, 120)):
            deco += wrap_draw(x, 60, lambda xx, i=i: tree_pine(xx, yat(xx) + 10, 1.6 if i % 2 else 1.2, "#2f5a4a", snow=True))
            if i % 3 == 1:
                deco += wrap_draw(x + 60, 40, lambda xx: rock(xx, yat(xx) + 16, 1.4, "#8c8fa3"))
    else:
        for i, x in enumerate(range(40, SW, 100)):
            deco += wrap_draw(x, 120, lambda xx, i=i: leaf_big(xx, yat(xx) + 10, 1.2, -40 - (i % 3) * 30, T["grass"] if i % 2 else "#3aa85a")
                              + leaf_big(xx, yat(xx) + 10, 1.0, -140 + (i % 2) * 20, "#2e9e4f"))
        for i, x in enumerate(range(120, SW, 260)):
            deco += wrap_draw(x, 100, lambda xx: palm(xx, yat(xx) + 20, 1.6, "#2e9e4f"))
    d, _ = ridge_path(SW, H, 360, terms, extra=10)
    s = deco + path(d, fill=T["near"], sw=5)
    d2, _ = ridge_path(SW, H, 420, [(4, 10, 1.3), (9, 5, 0.2)], extra=10)
    s += path(d2, fill=T["near2"], sw=0)
    return s, H


def ground_fill(t, T, size=512):
    r = Rng(301 + t)
    s = rect(0, 0, size, size, T["soil"], sw=0)
    # soft strata bands (tile vertically: periods divide the size)
    for k, (y0, col) in enumerate(((90, T["soil2"]), (300, shade(T["soil"], .08)))):
        pts = [(x, y0 + 18 * math.sin(2 * math.pi * x / size * 2 + k)) for x in range(-8, size + 16, 16)]
        pts2 = [(x, y0 + 60 + 14 * math.sin(2 * math.pi * x / size * 3 + k)) for x in range(size + 16, -16, -16)]
        s += path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts + pts2) + " Z", fill=col, sw=0, fill_opacity=.55)
    stones = ""
    for i in range(26):
        x, y = r.uniform(0, size), r.uniform(0, size)
        rx, ry = r.uniform(8, 22), r.uniform(6, 14)
        col = T["stone"] if i % 3 else shade(T["stone"], -.15)

        def st(xx, yy, rx=rx, ry=ry, col=col):
            return ellipse(xx, yy, rx, ry, col, stroke=shade(T["soil2"], -.35), sw=3) + ellipse(xx - rx * .3, yy - ry * .35, rx * .35, ry * .25, shade(col, .35), sw=0)
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                if -30 < x + dx < size + 30 and -30 < y + dy < size + 30:
                    stones += st(x + dx, y + dy)
    s += stones
    for i in range(40):
        x, y = r.uniform(0, size), r.uniform(0, size)
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                if -6 < x + dx < size + 6 and -6 < y + dy < size + 6:
                    s += circle(x + dx, y + dy, 3, shade(T["soil2"], -.2), sw=0)
    if t == 3:
        for i in range(5):
            x = r.uniform(0, size)
            for dx in (-size, 0, size):
                s += path(f"M{fmt(x + dx)},-10 Q{fmt(x + dx + 30)},{size * .3} {fmt(x + dx - 10)},{size * .6} T{fmt(x + dx + 10)},{size + 10}", stroke="#4a2a14", sw=6, stroke_opacity=.5)
    if t == 2:
        for i in range(6):
            x, y = r.uniform(0, size), r.uniform(0, size)
            for dx in (-size, 0, size):
                s += path(f"M{fmt(x+dx)},{fmt(y)} l20,-14 l18,10 l22,-8", stroke="#c9d3e6", sw=4, stroke_opacity=.7)
    return s


def ground_edge(t, T, w=512, h=112, surface=28):
    """Surface strip: the top grass (or snow) band over the fill's top edge."""
    r = Rng(401 + t)
    n = 16
    top = [(x, surface + 3 * math.sin(2 * math.pi * x / w * 4)) for x in range(-8, w + 16, 8)]
    low = [(x, 62 + 8 * math.sin(2 * math.pi * x / w * 3 + 1) + 6 * math.sin(2 * math.pi * x / w * 8)) for x in range(w + 16, -16, -8)]
    band = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in top + low) + " Z"
    s = path(band, fill=T["grass2"], sw=0)
    low2 = [(x, y - 14) for x, y in low]
    band2 = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in top + low2) + " Z"
    s += path(band2, fill=T["grass"], sw=0)
    # the wavy under-edge outline
    s += path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in low[::-1]), stroke=OUT, sw=5)
    # tufts or icicles hanging from the band
    for i in range(n):
        x = (i + .5) * w / n + r.uniform(-6, 6)
        y = 62 + 8 * math.sin(2 * math.pi * x / w * 3 + 1) + 6 * math.sin(2 * math.pi * x / w * 8)
        col = T["grass2"]
        if t == 2:
            s += poly([(x - 7, y - 3), (x + 7, y - 3), (x, y + 14 + (i % 3) * 6)], "#dff0ff", sw=3)
        else:
            s += poly([(x - 9, y - 3), (x + 9, y - 3), (x, y + 12 + (i % 3) * 5)], col, sw=3)
    # blades / highlights on top
    for i in range(40):
        x = i * w / 40 + 3
        if t == 2:
            s += ellipse(x, surface + 10, 6, 2, "#ffffff", sw=0)
        else:
            s += path(f"M{fmt(x)},{surface + 8} l4,-12 l3,10", stroke=shade(T["grass"], .3), sw=3)
    if t == 3:
        for i in range(6):
            x = (i + .3) * w / 6
            y0 = 60
            s += path(f"M{fmt(x)},{y0} Q{fmt(x + 8)},{y0 + 24} {fmt(x - 2)},{h - 8}", stroke="#2e7d32", sw=5)
            s += ellipse(x - 2, h - 10, 6, 4, "#3aa85a", sw=2)
    s += path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in top), stroke=OUT, sw=5)
    return s


def build(sheet):
    out = {"themes": []}
    for t, T in enumerate(THEMES):
        atl = f"world{t}"
        ids = {}
        for nm, fn in (("far", layer_far), ("mid", layer_mid), ("near", layer_near)):
            body, H = fn(t, T)
            name = f"bg{t}_{nm}"
            sheet.add(name, atl, SW, H, body, pivot=(0, 0), ppu=BG_PPU, group="world", tile="x",
                      desc=f"{T['title']} parallax layer ({nm}); repeats horizontally, pivot bottom-left",
                      hide_on_low_fps=True if nm == "near" else None)
            ids[nm] = name
        sheet.add(f"ground{t}_fill", atl, 512, 512, ground_fill(t, T), pivot=(0, 1), ppu=GROUND_PPU, group="world", tile="xy",
                  desc=f"{T['title']} ground fill texture, repeats in both directions (4 m)")
        sheet.add(f"ground{t}_edge", atl, 512, 112, ground_edge(t, T), pivot=(0, 1 - 28 / 112), ppu=GROUND_PPU, group="world", tile="x",
                  surface_px=28, desc=f"{T['title']} surface strip laid along the road top; the road line is 28 px from its top (the pivot)")
        out["themes"].append(dict(index=t, name=T["title"], far=ids["far"], mid=ids["mid"], near=ids["near"], hide_on_low_fps="near",
                                  ground_fill=f"ground{t}_fill", ground_edge=f"ground{t}_edge", parallax_hint=[0.15, 0.35, 0.6]))
    # cave / underground
    C = dict(soil="#8a6432", soil2="#5e4220", stone="#c7a25a", grass="#b08a4a", grass2="#7a5a2a")
    sheet.add("cave_fill", "world_cave", 512, 512, ground_fill(9, C), pivot=(0, 1), ppu=GROUND_PPU, group="world", tile="xy",
              desc="underground ground fill, repeats in both directions")
    sheet.add("cave_edge", "world_cave", 512, 112, ground_edge(9, C), pivot=(0, 1 - 28 / 112), ppu=GROUND_PPU, group="world", tile="x",
              surface_px=28, desc="underground road surface strip (packed earth)")
    sheet.add("cave_back", "world_cave", SW, 480, cave_back(), pivot=(0, 0), ppu=BG_PPU, group="world", tile="x",
              desc="underground back wall with glowing crystals; repeats horizontally")
    sheet.add("cave_ceiling", "world_cave", 1024, 200, cave_ceiling(), pivot=(0, 1), ppu=GROUND_PPU, group="world", tile="x",
              desc="underground ceiling strip with stalactites, hangs from its top edge (pivot top-left)")
    sheet.add("cave_lamp", "world_cave", 80, 160, path("M40,0 L40,60", stroke=OUT, sw=4) + circle(40, 96, 40, "#ffe9a0", sw=0, fill_opacity=.35)
              + poly([(26, 60), (54, 60), (60, 96), (20, 96)], "#59606e", sw=4) + circle(40, 100, 12, "#ffe46b", sw=4), pivot=(0.5, 1), ppu=GROUND_PPU,
              group="world", desc="hanging miner's lamp for the underground stretch")
    out["cave"] = dict(fill="cave_fill", edge="cave_edge", back="cave_back", ceiling="cave_ceiling",
                       dust=[[219, 184, 87, 255], [137, 111, 0, 255]])
    out["dust_colours"] = {"theme_0_1": [[150, 198, 227, 255], [58, 109, 141, 255]], "theme_2_3": [[255, 255, 255, 255], [221, 245, 253, 255]],
                           "underground": [[219, 184, 87, 255], [137, 111, 0, 255]]}
    return out


def cave_back():
    H = 480
    r = Rng(77)
    s = rect(0, 0, SW, H, "#4a3218", sw=0)
    d, _ = ridge_path(SW, H, 300, [(4, 50, .4), (9, 20, 1.1)], extra=10)
    s += path(d, fill="#5e4220", sw=5)
    d, _ = ridge_path(SW, H, 400, [(5, 30, 2.4), (11, 10, .6)], extra=10)
    s += path(d, fill="#6e4e26", sw=5)
    for i in range(12):
        x = r.uniform(0, SW)
        y = r.uniform(120, 380)
        col = ["#7fe0ff", "#c8a2ff", "#ffd27f"][i % 3]
        s += wrap_draw(x, 40, lambda xx, y=y, col=col: circle(xx, y, 26, col, sw=0, fill_opacity=.18)
                       + poly([(xx - 10, y + 14), (xx - 4, y - 18), (xx + 2, y + 14)], col, sw=3)
                       + poly([(xx, y + 14), (xx + 8, y - 8), (xx + 14, y + 14)], shade(col, -.15), sw=3))
    for i in range(30):
        x, y = r.uniform(0, SW), r.uniform(0, H)
        s += circle(x, y, r.uniform(3, 8), "#3a2612", sw=0)
    return s


def cave_ceiling():
    w, h = 1024, 200
    s = ""
    top = [(x, 70 + 10 * math.sin(2 * math.pi * x / w * 3)) for x in range(-8, w + 16, 8)]
    d = "M-8,-10 L" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in top) + f" L{w + 16},-10 Z"
    s += path(d, fill="#5e4220", sw=0)
    for i in range(14):
        x = (i + .5) * w / 14
        y = 70 + 10 * math.sin(2 * math.pi * x / w * 3)
        ln = 40 + (i * 37 % 5) * 18
        s += poly([(x - 18, y - 4), (x + 18, y - 4), (x + 2, y + ln)], "#7a5a2a" if i % 2 else "#6e4e26", sw=4)
    s += path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in top), stroke=OUT, sw=5)
    return s


def theme_colors():
    out = []
    for t in range(4):
        for n in range(6):
            top, hor = SKIES[t][n]
            out.append(dict(level=t * 6 + n, theme=t, sky=rgba(top), horizon=rgba(hor)))
    return out
