"""Worlds: per theme a tileable ground fill, a surface edge strip, three
parallax layers (far, middle, near) and the sky colours; plus the cave look.

Strips repeat horizontally: ridge lines are sums of sines whose periods divide
the strip width, and every decoration near an edge is drawn again one width
away, so the right edge continues into the left edge.
"""
import math
from kit import (OUT, OUT_SOFT, path, rect, circle, ellipse, poly, g, fmt, shade, rgba,
                 ridge_path, ridge_line, ridge_y, periodic, Rng, smooth_closed, smooth_open, lingrad)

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
# Every layer comes in VARIANTS pictures that the game lays in any order. All variants of a
# layer are the same within EDGE px of both ends (the ridge lines and the decorations there),
# so any picture continues into any other; they differ in the middle: the ridges bend away
# from the shared ones under a window that is zero at the edges, and the middle carries its
# own decorations and landmarks.
VARIANTS = 3
EDGE = 170      # px at both ends that every variant shares
RAMP = 260      # px over which a variant's ridge leaves the shared one


def window(x):
    """0 within EDGE of both ends, rising smoothly to 1 over RAMP."""
    d = min(x, SW - x) - EDGE
    if d <= 0:
        return 0.0
    u = min(1.0, d / RAMP)
    return 0.5 - 0.5 * math.cos(math.pi * u)


class Ridge:
    """A periodic ridge line, bent in the middle by a variant's own terms."""

    def __init__(self, base, terms, bend=()):
        self.base, self.terms, self.bend = base, terms, bend

    def y(self, x):
        return self.base + periodic(SW, self.terms, x) + window(x) * periodic(SW, self.bend, x)

    def pts(self, extra=10, step=8):
        out, x = [], -extra
        while x <= SW + extra:
            out.append((x, self.y(x)))
            x += step
        return out

    def band(self, H, **kw):
        pts = self.pts()
        d = smooth_open(pts) + f" L{fmt(SW + 10)},{fmt(H + 20)} L{fmt(-10)},{fmt(H + 20)} Z"
        return path(d, **kw)

    def line(self, **kw):
        return path(smooth_open(self.pts()), **kw)


def bend_terms(seed, amp, ks=(2, 3, 5)):
    """A variant's ridge bend: a few sines of its own (0 for the first variant)."""
    r = Rng(seed)
    return [(k, amp * r.uniform(.5, 1.), r.uniform(0, 6.28)) for k in ks]


def at_edge(x, w=0):
    """True when a decoration at x (half width w) lies in the shared edge strips."""
    return x - w < EDGE or x + w > SW - EDGE


class Decor:
    """Decorations of one layer picture: the shared edge ones and the variant's middle ones."""

    def __init__(self, v):
        self.v, self.s = v, ""

    def base(self, x, w, fn):
        """One of the first variant's decorations: every variant keeps it near the edges."""
        drawn = wrap_draw(x, w, fn)  # drawn either way: the draws of the shared ones stay the same
        if self.v == 0 or at_edge(x, w):
            self.s += drawn

    def middle(self, x, w, fn):
        """A decoration of this variant only, kept clear of the edge strips."""
        if not at_edge(x, w):
            self.s += fn(x)


# --- landmarks and small things for the variants' middles ---
def castle(x, y, s, wall="#d8cfc0", roof="#5b7fc2"):
    out = rect(x - 70 * s, y - 80 * s, 140 * s, 80 * s, wall, sw=4)
    for dx in (-70, -35, 0, 35):
        out += rect(x + (dx + 2) * s, y - 96 * s, 16 * s, 16 * s, wall, sw=4)
    for dx in (-90, 70):
        out += rect(x + dx * s, y - 130 * s, 20 * s, 130 * s, wall, sw=4)
        out += poly([(x + (dx - 6) * s, y - 130 * s), (x + (dx + 26) * s, y - 130 * s), (x + (dx + 10) * s, y - 170 * s)], roof, sw=4)
    out += path(f"M{fmt(x - 12*s)},{fmt(y)} L{fmt(x - 12*s)},{fmt(y - 30*s)} Q{fmt(x)},{fmt(y - 42*s)} {fmt(x + 12*s)},{fmt(y - 30*s)} L{fmt(x + 12*s)},{fmt(y)}", fill="#6b4a2f", sw=3)
    out += path(f"M{fmt(x - 80*s)},{fmt(y - 170*s)} L{fmt(x - 80*s)},{fmt(y - 195*s)}", sw=3) + poly([(x - 80 * s, y - 195 * s), (x - 58 * s, y - 188 * s), (x - 80 * s, y - 181 * s)], "#e8413c", sw=3)
    return out


