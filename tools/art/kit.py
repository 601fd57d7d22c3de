"""Small SVG kit used by the Hillvex art sources.

Every sprite is one SVG document in pixel units at its bake size, so
rsvg-convert renders it 1:1. The helpers here only build SVG text; the
shapes themselves live in the src_*.py modules.
"""
import math

OUT = "#2b1d2e"          # the bold dark outline used everywhere
OUT_SOFT = "#4a3547"     # inner detail lines
WHITE = "#ffffff"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def path(d, fill="none", stroke=OUT, sw=5, **kw):
    return f'<path d="{d}" {attrs(fill=fill, stroke=stroke if sw else None, stroke_width=sw if sw else None, stroke_linejoin="round", stroke_linecap="round", **kw)}/>'


def rect(x, y, w, h, fill, rx=0, stroke=OUT, sw=5, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, stroke=stroke if sw else None, stroke_width=sw if sw else None, stroke_linejoin="round", **kw)}/>'


def circle(cx, cy, r, fill, stroke=OUT, sw=5, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else None, stroke_width=sw if sw else None, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=5, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw else None, stroke_width=sw if sw else None, **kw)}/>'


def poly(pts, fill, stroke=OUT, sw=5, close=True, **kw):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + (" Z" if close else "")
    return path(d, fill=fill, stroke=stroke, sw=sw, **kw)


def g(body, transform=None, **kw):
    return f'<g {attrs(transform=transform, **kw)}>{body}</g>'


def text(x, y, s, size, fill, weight="bold", anchor="middle", family="DejaVu Sans", stroke=None, sw=0, **kw):
    return (f'<text {attrs(x=x, y=y, font_family=family, font_size=size, font_weight=weight, text_anchor=anchor, fill=fill, stroke=stroke, stroke_width=sw or None, stroke_linejoin="round", paint_order="stroke", **kw)}>{s}</text>')


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'


def radgrad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{st}</radialGradient>'


def smooth_closed(pts):
    """Closed Catmull-Rom spline through pts as an SVG path."""
    n = len(pts)
    d = f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d + " Z"


def smooth_open(pts):
    n = len(pts)
    d = f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d


def periodic(width, terms, x):
    """Sum of sines whose periods divide width exactly, so strips tile."""
    y = 0.0
    for k, amp, phase in terms:
        y += amp * math.sin(2 * math.pi * k * x / width + phase)
    return y


def ridge_path(width, height, base, terms, step=8, extra=0):
    """Closed filled band from a periodic ridge line down to the bottom edge.
    The path runs a little past both edges so outlines tile cleanly."""
    pts = []
    x = -extra
    while x <= width + extra:
        pts.append((x, base + periodic(width, terms, x)))
        x += step
    d = smooth_open(pts)
    d += f" L{fmt(width + extra)},{fmt(height + 20)} L{fmt(-extra)},{fmt(height + 20)} Z"
    return d, pts


def ridge_line(width, base, terms, step=8, extra=0):
    pts = []
    x = -extra
    while x <= width + extra:
        pts.append((x, base + periodic(width, terms, x)))
        x += step
    return smooth_open(pts), pts


def ridge_y(width, base, terms, x):
    return base + periodic(width, terms, x)


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (0, 1) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + " Z"


def shade(hexc, f):
    """Lighten (f>0) or darken (f<0) a #rrggbb colour."""
    h = hexc.lstrip("#")
    r, gg, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if f >= 0:
        r, gg, b = (int(c + (255 - c) * f) for c in (r, gg, b))
    else:
        r, gg, b = (int(c * (1 + f)) for c in (r, gg, b))
    return f"#{r:02x}{gg:02x}{b:02x}"


def rgba(hexc, a=255):
    h = hexc.lstrip("#")
    return [int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a]


class Rng:
    """Tiny deterministic generator so sources are the same on every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xFFFFFFFF
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


class Sheet:
    """Collects sprite sources and their index entries."""

    def __init__(self):
        self.sprites = []
        self.names = set()

    def add(self, name, atlas, w, h, body, defs="", pivot=(0.5, 0.5), ppu=100,
            group="", desc="", **meta):
        assert name not in self.names, name
        self.names.add(name)
        entry = dict(name=name, atlas=atlas, w=int(w), h=int(h), pivot=[round(pivot[0], 4), round(pivot[1], 4)],
                     ppu=ppu, group=group, desc=desc)
        entry.update({k: v for k, v in meta.items() if v is not None})
        entry["svg"] = svg(int(w), int(h), body, defs)
        self.sprites.append(entry)
        return entry
