"""HUD, panels, buttons, icons and menu art. All UI sprites are in 1920x1080
reference pixels (100 px per unit). No text is drawn except the logo: every
label is rendered by the game from the localisation tables. Sprites meant for
9-slice stretching carry "slice": [left, top, right, bottom] in px."""
import math
from kit import (OUT, OUT_SOFT, path, rect, circle, ellipse, poly, g, fmt, shade, star_pts,
                 radgrad, lingrad, gear_path, text, Rng)
from shapes import rounded
import src_world as WORLD
import src_drivers as DRV
import src_cars as CARS

UPPU = 100
GREEN, GREEN_D = "#6cc93a", "#3f9a22"
RED, RED_D = "#f0524a", "#b52f2a"
BLUE, BLUE_D = "#3fa9e8", "#2475b5"
YELLOW, YELLOW_D = "#ffcd2e", "#d89a10"
GREY, GREY_D = "#b9c0cc", "#858c99"
CREAM, CREAM_D = "#fff4d6", "#e8cf98"
NAVY = "#2f3f73"


# ------------------------------------------------------------ building blocks
def button(w, h, col, dark, r=None, pressed=False):
    r = r or h * 0.32
    lip = 0 if pressed else 10
    top = 6 + (10 if pressed else 0)
    s = rect(4, 4 + 10, w - 8, h - 8 - 10, dark, rx=r, sw=6)
    s += rect(4, top, w - 8, h - 8 - 10 - (0 if pressed else 0) + (0 if not pressed else -6) - (lip - 10 if pressed else 0) - 4 + (4 if pressed else 0), col, rx=r, sw=6) if False else ""
    body_h = h - 8 - 10 - 6 if not pressed else h - 8 - 16
    s += rect(4, top - 2 if not pressed else top, w - 8, body_h, col, rx=r, sw=6)
    s += rect(4 + r * .5, top + 6, w - 8 - r, body_h * .28, "#ffffff", rx=body_h * .14, sw=0, fill_opacity=.35)
    return s


def round_button(d, col, dark, pressed=False):
    r = d / 2 - 6
    off = 8 if not pressed else 2
    s = circle(d / 2, d / 2 + 4, r, dark, sw=6)
    s += circle(d / 2, d / 2 - off / 2 + (4 if pressed else 0), r - 1, col, sw=6)
    s += ellipse(d / 2, d / 2 - r * .5, r * .6, r * .26, "#ffffff", sw=0, fill_opacity=.35)
    return s


def panel(w, h, fill=CREAM, rim=CREAM_D, r=36):
    s = rect(6, 10, w - 12, h - 14, shade(rim, -.25), rx=r, sw=0, fill_opacity=.6)
    s += rect(6, 6, w - 12, h - 16, fill, rx=r, sw=7)
    s += rect(20, 20, w - 40, h - 44, "none", rx=r - 12, stroke=rim, sw=5)
    return s


def plate(w, h, col="#3a3840", op=.8, r=None):
    r = r or h / 2
    return rect(4, 4, w - 8, h - 8, col, rx=r, sw=5, fill_opacity=op)