def balloon(x, y, s, col="#ff7a3d", col2="#ffd23f"):
    out = path(f"M{fmt(x - 14*s)},{fmt(y + 30*s)} L{fmt(x - 8*s)},{fmt(y + 58*s)} M{fmt(x + 14*s)},{fmt(y + 30*s)} L{fmt(x + 8*s)},{fmt(y + 58*s)}", stroke=OUT_SOFT, sw=3)
    out += ellipse(x, y, 36 * s, 42 * s, col, sw=4)
    out += path(f"M{fmt(x)},{fmt(y - 42*s)} Q{fmt(x - 22*s)},{fmt(y)} {fmt(x - 10*s)},{fmt(y + 38*s)} L{fmt(x + 10*s)},{fmt(y + 38*s)} Q{fmt(x + 22*s)},{fmt(y)} {fmt(x)},{fmt(y - 42*s)} Z", fill=col2, sw=3)
    out += rect(x - 10 * s, y + 56 * s, 20 * s, 14 * s, "#8a5530", sw=3)
    return out


def waterfall(x, y, s, rock="#8c8fa3"):
    out = poly([(x - 70 * s, y), (x - 50 * s, y - 150 * s), (x + 40 * s, y - 170 * s), (x + 80 * s, y)], rock, sw=4)
    out += poly([(x - 12 * s, y - 160 * s), (x + 14 * s, y - 164 * s), (x + 22 * s, y), (x - 20 * s, y)], "#7fd0f5", sw=3)
    for dx in (-6, 6):
        out += path(f"M{fmt(x + dx*s)},{fmt(y - 150*s)} L{fmt(x + dx*1.3*s)},{fmt(y - 10*s)}", stroke="#e6f7ff", sw=3)
    out += ellipse(x, y - 4 * s, 40 * s, 10 * s, "#e6f7ff", sw=0, fill_opacity=.8)
    return out


def volcano(x, y, s, col="#7a6a60"):
    out = poly([(x - 150 * s, y), (x - 30 * s, y - 160 * s), (x + 30 * s, y - 160 * s), (x + 150 * s, y)], col, sw=4)
    out += poly([(x - 30 * s, y - 160 * s), (x + 30 * s, y - 160 * s), (x + 18 * s, y - 120 * s), (x + 4 * s, y - 138 * s), (x - 10 * s, y - 112 * s), (x - 20 * s, y - 140 * s)], "#ff8a3d", sw=3)
    for i, (dx, dy, r) in enumerate(((0, 180, 22), (18, 208, 28), (-8, 240, 34))):
        out += circle(x + dx * s, y - dy * s, r * s, "#e9e4df", sw=0, fill_opacity=.85 - .15 * i)
    return out


def temple(x, y, s, col="#b8a27a"):
    out = ""
    for i in range(4):
        w, h = (120 - 26 * i) * s, 24 * s
        out += rect(x - w / 2, y - (i + 1) * h, w, h, shade(col, -.04 * i), sw=4)
    out += rect(x - 16 * s, y - 128 * s, 32 * s, 32 * s, shade(col, -.2), sw=4)
    out += path(f"M{fmt(x - 6*s)},{fmt(y)} L{fmt(x - 6*s)},{fmt(y - 96*s)} L{fmt(x + 6*s)},{fmt(y - 96*s)} L{fmt(x + 6*s)},{fmt(y)}", stroke=shade(col, -.35), sw=3)
    return out


def barn(x, y, s):
    out = rect(x - 50 * s, y - 60 * s, 100 * s, 60 * s, "#c2382f", sw=4)
    out += poly([(x - 58 * s, y - 60 * s), (x, y - 100 * s), (x + 58 * s, y - 60 * s)], "#8a2f27", sw=4)
    out += rect(x - 18 * s, y - 44 * s, 36 * s, 44 * s, "#f4e3c1", sw=3)
    out += path(f"M{fmt(x - 18*s)},{fmt(y - 44*s)} L{fmt(x + 18*s)},{fmt(y)} M{fmt(x + 18*s)},{fmt(y - 44*s)} L{fmt(x - 18*s)},{fmt(y)}", stroke="#c2382f", sw=3)
    return out


def silo(x, y, s):
    return (rect(x - 18 * s, y - 110 * s, 36 * s, 110 * s, "#c9ced6", sw=4)
            + path(f"M{fmt(x - 18*s)},{fmt(y - 110*s)} Q{fmt(x)},{fmt(y - 140*s)} {fmt(x + 18*s)},{fmt(y - 110*s)} Z", fill="#8c93a0", sw=4)
            + path(f"M{fmt(x - 18*s)},{fmt(y - 70*s)} L{fmt(x + 18*s)},{fmt(y - 70*s)} M{fmt(x - 18*s)},{fmt(y - 36*s)} L{fmt(x + 18*s)},{fmt(y - 36*s)}", stroke=OUT_SOFT, sw=3))


def haybale(x, y, s):
    return (ellipse(x, y - 18 * s, 26 * s, 18 * s, "#e9c46a", sw=4)
            + path(f"M{fmt(x - 16*s)},{fmt(y - 26*s)} Q{fmt(x)},{fmt(y - 32*s)} {fmt(x + 16*s)},{fmt(y - 26*s)} M{fmt(x - 18*s)},{fmt(y - 14*s)} Q{fmt(x)},{fmt(y - 20*s)} {fmt(x + 18*s)},{fmt(y - 14*s)}", stroke="#b8902f", sw=3))


