"""Path builders shared by the art sources: rounded polygons and car bodies."""
import math
from kit import fmt


def rounded(pts, default_r=6, close=True):
    """Polygon with rounded corners. pts: (x, y) or (x, y, r)."""
    P = [(p[0], p[1], p[2] if len(p) > 2 else default_r) for p in pts]
    n = len(P)
    segs = []
    rng = range(n) if close else range(1, n - 1)
    d = ""
    if not close:
        d = f"M{fmt(P[0][0])},{fmt(P[0][1])}"
    for i in rng:
        x0, y0, _ = P[(i - 1) % n]
        x1, y1, r = P[i]
        x2, y2, _ = P[(i + 1) % n]
        l1 = math.hypot(x1 - x0, y1 - y0) or 1
        l2 = math.hypot(x2 - x1, y2 - y1) or 1
        rr = min(r, l1 / 2, l2 / 2)
        a = (x1 + (x0 - x1) * rr / l1, y1 + (y0 - y1) * rr / l1)
        b = (x1 + (x2 - x1) * rr / l2, y1 + (y2 - y1) * rr / l2)
        if not d:
            d = f"M{fmt(a[0])},{fmt(a[1])}"
        else:
            d += f" L{fmt(a[0])},{fmt(a[1])}"
        d += f" Q{fmt(x1)},{fmt(y1)} {fmt(b[0])},{fmt(b[1])}"
    if close:
        d += " Z"
    else:
        d += f" L{fmt(P[-1][0])},{fmt(P[-1][1])}"
    return d


def car_body(top, bottom, arches, r=8):
    """Body outline: `top` runs from the rear-bottom corner over the roof to the
    front-bottom corner (x growing to the front); the bottom edge returns at
    y=`bottom` with wheel arches (cx, cy, radius) cut out of it."""
    d = rounded(top, r, close=False)
    fx = top[-1][0]
    for cx, cy, ra in sorted(arches, key=lambda a: -a[0]):
        dy = bottom - cy
        if abs(dy) >= ra:
            continue
        dx = math.sqrt(ra * ra - dy * dy)
        large = 1 if dy > 0 else 0
        d += f" L{fmt(cx + dx)},{fmt(bottom)} A{fmt(ra)},{fmt(ra)} 0 {large} 0 {fmt(cx - dx)},{fmt(bottom)}"
    d += f" L{fmt(top[0][0])},{fmt(bottom)} Z"
    return d