# ------------------------------------------------------------ icon glyphs (128 canvas)
def icon(kind, col="#ffffff", sw=6):
    c = col
    if kind == "home":
        return poly([(20, 64), (64, 22), (108, 64), (96, 64), (96, 106), (74, 106), (74, 80), (54, 80), (54, 106), (32, 106), (32, 64)], c, sw=sw)
    if kind == "retry":
        return path("M96,50 A36,36 0 1 0 100,78", stroke=OUT, sw=24) + path("M96,50 A36,36 0 1 0 100,78", stroke=c, sw=13) + poly([(84, 20), (112, 52), (76, 58)], c, sw=sw)
    if kind == "next":
        return poly([(24, 48), (70, 48), (70, 24), (108, 64), (70, 104), (70, 80), (24, 80)], c, sw=sw)
    if kind == "back":
        return poly([(104, 48), (58, 48), (58, 24), (20, 64), (58, 104), (58, 80), (104, 80)], c, sw=sw)
    if kind == "play":
        return poly([(40, 24), (104, 64), (40, 104)], c, sw=sw)
    if kind == "pause":
        return rect(32, 24, 22, 80, c, rx=5, sw=sw) + rect(74, 24, 22, 80, c, rx=5, sw=sw)
    if kind == "settings":
        return path(gear_path(64, 64, 48, 36, 8), fill=c, sw=sw) + circle(64, 64, 15, shade(c, -.3) if c != "#ffffff" else "#8fa0b8", sw=sw)
    if kind == "close":
        return path("M32,32 L96,96 M96,32 L32,96", stroke=OUT, sw=30) + path("M32,32 L96,96 M96,32 L32,96", stroke=c, sw=18)
    if kind == "check":
        return path("M26,66 L52,92 L102,36", stroke=OUT, sw=30) + path("M26,66 L52,92 L102,36", stroke=c, sw=18)
    if kind == "coin":
        return circle(64, 64, 44, "#f6c431", sw=sw) + circle(64, 64, 31, "#ffdb5c", stroke="#d69a12", sw=5) + poly(star_pts(64, 64, 19, 8), "#f6a712", sw=0)
    if kind == "video":
        return rect(16, 34, 70, 60, c, rx=12, sw=sw) + poly([(86, 54), (112, 38), (112, 90), (86, 74)], c, sw=sw) + poly([(42, 48), (64, 64), (42, 80)], "#e8413c", sw=4)
    if kind == "video_off":
        return icon("video", c, sw) + path("M20,108 L108,20", stroke=OUT, sw=22) + path("M20,108 L108,20", stroke="#e8413c", sw=11)
    if kind == "lock":
        return path("M40,60 L40,44 A24,24 0 0 1 88,44 L88,60", stroke=OUT, sw=24) + path("M40,60 L40,44 A24,24 0 0 1 88,44 L88,60", stroke="#c7cdd6", sw=12) \
            + rect(26, 56, 76, 58, "#f6c431", rx=12, sw=sw) + circle(64, 80, 9, OUT, sw=0) + rect(60, 82, 8, 18, OUT, rx=3, sw=0)
    if kind == "star":
        return poly(star_pts(64, 68, 52, 22), "#ffd21f", sw=sw) + poly(star_pts(64, 68, 30, 13), "#ffe97a", sw=0)
    if kind == "share":
        return circle(36, 64, 16, c, sw=sw) + circle(92, 32, 16, c, sw=sw) + circle(92, 96, 16, c, sw=sw) + \
            path("M50,56 L78,40 M50,72 L78,88", stroke=OUT, sw=16) + path("M50,56 L78,40 M50,72 L78,88", stroke=c, sw=7)
    if kind in ("sound_on", "sound_off"):
        s = poly([(18, 48), (42, 48), (70, 22), (70, 106), (42, 80), (18, 80)], c, sw=sw)
        if kind == "sound_on":
            s += path("M84,44 Q98,64 84,84 M94,30 Q120,64 94,98", stroke=OUT, sw=16) + path("M84,44 Q98,64 84,84 M94,30 Q120,64 94,98", stroke=c, sw=7)
        else:
            s += path("M84,46 L114,82 M114,46 L84,82", stroke=OUT, sw=20) + path("M84,46 L114,82 M114,46 L84,82", stroke="#e8413c", sw=10)
        return s
    if kind == "music":
        return path("M48,92 L48,30 L100,20 L100,82", stroke=OUT, sw=18) + path("M48,92 L48,30 L100,20 L100,82", stroke=c, sw=8) \
            + ellipse(38, 94, 16, 12, c, sw=sw) + ellipse(90, 84, 16, 12, c, sw=sw)
    if kind == "info":
        return circle(64, 64, 48, c, sw=sw) + circle(64, 38, 8, BLUE_D, sw=0) + rect(57, 54, 14, 40, BLUE_D, rx=5, sw=0)
    if kind == "cart":
        return path("M14,30 L32,30 L44,80 L98,80 L110,44 L38,44", fill=c, sw=sw) + circle(50, 98, 10, c, sw=sw) + circle(92, 98, 10, c, sw=sw)
    if kind == "plus":
        return path("M64,26 L64,102 M26,64 L102,64", stroke=OUT, sw=30) + path("M64,26 L64,102 M26,64 L102,64", stroke=c, sw=18)
    if kind == "gift":
        return rect(20, 54, 88, 56, "#e8413c", rx=6, sw=sw) + rect(14, 40, 100, 22, "#ff6a5c", rx=6, sw=sw) + rect(56, 40, 16, 70, "#ffd21f", sw=5) \
            + path("M64,40 Q40,10 30,30 Q30,42 64,40 Q88,10 98,30 Q98,42 64,40", fill="#ffd21f", sw=5)
    if kind == "trophy":
        return path("M36,20 L92,20 L88,58 Q84,80 64,82 Q44,80 40,58 Z", fill="#ffd21f", sw=sw) + path("M36,30 Q14,30 18,50 Q22,62 40,62 M92,30 Q114,30 110,50 Q106,62 88,62", stroke=OUT, sw=14) \
            + path("M36,30 Q14,30 18,50 Q22,62 40,62 M92,30 Q114,30 110,50 Q106,62 88,62", stroke="#ffd21f", sw=6) + rect(54, 82, 20, 16, "#d89a10", sw=5) + rect(36, 96, 56, 16, "#8a5530", rx=4, sw=5)
    if kind == "flag":
        return rect(26, 14, 10, 100, c, rx=4, sw=5) + path("M36,18 L104,18 L88,44 L104,70 L36,70 Z", fill="#e8413c", sw=sw)
    if kind == "exit":
        return rect(26, 16, 56, 96, "#8a5530", rx=6, sw=sw) + circle(70, 66, 5, "#ffd21f", sw=3) + poly([(74, 52), (100, 52), (100, 40), (120, 64), (100, 88), (100, 76), (74, 76)], c, sw=sw)
    if kind == "car":
        return path("M14,80 L16,60 L36,56 L50,34 L88,34 L104,56 L116,62 L116,80 Z", fill=c, sw=sw) + circle(38, 84, 14, "#3a3840", sw=sw) + circle(92, 84, 14, "#3a3840", sw=sw) \
            + path("M54,40 L64,40 L64,56 L44,56 Z M70,40 L84,40 L96,56 L70,56 Z", fill=BLUE, sw=4)
    if kind == "person":
        return circle(64, 40, 22, c, sw=sw) + path("M24,112 Q24,70 64,70 Q104,70 104,112 Z", fill=c, sw=sw)
    if kind == "engine":
        return rect(24, 44, 70, 50, "#9aa3b0", rx=8, sw=sw) + rect(40, 28, 40, 18, "#9aa3b0", rx=4, sw=sw) + rect(94, 58, 18, 24, "#9aa3b0", rx=4, sw=sw) \
            + rect(10, 56, 16, 26, "#9aa3b0", rx=4, sw=sw) + poly([(58, 52), (46, 72), (60, 72), (52, 90), (74, 64), (60, 64), (68, 52)], "#ffd21f", sw=3)
    if kind == "suspension":
        return path("M64,14 " + " ".join(f"L{34 if i % 2 else 94},{24 + i * 11}" for i in range(8)) + " L64,114", stroke=OUT, sw=16) \
            + path("M64,14 " + " ".join(f"L{34 if i % 2 else 94},{24 + i * 11}" for i in range(8)) + " L64,114", stroke="#ffd21f", sw=7) \
            + rect(40, 8, 48, 12, "#9aa3b0", rx=4, sw=5) + rect(40, 108, 48, 12, "#9aa3b0", rx=4, sw=5)
    if kind == "fuel":
        return path("M28,34 L48,16 L96,16 L96,112 L28,112 Z", fill="#e8413c", sw=sw) + rect(48, 8, 24, 14, "#59606e", rx=3, sw=5) \
            + path("M62,44 Q80,70 78,82 Q76,96 62,96 Q48,96 46,82 Q44,70 62,44 Z", fill="#ffd21f", sw=5)
    if kind == "speed":
        return path("M16,92 A48,48 0 1 1 112,92", stroke=OUT, sw=22) + path("M16,92 A48,48 0 1 1 112,92", stroke="#ffffff", sw=12) \
            + path("M64,92 L96,48", stroke=OUT, sw=16) + path("M64,92 L96,48", stroke="#e8413c", sw=7) + circle(64, 92, 10, "#3a3840", sw=5)
    if kind == "grip":
        return circle(64, 64, 48, "#3a3840", sw=sw) + circle(64, 64, 24, "#c7cdd6", sw=sw) \
            + "".join(rect(58, 12, 12, 14, "#59606e", sw=0, transform=f"rotate({a} 64 64)") for a in range(0, 360, 30))
    if kind == "hand":
        return path("M50,118 L40,82 Q30,70 36,62 Q44,58 52,70 L52,18 Q52,8 62,8 Q72,8 72,18 L72,52 Q82,46 88,56 Q98,50 102,62 Q112,58 114,70 L112,96 Q108,112 98,118 Z", fill="#ffffff", sw=sw)
    if kind == "wifi_off":
        return "".join(path(f"M{64 - r},{88 - r * .55} Q64,{88 - r * 1.35} {64 + r},{88 - r * .55}", stroke=OUT, sw=18) + path(f"M{64 - r},{88 - r * .55} Q64,{88 - r * 1.35} {64 + r},{88 - r * .55}", stroke=c, sw=9) for r in (22, 40, 56)) \
            + circle(64, 96, 9, c, sw=5) + path("M20,112 L108,20", stroke=OUT, sw=22) + path("M20,112 L108,20", stroke="#e8413c", sw=11)
    if kind == "purse":
        return path("M18,52 Q18,36 34,36 L94,36 Q110,36 110,52 L110,100 Q110,112 96,112 L32,112 Q18,112 18,100 Z", fill="#b5652b", sw=sw) \
            + rect(74, 60, 40, 28, "#8a5530", rx=8, sw=5) + circle(88, 74, 5, "#ffd21f", sw=3) + path("M40,36 Q64,10 88,36", stroke=OUT, sw=6)
    if kind == "gamepad":
        return path("M20,56 Q24,36 44,36 L84,36 Q104,36 108,56 L114,86 Q116,102 100,102 Q92,102 84,88 L44,88 Q36,102 28,102 Q12,102 14,86 Z", fill=c, sw=sw) \
            + path("M40,52 L40,72 M30,62 L50,62", stroke=OUT, sw=8) + circle(86, 56, 6, "#e8413c", sw=3) + circle(98, 68, 6, "#3fa9e8", sw=3)
    if kind == "map":
        return poly([(14, 30), (46, 18), (82, 30), (114, 18), (114, 98), (82, 110), (46, 98), (14, 110)], "#fff4d6", sw=sw) + path("M46,18 L46,98 M82,30 L82,110", stroke=OUT_SOFT, sw=4) \
            + path("M26,80 Q50,50 70,70 T104,40", stroke="#e8413c", sw=5, stroke_dasharray="8 6")
    if kind == "layout":
        return icon("car", c, sw)
    raise KeyError(kind)