def scarecrow(x, y, s):
    out = path(f"M{fmt(x)},{fmt(y)} L{fmt(x)},{fmt(y - 80*s)} M{fmt(x - 30*s)},{fmt(y - 58*s)} L{fmt(x + 30*s)},{fmt(y - 58*s)}", stroke="#8a5530", sw=6)
    out += poly([(x - 16 * s, y - 64 * s), (x + 16 * s, y - 64 * s), (x + 12 * s, y - 30 * s), (x - 12 * s, y - 30 * s)], "#5b7fc2", sw=3)
    out += circle(x, y - 80 * s, 11 * s, "#e9c46a", sw=3) + poly([(x - 18 * s, y - 86 * s), (x + 18 * s, y - 86 * s), (x, y - 104 * s)], "#8a5530", sw=3)
    return out


def mailbox(x, y, s):
    return (rect(x - 3 * s, y - 40 * s, 6 * s, 40 * s, "#8a5530", sw=3) + rect(x - 14 * s, y - 54 * s, 28 * s, 16 * s, "#5b7fc2", rx=6 * s, sw=3)
            + poly([(x + 12 * s, y - 54 * s), (x + 12 * s, y - 68 * s), (x + 22 * s, y - 64 * s)], "#e8413c", sw=2))


def boat(x, y, s):
    return (path(f"M{fmt(x - 40*s)},{fmt(y - 10*s)} L{fmt(x + 40*s)},{fmt(y - 10*s)} L{fmt(x + 28*s)},{fmt(y + 6*s)} L{fmt(x - 28*s)},{fmt(y + 6*s)} Z", fill="#a55a3a", sw=4)
            + path(f"M{fmt(x)},{fmt(y - 10*s)} L{fmt(x)},{fmt(y - 70*s)}", sw=4) + poly([(x + 2 * s, y - 66 * s), (x + 34 * s, y - 18 * s), (x + 2 * s, y - 18 * s)], "#ffffff", sw=3))


def sheep(x, y, s):
    out = ""
    for dx in (-10, 10):
        out += rect(x + (dx - 2) * s, y - 12 * s, 5 * s, 12 * s, OUT, sw=0)
    for dx, dy, r in ((-10, 20, 11), (0, 24, 12), (10, 20, 11), (0, 16, 11)):
        out += circle(x + dx * s, y - dy * s, r * s, "#ffffff", sw=3)
    return out + ellipse(x + 20 * s, y - 22 * s, 7 * s, 6 * s, OUT_SOFT, sw=2)


def watermill(x, y, s):
    out = house(x, y, s, wall="#e8d6b0", roof="#8a5530")
    out += circle(x + 46 * s, y - 22 * s, 26 * s, "#a0754a", sw=4)
    for a in range(0, 360, 45):
        r = math.radians(a)
        out += path(f"M{fmt(x + 46*s)},{fmt(y - 22*s)} L{fmt(x + 46*s + 26*s*math.cos(r))},{fmt(y - 22*s + 26*s*math.sin(r))}", stroke=OUT_SOFT, sw=3)
    return out


def cabin(x, y, s):
    out = rect(x - 44 * s, y - 46 * s, 88 * s, 46 * s, "#8a5530", sw=4)
    for k in range(1, 4):
        out += path(f"M{fmt(x - 44*s)},{fmt(y - k*12*s)} L{fmt(x + 44*s)},{fmt(y - k*12*s)}", stroke=OUT_SOFT, sw=2)
    out += poly([(x - 54 * s, y - 46 * s), (x, y - 84 * s), (x + 54 * s, y - 46 * s)], "#f4f8ff", sw=4)
    out += rect(x - 10 * s, y - 30 * s, 20 * s, 30 * s, "#5a3019", sw=3) + rect(x + 18 * s, y - 36 * s, 16 * s, 14 * s, "#ffe46b", sw=3)
    for i, r in enumerate((10, 14, 18)):
        out += circle(x + 24 * s + i * 8 * s, y - 100 * s - i * 22 * s, r * s, "#e9eef5", sw=0, fill_opacity=.8)
    out += rect(x + 18 * s, y - 92 * s, 12 * s, 30 * s, "#5f6578", sw=3)
    return out


def frozen_lake(x, y, s):
    return ellipse(x, y - 6 * s, 150 * s, 18 * s, "#d8ecff", sw=4) + path(
        f"M{fmt(x - 90*s)},{fmt(y - 8*s)} L{fmt(x - 40*s)},{fmt(y - 10*s)} M{fmt(x + 20*s)},{fmt(y - 4*s)} L{fmt(x + 80*s)},{fmt(y - 6*s)}", stroke="#ffffff", sw=3)


def pylon(x, y, s):
    return (poly([(x - 14 * s, y), (x + 14 * s, y), (x + 4 * s, y - 140 * s), (x - 4 * s, y - 140 * s)], "#5f6578", sw=3)
            + rect(x - 30 * s, y - 146 * s, 60 * s, 8 * s, "#5f6578", sw=3))


def stilt_hut(x, y, s):
    out = ""
    for dx in (-30, -10, 10, 30):
        out += rect(x + (dx - 3) * s, y - 50 * s, 6 * s, 50 * s, "#6b4a2f", sw=2)
    out += rect(x - 40 * s, y - 86 * s, 80 * s, 38 * s, "#c9a66b", sw=4)
    out += poly([(x - 54 * s, y - 86 * s), (x, y - 124 * s), (x + 54 * s, y - 86 * s)], "#a8863c", sw=4)
    out += rect(x - 9 * s, y - 78 * s, 18 * s, 30 * s, "#5a3019", sw=3)
    return out


def snowman(x, y, s):
    return (circle(x, y - 20 * s, 20 * s, "#ffffff", sw=4) + circle(x, y - 52 * s, 14 * s, "#ffffff", sw=4)
            + poly([(x + 2 * s, y - 54 * s), (x + 18 * s, y - 51 * s), (x + 2 * s, y - 49 * s)], "#ff8a3d", sw=2)
            + rect(x - 12 * s, y - 74 * s, 24 * s, 8 * s, "#2b1d2e", sw=2) + rect(x - 8 * s, y - 88 * s, 16 * s, 14 * s, "#2b1d2e", sw=2))


def signpost(x, y, s):
    return (rect(x - 3 * s, y - 70 * s, 6 * s, 70 * s, "#8a5530", sw=3) + poly([(x - 30 * s, y - 66 * s), (x + 26 * s, y - 66 * s), (x + 36 * s, y - 56 * s), (x + 26 * s, y - 46 * s), (x - 30 * s, y - 46 * s)], "#c9a66b", sw=3)
            + poly([(x + 30 * s, y - 40 * s), (x - 26 * s, y - 40 * s), (x - 36 * s, y - 30 * s), (x - 26 * s, y - 20 * s), (x + 30 * s, y - 20 * s)], "#c9a66b", sw=3))


def fern(x, y, s, col):
    out = ""
    for a in (-150, -120, -90, -60, -30):
        r = math.radians(a)
        ex, ey = x + 46 * s * math.cos(r), y + 46 * s * math.sin(r)
        out += path(f"M{fmt(x)},{fmt(y)} Q{fmt((x + ex) / 2 + 8*s)},{fmt((y + ey) / 2 - 8*s)} {fmt(ex)},{fmt(ey)}", stroke=col, sw=9 * s + 2)
    return out


def hibiscus(x, y, s, col="#ff5f7a"):
    out = path(f"M{fmt(x)},{fmt(y)} L{fmt(x)},{fmt(y - 26*s)}", stroke="#2e7d32", sw=4)
    for a in range(0, 360, 72):
        r = math.radians(a)
        out += circle(x + 8 * s * math.cos(r), y - 32 * s + 8 * s * math.sin(r), 7 * s, col, sw=2)
    return out + circle(x, y - 32 * s, 4 * s, "#ffe46b", sw=2)


def bamboo(x, y, s, col="#7cb342"):
    out = ""
    for i, dx in enumerate((-10, 4, 16)):
        h = (150 + 30 * i) * s
        out += rect(x + dx * s, y - h, 9 * s, h, col, sw=3)
        for k in range(1, 5):
            out += path(f"M{fmt(x + dx*s)},{fmt(y - k*h/5)} L{fmt(x + dx*s + 9*s)},{fmt(y - k*h/5)}", stroke=shade(col, -.35), sw=2)
        out += leaf_big(x + dx * s + 4 * s, y - h + 12 * s, .45 * s, -30 - 40 * i, shade(col, .1))
    return out


def mushroom(x, y, s, col="#e8413c"):
    return (rect(x - 5 * s, y - 18 * s, 10 * s, 18 * s, "#f4e3c1", sw=3)
            + path(f"M{fmt(x - 18*s)},{fmt(y - 16*s)} Q{fmt(x)},{fmt(y - 42*s)} {fmt(x + 18*s)},{fmt(y - 16*s)} Z", fill=col, sw=3)
            + circle(x - 6 * s, y - 26 * s, 3 * s, "#ffffff", sw=0) + circle(x + 7 * s, y - 22 * s, 3 * s, "#ffffff", sw=0))


def boulders(x, y, s, col):
    return rock(x - 20 * s, y, s * .8, shade(col, -.08)) + rock(x + 18 * s, y, s, col)