ICONS = ["home", "retry", "next", "back", "play", "pause", "settings", "close", "check", "coin", "video", "video_off", "lock", "star",
         "share", "sound_on", "sound_off", "music", "info", "cart", "plus", "gift", "trophy", "flag", "exit", "car", "person",
         "engine", "suspension", "fuel", "speed", "grip", "wifi_off", "purse", "gamepad", "map"]


def flag_en(w, h):
    s = rect(0, 0, w, h, "#2b4aa0", sw=0)
    s += path(f"M0,0 L{w},{h} M{w},0 L0,{h}", stroke="#ffffff", sw=h * .2) + path(f"M0,0 L{w},{h} M{w},0 L0,{h}", stroke="#e3121b", sw=h * .07)
    s += path(f"M{w / 2},0 L{w / 2},{h} M0,{h / 2} L{w},{h / 2}", stroke="#ffffff", sw=h * .32) + path(f"M{w / 2},0 L{w / 2},{h} M0,{h / 2} L{w},{h / 2}", stroke="#e3121b", sw=h * .18)
    return s


def flag_hi(w, h):
    s = rect(0, 0, w, h / 3, "#ff9933", sw=0) + rect(0, h / 3, w, h / 3, "#ffffff", sw=0) + rect(0, 2 * h / 3, w, h / 3, "#138808", sw=0)
    s += circle(w / 2, h / 2, h * .14, "none", stroke="#000088", sw=3)
    s += "".join(path(f"M{fmt(w/2)},{fmt(h/2)} L{fmt(w/2 + h*.14*math.cos(a))},{fmt(h/2 + h*.14*math.sin(a))}", stroke="#000088", sw=1.5) for a in [i * math.pi / 12 for i in range(24)])
    return s


def landscape_card(t, w, h):
    """Miniature of a theme's world for its card."""
    T = WORLD.THEMES[t]
    top, hor = WORLD.SKIES[t][0]
    gid = f"sky{t}"
    s = rect(0, 0, w, h, f"url(#{gid})", sw=0)
    defs = lingrad(gid, [(0, top), (1, hor)])
    sc = h / 600
    far, _ = WORLD.layer_far(t, T)
    mid, _ = WORLD.layer_mid(t, T)
    near, _ = WORLD.layer_near(t, T)
    s += g(far, transform=f"translate(-300,{fmt(h * .12)}) scale(0.5)")
    s += g(mid, transform=f"translate(-420,{fmt(h * .30)}) scale(0.55)")
    s += g(near, transform=f"translate(-200,{fmt(h * .33)}) scale(0.62)")
    edge = WORLD.ground_edge(t, T)
    fill = WORLD.ground_fill(t, T)
    s += g(g(fill, transform="translate(0,0)") + g(fill, transform="translate(512,0)"), transform=f"translate(0,{fmt(h * .80)}) scale(.6)")
    s += g(edge + g(edge, transform="translate(512,0)"), transform=f"translate(0,{fmt(h * .80 - 28 * .6)}) scale(.6)")
    return s, defs