def layer_far(t, T, v=0):
    H = 420
    r = Rng(11 + t)
    m = Rng(1000 + 10 * t + v)  # the variant's middle
    dec = Decor(v)
    s = ""
    if t == 2:
        # snowy peaks; a variant raises and lowers the middle ones
        pts = []
        n = 12
        for i in range(n + 1):
            x = i * SW / n
            peak = i % 2 == 1
            pts.append((x, 130 + r.uniform(-40, 20) if peak else 290 + r.uniform(-20, 20)))
        pts[-1] = (SW, pts[0][1])
        if v:
            for i in range(2, n - 1):
                x, y = pts[i]
                pts[i] = (x, y + (m.uniform(-60, 30) if i % 2 else m.uniform(-25, 25)))
        step = SW / n
        ext = [(pts[-2][0] - SW, pts[-2][1])] + pts + [(pts[1][0] + SW, pts[1][1])]
        d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in ext) + f" L{fmt(SW + step)},{H + 10} L{fmt(-step)},{H + 10} Z"
        s += path(d, fill=T["far"], sw=5)
        for i in range(1, n + 1, 2):
            (x0, y0), (x1, y1), (x2, y2) = pts[i - 1], pts[i], pts[i + 1]
            f = .32
            s += poly([(x1 + (x0 - x1) * f, y1 + (y0 - y1) * f), (x1, y1), (x1 + (x2 - x1) * f, y1 + (y2 - y1) * f),
                       (x1 + (x2 - x1) * f * .5, y1 + (y2 - y1) * f * .75), (x1, y1 + (y0 - y1) * f * .6), (x1 + (x0 - x1) * f * .5, y1 + (y0 - y1) * f * .8)], "#ffffff", sw=4)
        ridge = Ridge(330, [(3, 24, .5), (7, 10, 1.2)], bend_terms(50 + v, 26) if v else ())
        if v == 1:
            pk = pts[5]
            s += pylon(pk[0] - 160, ridge.y(pk[0] - 160) + 6, .7) + pylon(pk[0] + 160, ridge.y(pk[0] + 160) + 6, .7)
            s += path(f"M{fmt(pk[0] - 160)},{fmt(ridge.y(pk[0] - 160) - 96)} Q{fmt(pk[0])},{fmt(ridge.y(pk[0]) - 40)} {fmt(pk[0] + 160)},{fmt(ridge.y(pk[0] + 160) - 96)}", stroke=OUT_SOFT, sw=3)
        s += ridge.band(H, fill=T["far2"], sw=5)
        if v == 2:
            s += frozen_lake(SW * .55, ridge.y(SW * .55) + 40, 1.2)
    else:
        ridge = Ridge(210, [(2, 50, 0.3), (5, 26, 1.7), (9, 10, 0.4)], bend_terms(60 + v, 34) if v else ())
        s += ridge.band(H, fill=T["far"], sw=5)
        if v == 1 and t in (0, 1):
            s += castle(SW * .5, ridge.y(SW * .5) + 30, .9) if t == 0 else waterfall(SW * .45, ridge.y(SW * .45) + 60, 1.0)
        if v == 1 and t == 3:
            s += volcano(SW * .5, ridge.y(SW * .5) + 40, 1.0)
        if v == 2 and t == 3:
            s += temple(SW * .45, ridge.y(SW * .45) + 36, 1.0)
        for i in range(5):
            cx = r.uniform(0, SW)
            dec.base(cx, 120, lambda xx: cloud(xx, 60 + r.uniform(0, 10) * 0, 1.0, "#ffffff"))
        if v:
            for i in range(3):
                dec.middle(m.uniform(EDGE + 120, SW - EDGE - 120), 120, lambda xx: cloud(xx, m.uniform(40, 90), m.uniform(.7, 1.2), "#ffffff"))
        if v == 2 and t in (0, 1):
            dec.middle(SW * .62, 60, lambda xx: balloon(xx, 90, .9, "#ff7a3d" if t == 0 else "#8e52c9", "#ffd23f"))
        s += dec.s
        dec.s = ""
        near = Ridge(300, [(3, 30, 2.2), (6, 14, 0.1), (12, 6, 1.0)], bend_terms(70 + v, 20) if v else ())
        s += near.band(H, fill=T["far2"], sw=5)
        if t == 3:
            for i in range(14):
                x = i * SW / 14 + 40
                y = near.y(x)
                dec.base(x, 60, lambda xx, y=y: palm(xx, y + 14, .55, shade(T["far2"], -.12)))
            if v:
                for i in range(5):
                    x = m.uniform(EDGE + 60, SW - EDGE - 60)
                    dec.middle(x, 60, lambda xx: palm(xx, near.y(xx) + 14, m.uniform(.45, .65), shade(T["far2"], -.12)))
    s += dec.s
    # atmospheric haze band at the bottom keeps the far layer soft
    s += rect(0, H - 40, SW, 50, shade(T["far2"], .1), sw=0, fill_opacity=.5)
    return s, H


def layer_mid(t, T, v=0):
    H = 440
    r = Rng(101 + t)
    m = Rng(2000 + 10 * t + v)
    dec = Decor(v)
    terms = [(2, 40, 1.1), (4, 24, 0.2), (8, 10, 2.0)]
    ridge = Ridge(230, terms, bend_terms(80 + v, 30) if v else ())
    s = ridge.band(H, fill=T["mid"], sw=5)
    # stripes of field / shading
    s += Ridge(320, [(3, 20, 0.7), (6, 10, 1.4)], bend_terms(90 + v, 16) if v else ()).band(H, fill=T["mid2"], sw=5)
    yat = ridge.y
    if t == 0:
        xs = [120, 250, 330, 520, 760, 900, 1010, 1260, 1400, 1610, 1750, 1930]
        for i, x in enumerate(xs):
            y = yat(x) + 10
            if i % 4 == 2:
                dec.base(x, 60, lambda xx, y=y: church(xx, y, .9))
            elif i % 3 == 0:
                dec.base(x, 60, lambda xx, y=y: tree_round(xx, y, .9, T["near"], T["near2"]))
            else:
                dec.base(x, 60, lambda xx, y=y, i=i: house(xx, y, .9, roof="#d9453b" if i % 2 else "#c2382f", tall=i % 5 == 1))
        if v == 1:
            for x, fn in ((360, lambda xx: tree_round(xx, yat(xx) + 10, .8, T["near"], T["near2"])),
                          (620, lambda xx: barn(xx, yat(xx) + 10, .9)), (760, lambda xx: silo(xx, yat(xx) + 10, .9)),
                          (980, lambda xx: haybale(xx, yat(xx) + 12, .8)), (1060, lambda xx: haybale(xx, yat(xx) + 12, .7)),
                          (1300, lambda xx: house(xx, yat(xx) + 10, .9, roof="#c2382f")),
                          (1560, lambda xx: tree_round(xx, yat(xx) + 10, 1.0, T["near"], T["near2"])),
                          (1700, lambda xx: barn(xx, yat(xx) + 10, .7))):
                dec.middle(x, 60, fn)
        elif v == 2:
            for x, fn in ((380, lambda xx: house(xx, yat(xx) + 10, .9, tall=True)),
                          (560, lambda xx: windmill(xx, yat(xx) + 10, .9)),
                          (820, lambda xx: tree_round(xx, yat(xx) + 10, .8, T["near"], T["near2"])),
                          (1020, lambda xx: church(xx, yat(xx) + 10, .8)), (1240, lambda xx: house(xx, yat(xx) + 10, .8)),
                          (1420, lambda xx: house(xx, yat(xx) + 10, .9, roof="#c2382f")),
                          (1640, lambda xx: tree_round(xx, yat(xx) + 10, .9, T["near"], T["near2"]))):
                dec.middle(x, 60, fn)
    elif t == 1:
        # a river winding in the valley (the same at every picture's ends)
        rv = f"M-10,{H - 120} C400,{H - 170} 700,{H - 60} 1020,{H - 110} C1340,{H - 160} 1700,{H - 70} {SW + 10},{H - 120} L{SW + 10},{H - 80} C1700,{H - 30} 1340,{H - 120} 1020,{H - 70} C700,{H - 20} 400,{H - 130} -10,{H - 80} Z"
        s += path(rv, fill="#4fb3e8", sw=5) + path(f"M200,{H - 120} L260,{H - 124} M820,{H - 84} L900,{H - 88} M1500,{H - 104} L1560,{H - 106}", stroke="#bfe8ff", sw=4)
        if v == 0:
            bx, by = 1020, H - 120
            s += path(f"M{bx - 90},{by + 40} L{bx - 90},{by - 10} L{bx + 90},{by - 10} L{bx + 90},{by + 40} L{bx + 60},{by + 40} Q{bx},{by - 20} {bx - 60},{by + 40} Z", fill="#c9b48a", sw=5)
            for xx in range(bx - 80, bx + 90, 24):
                s += path(f"M{xx},{by - 10} L{xx},{by - 2}", stroke=OUT_SOFT, sw=3)
        elif v == 1:
            s += boat(1020, H - 96, .9)
        for i, x in enumerate([140, 420, 600, 1300, 1480, 1700, 1900]):
            y = yat(x) + 10
            if i == 2:
                dec.base(x, 80, lambda xx, y=y: windmill(xx, y, 1.0))
            else:
                dec.base(x, 60, lambda xx, y=y: tree_round(xx, y, .8, T["near"], T["near2"]))
        if v == 1:
            for x in (380, 470, 560, 1180, 1260):
                dec.middle(x, 30, lambda xx: sheep(xx, yat(xx) + 40, .9))
            for x in (700, 1420, 1650):
                dec.middle(x, 60, lambda xx: tree_round(xx, yat(xx) + 10, m.uniform(.7, .9), T["near"], T["near2"]))
        elif v == 2:
            dec.middle(760, 80, lambda xx: watermill(xx, yat(xx) + 10, .9))
            for x in (420, 560, 1120, 1240, 1360, 1600):
                dec.middle(x, 60, lambda xx: tree_round(xx, yat(xx) + 10, m.uniform(.6, .85), "#e86f6f" if m.next() < .4 else T["near"], T["near2"]))
    elif t == 2:
        for i in range(16):
            x = i * SW / 16 + r.uniform(0, 60)
            y = yat(x) + 14
            dec.base(x, 50, lambda xx, y=y: tree_pine(xx, y, .9, "#2f7d5b", snow=True))
        if v == 1:
            dec.middle(900, 70, lambda xx: cabin(xx, yat(xx) + 12, 1.0))
            for x in (420, 560, 700, 1120, 1300, 1480, 1650):
                dec.middle(x, 50, lambda xx: tree_pine(xx, yat(xx) + 14, m.uniform(.75, 1.0), "#2f7d5b", snow=True))
        elif v == 2:
            s += frozen_lake(1000, yat(1000) + 70, 1.5)
            for x in (400, 520, 640, 1380, 1500, 1640):
                dec.middle(x, 50, lambda xx: tree_pine(xx, yat(xx) + 14, m.uniform(.7, 1.0), "#2f7d5b", snow=True))
        s += dec.s
        dec.s = ""
        # snow caps along the ridge
        s += Ridge(232, terms, ridge.bend).line(stroke="#ffffff", sw=7)
    else:
        for i in range(18):
            x = i * SW / 18 + r.uniform(0, 40)
            y = yat(x) + 16
            if i % 3 == 0:
                dec.base(x, 90, lambda xx, y=y: palm(xx, y, 1.0, "#3aa85a"))
            else:
                dec.base(x, 60, lambda xx, y=y: tree_round(xx, y, 1.1, "#1f8a45", "#145a2c", "#6b4a2f"))
        if v == 1:
            dec.middle(1000, 90, lambda xx: waterfall(xx, yat(xx) + 40, .8, rock="#6f7288"))
            for x in (400, 560, 720, 1280, 1440, 1620):
                dec.middle(x, 90, lambda xx: palm(xx, yat(xx) + 16, m.uniform(.8, 1.1), "#3aa85a"))
        elif v == 2:
            dec.middle(760, 70, lambda xx: stilt_hut(xx, yat(xx) + 16, 1.0))
            dec.middle(1300, 70, lambda xx: stilt_hut(xx, yat(xx) + 16, .85))
            for x in (450, 1000, 1120, 1560):
                dec.middle(x, 60, lambda xx: tree_round(xx, yat(xx) + 16, m.uniform(.9, 1.2), "#1f8a45", "#145a2c", "#6b4a2f"))
    s += dec.s
    return s, H