def build(sheet):
    H, U = "hud", "ui"

    def add(name, atlas, w, h, body, desc, pivot=(0.5, 0.5), defs="", slice_=None, **kw):
        sheet.add(name, atlas, w, h, body, defs=defs, pivot=pivot, ppu=UPPU, group=atlas, desc=desc, slice=slice_, **kw)

    # ---------------- HUD
    def pedal(col, dark, w, h, pressed, ribs):
        sq = 14 if pressed else 0
        s = rect(w * .35, h - 40, w * .3, 34, "#59606e", rx=8, sw=5)
        s += rect(10, 10 + sq, w - 20, h - 50 - sq, dark, rx=28, sw=7)
        s += rect(10, 10 + sq, w - 20, h - 62 - sq, col if not pressed else shade(col, -.12), rx=28, sw=7)
        for i in range(ribs):
            y = 40 + sq + i * (h - 120 - sq) / max(1, ribs - 1)
            s += rect(30, y, w - 60, 14, shade(col, -.28), rx=7, sw=0)
        s += rect(26, 20 + sq, w - 52, 12, "#ffffff", rx=6, sw=0, fill_opacity=.35)
        return s
    for pressed in (False, True):
        st = "pressed" if pressed else "up"
        add(f"ui_paddle_gas_{st}", H, 200, 300, pedal(GREEN, GREEN_D, 200, 300, pressed, 6),
            f"throttle pedal (right paddle), {st}; the same art serves both control layouts")
        add(f"ui_paddle_brake_{st}", H, 240, 260, pedal(RED, RED_D, 240, 260, pressed, 4),
            f"brake / reverse pedal (left paddle), {st}")

    # layout pictures for the settings screen (leftPaddle / rightPaddle pictures)
    def layout_pic(swapped):
        """The car in the air with the way each pedal turns it."""
        s = panel(360, 240, "#e8f4ff", "#b9d8f2", 28)
        # throttle: nose up (standard) or nose down (swapped); the brake the other way
        tilt = -18 if not swapped else 18
        s += g(g(icon("car", "#f0524a"), transform="translate(-64,-64)"), transform=f"translate(180,96) rotate({tilt}) scale(1.05)")
        up = "M250,70 A80,80 0 0 0 112,60"      # counter-clockwise over the car: nose up
        down = "M110,60 A80,80 0 0 1 248,70"    # clockwise: nose down
        gas_arc = up if not swapped else down
        brake_arc = "M120,150 A70,70 0 0 0 240,150" if not swapped else "M240,150 A70,70 0 0 1 120,150"
        s += path(gas_arc, stroke=OUT, sw=16) + path(gas_arc, stroke=GREEN, sw=8, marker_end="url(#ahg)")
        s += path(brake_arc, stroke=OUT, sw=14) + path(brake_arc, stroke=RED, sw=6, marker_end="url(#ahr)")
        # the two pedals
        s += g(pedal(RED, RED_D, 240, 260, False, 4), transform="translate(30,160) scale(0.26)")
        s += g(pedal(GREEN, GREEN_D, 200, 300, False, 6), transform="translate(282,150) scale(0.26)")
        return s
    heads = "".join(f'<marker id="{i}" viewBox="0 0 10 10" refX="3" refY="5" markerWidth="3.2" markerHeight="3.2" orient="auto">'
                    f'<path d="M0,0 L10,5 L0,10 Z" fill="{c}" stroke="{OUT}" stroke-width="1.6" stroke-linejoin="round"/></marker>'
                    for i, c in (("ahg", GREEN), ("ahr", RED)))
    add("ui_layout_standard", U, 360, 240, layout_pic(False), "control layout picture: standard (throttle tilts the nose up)", defs=heads)
    add("ui_layout_swapped", U, 360, 240, layout_pic(True), "control layout picture: swapped (throttle tilts the nose down)", defs=heads)

    # gauges
    def gauge(kind):
        w, h = 300, 300
        s = circle(150, 150, 140, "#3a3840", sw=7) + circle(150, 150, 122, "#fff4d6", sw=5)
        if kind == "fuel":
            # half dial: E on the left (180 deg), F on the right (0 deg)
            s = path("M14,170 A136,136 0 0 1 286,170 L286,190 L14,190 Z", fill="#3a3840", sw=7) + path("M34,170 A116,116 0 0 1 266,170 Z", fill="#fff4d6", sw=5)
            s += path("M44,170 A106,106 0 0 1 60,112", stroke="#e8413c", sw=14)
            for i in range(9):
                a = math.pi - i * math.pi / 8
                r1, r2 = 100, 86 if i % 2 == 0 else 92
                s += path(f"M{fmt(150 + r1*math.cos(a))},{fmt(170 - r1*math.sin(a))} L{fmt(150 + r2*math.cos(a))},{fmt(170 - r2*math.sin(a))}", sw=6)
            s += g(icon("fuel"), transform="translate(122,98) scale(.44)")
            s += rect(50, 140, 24, 22, "#e8413c", rx=4, sw=0) + rect(226, 140, 24, 22, GREEN, rx=4, sw=0)
            return s, (w, 200), (150 / w, 1 - 170 / 200)
        if kind == "speed":
            s += path("M62,238 A124,124 0 1 1 238,238", stroke="none", sw=0)
            for i in range(13):
                a = math.radians(225 - i * 22.5)
                r1, r2 = 112, 94 if i % 2 == 0 else 102
                s += path(f"M{fmt(150 + r1*math.cos(a))},{fmt(150 - r1*math.sin(a))} L{fmt(150 + r2*math.cos(a))},{fmt(150 - r2*math.sin(a))}", sw=6 if i % 2 == 0 else 4)
            s += path("M" + f"{fmt(150 + 108*math.cos(math.radians(-45)))},{fmt(150 - 108*math.sin(math.radians(-45)))}" + f" A108,108 0 0 0 {fmt(150 + 108*math.cos(math.radians(20)))},{fmt(150 - 108*math.sin(math.radians(20)))}", stroke="#e8413c", sw=10)
            s += g(icon("speed", "#ffffff"), transform="translate(124,190) scale(.42)")
        else:  # boost
            for i in range(9):
                a = math.radians(210 - i * 30)
                s += path(f"M{fmt(150 + 112*math.cos(a))},{fmt(150 - 112*math.sin(a))} L{fmt(150 + 96*math.cos(a))},{fmt(150 - 96*math.sin(a))}", sw=6)
            s += path(f"M{fmt(150 + 104*math.cos(math.radians(210)))},{fmt(150 - 104*math.sin(math.radians(210)))} A104,104 0 0 1 {fmt(150 + 104*math.cos(math.radians(90)))},{fmt(150 - 104*math.sin(math.radians(90)))}", stroke="#3fa9e8", sw=10)
            s += path(f"M{fmt(150 + 104*math.cos(math.radians(90)))},{fmt(150 - 104*math.sin(math.radians(90)))} A104,104 0 0 1 {fmt(150 + 104*math.cos(math.radians(-30)))},{fmt(150 - 104*math.sin(math.radians(-30)))}", stroke="#ff8a00", sw=10)
            s += poly([(150, 176), (138, 208), (148, 208), (142, 234), (164, 200), (152, 200), (160, 176)], "#ffd21f", sw=4)
        return s, (w, h), (0.5, 0.5)
    for kind in ("fuel", "speed", "boost"):
        body, (w, h), pv = gauge(kind)
        add(f"ui_gauge_{kind}", H, w, h, body, f"{kind} gauge face; its needle turns about the pivot", pivot=pv,
            **({"needle_note": "fuel needle angle: 0 deg points at full (right), 180 deg at empty (left)"} if kind == "fuel" else {}))
    add("ui_needle", H, 140, 28, path("M10,14 L130,10 L136,14 L130,18 Z", fill="#e8413c", sw=5) + circle(14, 14, 10, "#3a3840", sw=5), "gauge needle pointing right at rotation 0; pivot at its hub",
        pivot=(14 / 140, 0.5))
    # counters
    add("ui_counter_coin", H, 320, 90, plate(320, 90) + g(icon("coin"), transform="translate(4,2) scale(.67)"), "coin counter back; the count text goes right of the coin (x 100..300)", slice_=[96, 40, 44, 40])
    add("ui_counter_distance", H, 320, 90, plate(320, 90) + g(icon("flag"), transform="translate(10,4) scale(.64)"), "distance counter back with a flag; the text goes right of it", slice_=[96, 40, 44, 40])
    add("ui_counter_target", H, 260, 70, plate(260, 70, NAVY, .85) + poly([(24, 35), (44, 20), (44, 50)], "#ffd21f", sw=3), "distance-target label back (metres to the target)", slice_=[56, 30, 34, 30])
    # start lights
    lamp = lambda cx, cy, col, lit: circle(cx, cy, 44, col if lit else shade(col, -.65), sw=6) + (circle(cx - 12, cy - 14, 12, "#ffffff", sw=0, fill_opacity=.6) if lit else "")
    frame = rect(40, 6, 160, 420, "#3a3840", rx=40, sw=7) + rect(110, 420, 20, 60, "#59606e", sw=5)
    add("ui_lights_frame", H, 240, 480, frame + lamp(120, 84, RED, False) + lamp(120, 214, YELLOW, False) + lamp(120, 344, GREEN, False),
        "start-lights housing with three unlit lamps (lamp centres at y = 84, 214, 344 px)", lamp_centres_px=[[120, 84], [120, 214], [120, 344]])
    for nm, col in (("red", RED), ("yellow", YELLOW), ("green", "#5cdc3a")):
        add(f"ui_light_{nm}", H, 120, 120, circle(60, 60, 56, col, sw=0, fill_opacity=.35) + lamp(60, 60, col, True), f"lit {nm} lamp, laid over its place on the housing")
    # banner, award, warnings
    rib = (poly([(10, 40), (70, 40), (56, 80), (70, 120), (10, 120), (34, 80)], shade(RED, -.2), sw=6)
           + poly([(710, 40), (770, 40), (746, 80), (770, 120), (710, 120), (724, 80)], shade(RED, -.2), sw=6)
           + rect(50, 14, 680, 100, RED, rx=20, sw=7) + rect(70, 26, 640, 16, "#ffffff", rx=8, sw=0, fill_opacity=.3))
    add("ui_level_banner", H, 780, 140, rib, "level start banner ribbon (\"level n\" text on it)", slice_=[120, 50, 120, 50])
    burst = poly(star_pts(200, 150, 150, 118, 16), "#ffd21f", sw=6) + circle(200, 150, 104, "#ff8a00", sw=6) + circle(200, 150, 90, "none", stroke="#ffd97a", sw=5)
    add("ui_award_popup", H, 400, 300, burst, "award pop-up burst (\"+25\" and the caption go on it)")
    add("ui_low_fuel", H, 260, 230, poly([(130, 10), (250, 220), (10, 220)], YELLOW, sw=8) + poly([(130, 40), (222, 204), (38, 204)], "none", stroke="#3a3840", sw=4)
        + g(icon("fuel"), transform="translate(84,88) scale(.72)"), "low-fuel warning sign (blinks with the alarm)")
    add("ui_name_tag", H, 220, 80, rect(6, 6, 208, 52, "#2f3f73", rx=22, sw=5, fill_opacity=.9) + poly([(96, 56), (124, 56), (110, 74)], "#2f3f73", sw=0)
        + path("M96,58 L110,74 L124,58", stroke=OUT, sw=5), "driver name tag above a friend's or rival car (name text inside)", pivot=(0.5, 0.05), slice_=[30, 26, 30, 30])
    add("ui_shadow_vignette", H, 256, 256, rect(0, 0, 256, 256, "url(#vig)", sw=0), "screen-edge vignette for paused / dead states (stretch to the screen)",
        defs=radgrad("vig", [(0, "#000000", 0), (.7, "#000000", .15), (1, "#000000", .6)]))

    # ---------------- generic UI pieces
    for nm, col, dark in (("green", GREEN, GREEN_D), ("red", RED, RED_D), ("blue", BLUE, BLUE_D), ("yellow", YELLOW, YELLOW_D), ("grey", GREY, GREY_D)):
        add(f"ui_btn_{nm}", U, 300, 120, button(300, 120, col, dark), f"{nm} button, 9-slice", slice_=[44, 40, 44, 50])
        add(f"ui_btn_{nm}_pressed", U, 300, 120, button(300, 120, col, dark, pressed=True), f"{nm} button pressed, 9-slice", slice_=[44, 40, 44, 50])
        add(f"ui_btn_round_{nm}", U, 140, 140, round_button(140, col, dark), f"{nm} round icon button")
    add("ui_panel", U, 240, 240, panel(240, 240), "cream panel background, 9-slice", slice_=[64, 64, 64, 64])
    add("ui_panel_dark", U, 240, 240, panel(240, 240, "#34405e", "#4e5f88"), "dark blue panel background, 9-slice", slice_=[64, 64, 64, 64])
    add("ui_panel_header", U, 400, 110, rect(6, 6, 388, 90, BLUE, rx=30, sw=7) + rect(24, 18, 352, 16, "#ffffff", rx=8, sw=0, fill_opacity=.3),
        "panel title bar, 9-slice", slice_=[48, 44, 48, 44])
    pat = rect(0, 0, 256, 256, "#3a4f8f", sw=0)
    for i in range(-2, 6):
        pat += path(f"M{i * 64 - 10},-10 L{i * 64 + 266},266", stroke="#42589c", sw=22)
    pat += circle(64, 64, 20, "none", stroke="#5670b8", sw=6) + poly(star_pts(192, 192, 24, 10), "#5670b8", sw=0)
    pat += circle(192, 64, 8, "#5670b8", sw=0) + circle(64, 192, 8, "#5670b8", sw=0)
    add("ui_pattern", U, 256, 256, pat, "soft blue pattern that tiles, behind the loading overlay and menu panels", tile="xy")
    add("ui_dim", U, 16, 16, rect(0, 0, 16, 16, "#101428", sw=0, fill_opacity=.6), "translucent dark overlay behind pop-up panels (stretch)", slice_=[4, 4, 4, 4])
    add("ui_progress_back", U, 400, 56, rect(4, 4, 392, 48, "#3a3840", rx=24, sw=6), "progress bar track, 9-slice", slice_=[28, 24, 28, 24])
    add("ui_progress_fill", U, 400, 56, rect(10, 10, 380, 36, GREEN, rx=18, sw=0) + rect(24, 14, 352, 10, "#ffffff", rx=5, sw=0, fill_opacity=.35),
        "progress bar fill, 9-slice (or fill horizontally)", slice_=[28, 24, 28, 24])
    add("ui_spinner", U, 160, 160, CARS.wheel_svg("knobby", "spokes5", "#f6c431").replace('', ''), "loading spinner: a wheel that turns")
    for k in ICONS:
        add(f"ui_icon_{k}", U, 128, 128, icon(k), f"icon: {k.replace('_', ' ')}")
    add("ui_star_filled", U, 150, 150, g(icon("star"), transform="scale(1.17)"), "star (earned), win panel and level buttons")
    add("ui_star_empty", U, 150, 150, g(poly(star_pts(64, 68, 52, 22), "#6f6a78", sw=6) + poly(star_pts(64, 68, 30, 13), "#85808f", sw=0), transform="scale(1.17)"), "star slot (not earned)")
    add("ui_arrow_left", U, 120, 140, poly([(96, 10), (20, 70), (96, 130)], YELLOW, sw=7), "browse arrow, left")
    add("ui_arrow_right", U, 120, 140, poly([(24, 10), (100, 70), (24, 130)], YELLOW, sw=7), "browse arrow, right")

    # revive offer buttons
    for nm, ic, col, dark in (("coin", "coin", GREEN, GREEN_D), ("video", "video", BLUE, BLUE_D)):
        for dis in (False, True):
            c1, c2 = (GREY, GREY_D) if dis else (col, dark)
            body = button(360, 130, c1, c2) + g(icon(ic, "#ffffff" if not dis else "#e4e6ea"), transform="translate(18,8) scale(.82)")
            add(f"ui_btn_revive_{nm}{'_disabled' if dis else ''}", U, 360, 130, body,
                f"revive by {nm} button{' (disabled look)' if dis else ''}; price or caption text right of the icon")
    add("ui_btn_rent", U, 360, 130, button(360, 130, "#ff8a00", "#c45f00") + g(icon("video"), transform="translate(18,8) scale(.82)"),
        "rewarded-video button look \"Rent\" (video available)")
    add("ui_btn_noads", U, 360, 130, button(360, 130, GREY, GREY_D) + g(icon("video_off", "#e4e6ea"), transform="translate(18,8) scale(.82)"),
        "rewarded-video button look \"NoAds\" (no video available)")

    # panels with art
    add("ui_result_header", U, 620, 180, poly(star_pts(310, 96, 96, 70, 14), "#ffd21f", sw=6) + rect(20, 60, 580, 96, RED, rx=26, sw=7)
        + rect(40, 70, 540, 18, "#ffffff", rx=9, sw=0, fill_opacity=.3), "result / win panel title ribbon with a sun burst")
    add("ui_win_burst", U, 700, 700, g("".join(poly([(350, 350), (350 + 360 * math.cos(a), 350 + 360 * math.sin(a)), (350 + 360 * math.cos(a + .2), 350 + 360 * math.sin(a + .2))], "#fff1a0", sw=0, fill_opacity=.55)
                                         for a in [i * math.pi / 8 for i in range(16)])) + circle(350, 350, 180, "url(#wb)", sw=0),
        "rotating light rays behind the win stars", defs=radgrad("wb", [(0, "#ffffff", .8), (1, "#ffffff", 0)]))
    add("ui_tv", U, 300, 260, rect(20, 30, 260, 190, "#3a3840", rx=28, sw=7) + rect(42, 50, 216, 150, "#8fd1ff", rx=14, sw=5)
        + poly([(130, 94), (180, 125), (130, 156)], "#ffffff", sw=5) + path("M110,30 L80,4 M190,30 L220,4", stroke=OUT, sw=7) + rect(70, 220, 40, 24, "#3a3840", sw=5) + rect(190, 220, 40, 24, "#3a3840", sw=5),
        "television with a play sign (forced-video panel, free-coins offer)")
    add("ui_fuel_upgrade", U, 260, 260, circle(130, 130, 120, "#fff4d6", sw=7) + g(icon("fuel"), transform="translate(40,50) scale(1.2)")
        + poly([(190, 40), (236, 100), (210, 100), (210, 150), (170, 150), (170, 100), (144, 100)], GREEN, sw=6), "fuel-upgrade offer badge: fuel can with an up arrow")
    add("ui_upgrade_offer", U, 260, 260, circle(130, 130, 120, "#fff4d6", sw=7) + g(icon("engine"), transform="translate(40,50) scale(1.2)")
        + poly([(190, 40), (236, 100), (210, 100), (210, 150), (170, 150), (170, 100), (144, 100)], GREEN, sw=6), "in-race engine / speed upgrade offer badge")
    # tutorial overlays
    add("ui_tut_hand", U, 160, 170, g(icon("hand"), transform="translate(10,10) scale(1.1)"), "tutorial pointing hand; pivot at the finger tip", pivot=(70 / 160, 1 - 18 / 170))
    add("ui_tut_arrow", U, 240, 160, path("M20,130 Q60,20 200,40", stroke=OUT, sw=30) + path("M20,130 Q60,20 200,40", stroke="#ffd21f", sw=18) + poly([(176, 10), (232, 42), (182, 76)], "#ffd21f", sw=6),
        "tutorial curved arrow")
    add("ui_tut_ring", U, 200, 200, circle(100, 100, 80, "none", stroke="#ffffff", sw=14) + circle(100, 100, 80, "none", stroke=OUT, sw=4), "tap ring under the tutorial hand (scale and fade it)")
    add("ui_tut_tilt", U, 360, 240, g(icon("car", "#f0524a"), transform="translate(110,40) scale(1.1)")
        + path("M60,200 A150,150 0 0 1 300,200", stroke=OUT, sw=22) + path("M60,200 A150,150 0 0 1 300,200", stroke="#ffd21f", sw=12)
        + poly([(282, 170), (324, 212), (270, 222)], "#ffd21f", sw=5), "tilt tutorial picture: the car turning in the air")

    # ---------------- menus
    # logo: chunky letters with outline and shine
    letters = "HILLVEX"
    cols = [RED, YELLOW, GREEN, BLUE, "#ff8a00", "#b26ee8", RED]
    lg = ""
    for i, ch in enumerate(letters):
        x = 80 + i * 122
        rot = [-6, 4, -3, 5, -4, 6, -5][i]
        lg += g(text(0, 0, ch, 170, cols[i], family="DejaVu Sans", weight="bold", stroke=OUT, sw=26)
                + text(0, 0, ch, 170, cols[i], family="DejaVu Sans", weight="bold")
                + text(-4, -6, ch, 170, "#ffffff", family="DejaVu Sans", weight="bold", fill_opacity=.25),
                transform=f"translate({x},{215}) rotate({rot})")
    hills = path("M20,300 Q200,230 380,280 Q560,320 740,270 Q880,236 980,290 L980,330 L20,330 Z", fill=GREEN, sw=7)
    logo = hills + lg + g(CARS.wheel_svg("knobby", "star", "#ffd21f"), transform="translate(840,230) scale(.7)")
    add("ui_logo", U, 1000, 360, logo, "HILLVEX logo (the only sprite with lettering)")
    add("ui_splash_badge", U, 420, 420, circle(210, 210, 200, "#ffffff", sw=8) + circle(210, 210, 176, BLUE, sw=6)
        + g(icon("car", "#ffd21f"), transform="translate(82,80) scale(2)"), "studio splash badge shown with the boot progress bar")
    add("ui_flag_english", U, 180, 120, g(flag_en(160, 100), transform="translate(10,10)") + rect(10, 10, 160, 100, "none", rx=8, sw=6), "language choice: English")
    add("ui_flag_hindi", U, 180, 120, g(flag_hi(160, 100), transform="translate(10,10)") + rect(10, 10, 160, 100, "none", rx=8, sw=6), "language choice: Hindi")
    add("ui_toggle_frame", U, 200, 140, rect(6, 6, 188, 128, "none", rx=20, stroke="#ffd21f", sw=10), "highlight frame of the chosen toggle (language, layout)")

    # theme cards with their world art, lock, price and best-score plates
    for t in range(4):
        cw, ch = 400, 520
        inner, defs = landscape_card(t, cw - 40, ch - 40)
        clip = f'<clipPath id="tc{t}"><rect x="20" y="20" width="{cw - 40}" height="{ch - 40}" rx="26"/></clipPath>'
        body = rect(6, 10, cw - 12, ch - 14, shade(CREAM_D, -.3), rx=36, sw=0) + rect(6, 6, cw - 12, ch - 16, CREAM, rx=36, sw=7)
        body += g(g(inner, transform="translate(20,20)"), clip_path=f"url(#tc{t})") + rect(20, 20, cw - 40, ch - 40, "none", rx=26, sw=5)
        add(f"ui_theme_card{t}", U, cw, ch, body, f"theme card {t} ({WORLD.THEMES[t]['title']}); title, price and best score are drawn over it",
            defs=defs + clip)
    add("ui_theme_lock", U, 400, 520, rect(6, 6, 388, 504, "#1b2036", rx=36, sw=0, fill_opacity=.55) + g(icon("lock"), transform="translate(104,150) scale(1.5)"),
        "locked overlay for a theme card")
    add("ui_plate_price", U, 300, 90, plate(300, 90, "#3a3840", .9) + g(icon("coin"), transform="translate(4,2) scale(.67)"), "price plate with a coin (price text right of it)", slice_=[96, 40, 44, 40])
    add("ui_plate_best", U, 300, 90, plate(300, 90, NAVY, .9) + g(icon("trophy"), transform="translate(8,4) scale(.64)"), "best-score plate with a trophy", slice_=[96, 40, 44, 40])
    add("ui_plate_title", U, 340, 90, plate(340, 90, RED, 1), "title plate (theme name, car name)", slice_=[44, 40, 44, 40])

    # level buttons
    lb = rect(8, 12, 184, 184, BLUE_D, rx=36, sw=7) + rect(8, 6, 184, 176, BLUE, rx=36, sw=7) + rect(28, 18, 144, 26, "#ffffff", rx=13, sw=0, fill_opacity=.3)
    add("ui_level_button", U, 200, 210, lb, "level button (number text in the middle, stars below)")
    add("ui_level_button_locked", U, 200, 210, rect(8, 12, 184, 184, GREY_D, rx=36, sw=7) + rect(8, 6, 184, 176, GREY, rx=36, sw=7)
        + g(icon("lock"), transform="translate(52,44) scale(.75)"), "locked level button")
    add("ui_star_small_filled", U, 56, 56, g(icon("star"), transform="scale(.44)"), "small star on level buttons (earned)")
    add("ui_star_small_empty", U, 56, 56, g(poly(star_pts(64, 68, 52, 22), "#3a3840", sw=6, fill_opacity=.6), transform="scale(.44)"), "small star slot on level buttons")

    # character cards and portraits
    add("ui_char_card", U, 380, 520, panel(380, 520, "#e8f4ff", "#b9d8f2", 40) + ellipse(190, 440, 130, 28, "#b9d8f2", sw=0),
        "character card frame (name plate and price go on it)", slice_=[64, 64, 64, 64])
    for key in ("tavik", "mirra", "bendo"):
        add(f"ui_char_{key}", U, 260, 420, g(DRV.figure(key, 0, 1.3, happy=True), transform="translate(61,58)"), f"{DRV.CHARS[key]['title']} portrait for the roster and win panel (first dress)")
    gang = CARS.gremlin(130, 200, 60, bandana=True) + CARS.gremlin(70, 290, 36) + CARS.gremlin(192, 292, 38, flip=True)
    add("ui_char_rasko", U, 260, 420, g(gang, transform="translate(0,40)"), "RASKO GANG portrait for the roster and win panel")

    # garage
    stand = (ellipse(300, 110, 290, 60, "#59606e", sw=7) + rect(10, 110, 580, 40, "#3a3840", sw=0) + ellipse(300, 150, 290, 60, "#3a3840", sw=7)
             + ellipse(300, 108, 290, 60, "#8b929e", sw=7) + ellipse(300, 104, 240, 44, "#a9b0bc", sw=0)
             + "".join(circle(300 + 260 * math.cos(a), 108 + 52 * math.sin(a), 7, "#ffd21f", sw=3) for a in [i * math.pi / 6 for i in range(12)]))
    add("ui_garage_stand", U, 600, 220, stand, "garage turntable stand under the preview car", pivot=(0.5, 1 - 100 / 220))
    gate = rect(10, 10, 580, 380, "#8b929e", rx=12, sw=7) + "".join(rect(24, 28 + i * 44, 552, 30, "#a9b0bc", rx=6, sw=4) for i in range(8)) \
        + rect(220, 330, 160, 24, "#59606e", rx=8, sw=5) + g(icon("lock"), transform="translate(236,120) scale(1)")
    add("ui_lock_gate", U, 600, 400, gate, "garage lock gate (roller shutter with a padlock) over a car that is not available yet")
    # upgrade bars
    add("ui_upgrade_bar_back", U, 400, 60, rect(4, 4, 392, 52, "#3a3840", rx=14, sw=6), "upgrade level bar track, 9-slice", slice_=[20, 20, 20, 20])
    add("ui_upgrade_seg_on", U, 60, 44, rect(4, 4, 52, 36, GREEN, rx=8, sw=4) + rect(10, 8, 40, 8, "#ffffff", rx=4, sw=0, fill_opacity=.35), "upgrade level segment, bought")
    add("ui_upgrade_seg_off", U, 60, 44, rect(4, 4, 52, 36, "#59606e", rx=8, sw=4), "upgrade level segment, not yet bought")
    add("ui_badge_max", U, 180, 110, poly(star_pts(90, 55, 54, 44, 12), "#ffd21f", sw=5) + rect(20, 28, 140, 54, RED, rx=18, sw=5),
        "badge behind the \"MAX\" label of a fully upgraded part")
    add("ui_upgrade_card", U, 300, 360, panel(300, 360, "#e8f4ff", "#b9d8f2", 36), "upgrade card (icon, bar, price button)", slice_=[60, 60, 60, 60])
    # pickers
    add("ui_picker_frame", U, 170, 170, rect(6, 6, 158, 158, "#ffffff", rx=26, sw=6) + rect(16, 16, 138, 138, "#e8f4ff", rx=18, sw=0), "wheel / paint picker slot")
    add("ui_picker_frame_selected", U, 170, 170, rect(6, 6, 158, 158, "#ffffff", rx=26, sw=6) + rect(16, 16, 138, 138, "#e8f4ff", rx=18, sw=0)
        + rect(6, 6, 158, 158, "none", rx=26, stroke="#ffd21f", sw=10) + circle(146, 24, 20, GREEN, sw=5) + path("M136,24 L144,32 L158,16", stroke="#ffffff", sw=5),
        "wheel / paint picker slot, chosen")
    add("ui_paint_swatch", U, 120, 120, path("M60,10 Q100,14 108,50 Q114,90 78,106 Q40,118 18,88 Q4,56 24,30 Q38,10 60,10 Z", fill="#f1f1f4", sw=6)
        + ellipse(44, 40, 16, 9, "#ffffff", sw=0), "paint swatch, near-white: tint it with the paint colour")

    # coin store: six packs, each a bigger pile (then a bag, then a chest)
    def coin_flat(x, y, r=30):
        return ellipse(x, y + 5, r, r * .5, "#d69a12", sw=5) + ellipse(x, y, r, r * .5, "#f6c431", sw=5) + ellipse(x, y - 1, r * .6, r * .28, "#ffdb5c", sw=0)

    def coin_face(x, y, r=30):
        return circle(x, y, r, "#f6c431", sw=5) + circle(x, y, r * .7, "#ffdb5c", stroke="#d69a12", sw=4) + poly(star_pts(x, y, r * .42, r * .18), "#f6a712", sw=0)

    def pyramid(cx, base_y, rows, r=30):
        s = ""
        for ri, cnt in enumerate(rows):
            for j in range(cnt):
                s += coin_flat(cx + (j - (cnt - 1) / 2) * r * 1.55, base_y - ri * r * .62, r)
        return s
    packs = [
        pyramid(120, 190, [2, 1], 34) + coin_face(170, 120, 26),
        pyramid(120, 196, [3, 2, 1], 32),
        pyramid(120, 200, [4, 3, 2, 1], 28) + coin_face(50, 110, 22),
        pyramid(120, 204, [5, 4, 3, 2, 1], 24) + coin_face(196, 96, 22) + coin_face(40, 100, 20),
        path("M40,206 Q20,140 70,110 L90,86 Q70,70 96,64 L144,64 Q170,70 150,86 L170,110 Q220,140 200,206 Z", fill="#b5652b", sw=6)
        + path("M88,88 L152,88", stroke="#ffd21f", sw=8) + coin_face(120, 156, 30) + pyramid(120, 214, [4], 22),
        rect(30, 110, 180, 100, "#a86b34", rx=12, sw=6) + rect(30, 150, 180, 12, "#f6c431", sw=4) + rect(108, 140, 24, 32, "#f6c431", rx=4, sw=4)
        + pyramid(120, 104, [5, 4, 3], 20) + coin_face(60, 60, 22) + coin_face(180, 56, 20) + poly(star_pts(200, 30, 26, 11), "#ffffff", sw=4),
    ]
    for i, s in enumerate(packs):
        add(f"ui_coin_pack{i}", U, 240, 230, s, f"coin pack {i + 1} of 6 (a bigger pile for each pack)")
    add("ui_store_card", U, 300, 380, panel(300, 380, "#fff4d6", "#e8cf98", 36), "coin store card (pack picture, amount and price)", slice_=[60, 60, 60, 60])
    add("ui_ribbon_best", U, 240, 80, poly([(0, 10), (240, 10), (220, 40), (240, 70), (0, 70), (20, 40)], "#e8413c", sw=6), "corner ribbon (\"best value\" caption)", slice_=[30, 30, 30, 30])
    # daily bonus
    add("ui_daily_cell", U, 220, 260, rect(6, 6, 208, 248, "#ffffff", rx=28, sw=6) + rect(18, 18, 184, 46, "#ffd21f", rx=18, sw=4), "daily bonus day cell (tinted by the game: today / other days)")
    add("ui_daily_dark", U, 220, 260, rect(6, 6, 208, 248, "#202a48", rx=28, sw=0, fill_opacity=.5) + g(icon("check"), transform="translate(46,80) scale(1)"), "dark overlay of a day cell that is not today's")
    for i in range(6):
        cnt = [1, 2, 3, 4, 5, 6][i]
        s = ""
        cols = min(cnt, 3)
        for j in range(cnt):
            col, row = j % cols, j // cols
            x = 75 + (col - (cols - 1) / 2) * 44
            s += pyramid(x, 104 - row * 0, [1], 22) if row == 0 else ""
        stacks = [(75 + (c - (cols - 1) / 2) * 44, (cnt + cols - 1 - c) // cols) for c in range(cols)]
        s = ""
        for x, h in stacks:
            for k in range(h + 1):
                s += coin_flat(x, 100 - k * 12, 22)
        add(f"ui_daily_coin{i}", U, 150, 120, s, f"coin stacks in day cell {i + 1}")
    # settings
    add("ui_switch_on", U, 180, 90, rect(6, 6, 168, 78, GREEN, rx=39, sw=6) + circle(130, 45, 32, "#ffffff", sw=6), "sound switch, on")
    add("ui_switch_off", U, 180, 90, rect(6, 6, 168, 78, GREY_D, rx=39, sw=6) + circle(50, 45, 32, "#ffffff", sw=6), "sound switch, off")
    add("ui_slider_track", U, 400, 40, rect(4, 8, 392, 24, "#3a3840", rx=12, sw=5), "slider track, 9-slice", slice_=[16, 16, 16, 16])
    add("ui_slider_fill", U, 400, 40, rect(10, 12, 380, 16, YELLOW, rx=8, sw=0), "slider fill, 9-slice", slice_=[16, 16, 16, 16])
    add("ui_slider_knob", U, 80, 80, circle(40, 40, 32, "#ffffff", sw=6) + circle(40, 40, 16, YELLOW, sw=4), "slider knob")
    # more games
    mg = circle(100, 100, 92, "#b26ee8", sw=7) + circle(100, 100, 76, "#cf9bff", sw=0) + g(icon("gamepad"), transform="translate(36,34) scale(1)")
    add("ui_more_games", U, 200, 200, mg + poly(star_pts(160, 40, 26, 12), "#ffd21f", sw=4), "floating \"more games\" button (English look)")
    add("ui_more_games_other", U, 200, 200, mg, "floating \"more games\" button (look for other languages)")
    add("ui_photo_frame", U, 320, 240, rect(6, 6, 308, 228, "#ffffff", rx=12, sw=6) + rect(24, 22, 272, 170, "none", rx=4, stroke="#d7dde6", sw=4)
        + rect(120, 0, 80, 22, "#ffd21f", rx=4, sw=4, fill_opacity=.85, transform="rotate(-4 160 11)"),
        "photo frame around the shared screenshot (snapShotIMG); the picture goes in the inner area", slice_=[40, 40, 40, 60])
    # full-screen backdrops (drawn at half size; scale 2x to fill 1920 x 1080)
    BW, BH = 1016, 572
    sky = lingrad("mbsky", [(0, "#7cc8f2"), (1, "#d8f1ff")])
    mb = rect(0, 0, BW, BH, "url(#mbsky)", sw=0) + circle(840, 110, 70, "#ffe46b", sw=0, fill_opacity=.9) + circle(840, 110, 96, "#fff3b0", sw=0, fill_opacity=.35)
    for cx, cy, sc in ((160, 90, 1.0), (520, 60, .8), (700, 150, .6)):
        mb += WORLD.cloud(cx, cy, sc)
    for k, (base, col, amp) in enumerate(((330, "#a9d6c4", 40), (400, "#86c84e", 30), (470, "#4f9a2c", 22))):
        pts = [(x, base + amp * math.sin(x / BW * math.pi * (2 + k) + k)) for x in range(-10, BW + 20, 12)]
        mb += path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + f" L{BW + 20},{BH + 10} L-10,{BH + 10} Z", fill=col, sw=5)
    mb += WORLD.tree_round(120, 420, 1.3, "#6cc03e", "#4f9a2c") + WORLD.tree_round(900, 440, 1.5, "#6cc03e", "#4f9a2c")
    mb += path("M-10,560 Q300,500 520,530 T1030,520", stroke="#c98a4a", sw=30) + path("M-10,560 Q300,500 520,530 T1030,520", stroke=OUT, sw=4, fill="none", transform="translate(0,-15)")
    add("ui_menu_back", "ui_backs", BW, BH, mb, "main menu backdrop: hills, sun and a winding road (drawn at half size: scale 2x for 1920 x 1080)", defs=sky)
    gb = rect(0, 0, BW, BH, "#5a6b8f", sw=0) + rect(0, 380, BW, BH - 380, "#3a4660", sw=0) + path(f"M0,380 L{BW},380", stroke=OUT, sw=6)
    for x in range(0, BW, 127):
        gb += rect(x, 0, 127, 380, "none", stroke="#4f5f80", sw=4)
    # shelves with tyres and cans, a tool board, a lamp
    gb += rect(60, 120, 260, 14, "#8a5530", sw=5) + rect(60, 230, 260, 14, "#8a5530", sw=5)
    for i in range(3):
        gb += circle(100 + i * 80, 84, 34, "#2e2a33", sw=5) + circle(100 + i * 80, 84, 14, "#9aa3b0", sw=4)
    for i in range(5):
        gb += rect(80 + i * 48, 176, 34, 54, ["#e8413c", "#3fa9e8", "#ffd21f", "#6cc93a", "#ff8a00"][i], rx=5, sw=4)
    gb += rect(700, 80, 240, 180, "#c98a4a", rx=8, sw=6) + "".join(circle(730 + (i % 6) * 36, 110 + (i // 6) * 40, 4, OUT, sw=0) for i in range(24))
    gb += path("M740,120 L740,200 M780,110 L800,210 M840,120 Q860,160 840,200 M900,110 L900,220", stroke="#59606e", sw=9)
    gb += path("M508,0 L508,60", stroke=OUT, sw=4) + poly([(470, 60), (546, 60), (560, 96), (456, 96)], "#59606e", sw=5) + ellipse(508, 100, 40, 10, "#ffe46b", sw=4)
    gb += poly([(408, 572), (468, 110), (548, 110), (608, 572)], "#fff3b0", sw=0, fill_opacity=.12)
    gb += "".join(rect(x, 470, 60, 12, "#ffd21f", sw=0) for x in range(20, BW, 120)) + rect(0, 466, BW, 20, "none", stroke="#2b1d2e", sw=0)
    add("ui_garage_back", "ui_backs", BW, BH, gb, "garage backdrop: wall with shelves, tool board and a hanging lamp (scale 2x); the stand goes on the floor line at y = 380 px")
    add("ui_credits_badge", U, 220, 220, circle(110, 110, 100, "#ffffff", sw=7) + g(icon("car", RED), transform="translate(46,40) scale(1)")
        + path("M40,170 Q110,210 180,170", stroke=YELLOW, sw=10), "credits screen badge")
    return {}