def layer_near(t, T, v=0):
    H = 480
    r = Rng(201 + t)
    m = Rng(3000 + 10 * t + v)
    dec = Decor(v)
    terms = [(3, 22, 0.9), (7, 10, 0.3), (11, 4, 2.0)]
    ridge = Ridge(360, terms, bend_terms(100 + v, 14) if v else ())
    yat = ridge.y
    if t == 0:
        for i, x in enumerate(range(60, SW, 150)):
            if i % 3 == 0:
                dec.base(x, 80, lambda xx: tree_round(xx, yat(xx) + 8, 1.5, T["grass"], T["grass2"]))
            else:
                dec.base(x, 40, lambda xx: bush(xx, yat(xx) + 6, 1.2, T["grass2"]))
        if v == 1:
            for x, fn in ((330, lambda xx: haybale(xx, yat(xx) + 8, 1.3)), (420, lambda xx: haybale(xx, yat(xx) + 8, 1.1)),
                          (700, lambda xx: scarecrow(xx, yat(xx) + 8, 1.3)),
                          (1000, lambda xx: tree_round(xx, yat(xx) + 8, 1.4, T["grass"], T["grass2"])),
                          (1350, lambda xx: haybale(xx, yat(xx) + 8, 1.2)),
                          (1600, lambda xx: bush(xx, yat(xx) + 6, 1.3, T["grass2"]))):
                dec.middle(x, 60, fn)
        elif v == 2:
            for x, fn in ((360, lambda xx: mailbox(xx, yat(xx) + 8, 1.3)),
                          (560, lambda xx: tree_round(xx, yat(xx) + 8, 1.7, T["grass"], T["grass2"])),
                          (900, lambda xx: bush(xx, yat(xx) + 6, 1.4, T["grass2"])),
                          (1250, lambda xx: tree_round(xx, yat(xx) + 8, 1.3, "#e86f6f", T["grass2"])),
                          (1500, lambda xx: bush(xx, yat(xx) + 6, 1.1, T["grass2"]))):
                dec.middle(x, 80, fn)
            for x in range(300, SW - 300, 45):
                dec.middle(x, 10, lambda xx: flower(int(xx), int(yat(xx)) + 28, ["#ff5fa2", "#ffffff", "#ffe46b"][int(xx) // 45 % 3]))
        s = dec.s + fence(0, SW, 386)
        dec.s = ""
    elif t == 1:
        for i, x in enumerate(range(80, SW, 170)):
            dec.base(x, 80, lambda xx, i=i: tree_round(xx, yat(xx) + 8, 1.3, T["grass2"], T["near2"]) if i % 2 == 0 else bush(xx, yat(xx) + 6, 1.1, T["grass2"]))
        for x in range(20, SW, 37):
            dec.base(x, 10, lambda xx, x=x: flower(int(xx), int(yat(xx)) + 30, ["#ff5fa2", "#ffffff", "#ffe46b", "#b08cff"][(x // 37) % 4]))
        if v == 1:
            for x in (340, 640, 1100, 1500):
                dec.middle(x, 60, lambda xx: boulders(xx, yat(xx) + 20, 1.2, "#a9a08c"))
            for x in (480, 880, 1300, 1680):
                dec.middle(x, 80, lambda xx: tree_round(xx, yat(xx) + 8, m.uniform(1.1, 1.5), T["grass2"], T["near2"]))
        elif v == 2:
            for x in (420, 520, 980, 1080, 1180):
                dec.middle(x, 30, lambda xx: sheep(xx, yat(xx) + 26, 1.3))
            for x in (700, 1450, 1650):
                dec.middle(x, 40, lambda xx: bush(xx, yat(xx) + 6, m.uniform(1., 1.3), T["grass2"]))
        s = dec.s
        dec.s = ""
    elif t == 2:
        for i, x in enumerate(range(50, SW, 120)):
            dec.base(x, 60, lambda xx, i=i: tree_pine(xx, yat(xx) + 10, 1.6 if i % 2 else 1.2, "#2f5a4a", snow=True))
            if i % 3 == 1:
                dec.base(x + 60, 40, lambda xx: rock(xx, yat(xx) + 16, 1.4, "#8c8fa3"))
        if v == 1:
            dec.middle(620, 30, lambda xx: snowman(xx, yat(xx) + 14, 1.4))
            dec.middle(1280, 40, lambda xx: signpost(xx, yat(xx) + 14, 1.3))
            for x in (380, 900, 1050, 1500, 1700):
                dec.middle(x, 60, lambda xx: tree_pine(xx, yat(xx) + 10, m.uniform(1.1, 1.7), "#2f5a4a", snow=True))
            dec.middle(1150, 40, lambda xx: boulders(xx, yat(xx) + 16, 1.3, "#8c8fa3"))
        elif v == 2:
            for x in range(300, SW - 300, 75):
                dec.middle(x, 50, lambda xx: tree_pine(xx, yat(xx) + 10, m.uniform(.9, 1.5), "#2f5a4a" if m.next() < .6 else "#3a6d5a", snow=m.next() < .7))
        s = dec.s
        dec.s = ""
    else:
        for i, x in enumerate(range(40, SW, 100)):
            dec.base(x, 120, lambda xx, i=i: leaf_big(xx, yat(xx) + 10, 1.2, -40 - (i % 3) * 30, T["grass"] if i % 2 else "#3aa85a")
                     + leaf_big(xx, yat(xx) + 10, 1.0, -140 + (i % 2) * 20, "#2e9e4f"))
        for i, x in enumerate(range(120, SW, 260)):
            dec.base(x, 100, lambda xx: palm(xx, yat(xx) + 20, 1.6, "#2e9e4f"))
        if v:
            for i, x in enumerate(range(260, SW - 260, 140)):
                dec.middle(x, 120, lambda xx, i=i: leaf_big(xx, yat(xx) + 10, m.uniform(.9, 1.2), -30 - (i % 3) * 35, T["grass"] if (i + v) % 2 else "#3aa85a"))
        if v == 1:
            for x in (320, 560, 800, 1040, 1280, 1520, 1720):
                dec.middle(x, 60, lambda xx: fern(xx, yat(xx) + 14, m.uniform(1.1, 1.5), "#3aa85a" if m.next() < .5 else "#2e9e4f"))
            for x in (440, 920, 1400):
                dec.middle(x, 20, lambda xx: hibiscus(xx, yat(xx) + 20, 1.4))
        elif v == 2:
            for x in (380, 860, 1360, 1640):
                dec.middle(x, 60, lambda xx: bamboo(xx, yat(xx) + 20, 1.3))
            for x in (600, 1120, 1500):
                dec.middle(x, 30, lambda xx: mushroom(xx, yat(xx) + 20, 1.3, "#e8413c" if m.next() < .6 else "#ffb000"))
        s = dec.s
        dec.s = ""
    s += ridge.band(H, fill=T["near"], sw=5)
    s += Ridge(420, [(4, 10, 1.3), (9, 5, 0.2)], bend_terms(110 + v, 8) if v else ()).band(H, fill=T["near2"], sw=0)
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
            names = []
            for v in range(VARIANTS):
                body, H = fn(t, T, v)
                name = f"bg{t}_{nm}" + (f"_{v}" if v else "")
                sheet.add(name, atl, SW, H, body, pivot=(0, 0), ppu=BG_PPU, group="world", tile="x",
                          desc=f"{T['title']} parallax layer ({nm}), picture {v + 1} of {VARIANTS}; repeats "
                               "horizontally and continues into any picture of its layer, pivot bottom-left",
                          hide_on_low_fps=True if nm == "near" else None)
                names.append(name)
            ids[nm] = names
        sheet.add(f"ground{t}_fill", atl, 512, 512, ground_fill(t, T), pivot=(0, 1), ppu=GROUND_PPU, group="world", tile="xy",
                  desc=f"{T['title']} ground fill texture, repeats in both directions (4 m)")
        sheet.add(f"ground{t}_edge", atl, 512, 112, ground_edge(t, T), pivot=(0, 1 - 28 / 112), ppu=GROUND_PPU, group="world", tile="x",
                  surface_px=28, desc=f"{T['title']} surface strip laid along the road top; the road line is 28 px from its top (the pivot)")
        out["themes"].append(dict(index=t, name=T["title"], far=ids["far"][0], mid=ids["mid"][0], near=ids["near"][0],
                                  pictures={k: ids[k] for k in ("far", "mid", "near")}, hide_on_low_fps="near",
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
