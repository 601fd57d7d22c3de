"""Road props: checkpoints, finish, celebration, hazards, set pieces, pickups,
particles and roadside animals. 128 px per metre unless noted."""
import math
from kit import (OUT, OUT_SOFT, path, rect, circle, ellipse, poly, g, fmt, shade, star_pts,
                 radgrad, lingrad, Rng, smooth_closed)
from src_cars import wheel_svg, gremlin

PPU = 128
WOOD = "#c98a4a"
WOOD2 = "#a86b34"


def plank(x, y, w, h, col=WOOD):
    return (rect(x, y, w, h, col, rx=4, sw=5) + path(f"M{x + 8},{y + h * .35} L{x + w * .6},{y + h * .35}", stroke=shade(col, -.25), sw=3)
            + path(f"M{x + w * .4},{y + h * .7} L{x + w - 8},{y + h * .7}", stroke=shade(col, -.25), sw=3)
            + circle(x + 8, y + h / 2, 3, OUT, sw=0) + circle(x + w - 8, y + h / 2, 3, OUT, sw=0))


def build(sheet):
    A = "props"

    def add(name, w, h, body, pivot=(0.5, 0.5), desc="", atlas=A, ppu=PPU, defs="", **kw):
        sheet.add(name, atlas, w, h, body, defs=defs, pivot=pivot, ppu=ppu, group="props", desc=desc, **kw)

    # --- checkpoints and finish
    pole = rect(14, 20, 12, 380, "#e8ecf0", rx=5, sw=5) + "".join(rect(15, 40 + i * 60, 10, 26, "#e8413c", sw=0) for i in range(6))
    flag = path("M26,24 Q80,10 130,30 Q180,50 226,30 L226,120 Q180,140 130,120 Q80,100 26,114 Z", fill="#ffd21f", sw=5)
    flag += poly(star_pts(120, 72, 26, 11), "#e8413c", sw=4)
    add("checkpoint_flag", 240, 410, pole + flag + circle(20, 18, 12, "#ffd21f", sw=5), pivot=(20 / 240, 0),
        desc="checkpoint flag on its pole (every 200 m); pivot at the pole's foot")
    board = (rect(30, 110, 14, 110, "#8a5530", sw=5) + rect(196, 110, 14, 110, "#8a5530", sw=5)
             + rect(6, 10, 228, 120, WOOD, rx=14, sw=6) + rect(20, 24, 200, 92, "#fff4d6", rx=8, sw=4))
    add("checkpoint_board", 240, 220, board, pivot=(0.5, 0), desc="distance board beside the checkpoint; the cream plate (20..220 x 24..116 px) takes the distance text", text_rect_px=[20, 24, 200, 92])
    # finish: two chequered posts with a banner
    chk = ""
    for i in range(14):
        for j in range(2):
            chk += rect(18 + j * 12, 40 + i * 24, 12, 24, "#2b1d2e" if (i + j) % 2 else "#ffffff", sw=0)
    posts = g(rect(16, 40, 28, 336, "#ffffff", sw=5) + chk + rect(16, 40, 28, 336, "none", sw=5))
    banner = rect(10, 10, 500, 70, "#e8413c", rx=10, sw=6) + "".join(
        rect(20 + i * 30, 22 + (i % 2) * 0, 30, 22, "#2b1d2e" if i % 2 else "#ffffff", sw=0) for i in range(16)) + \
        "".join(rect(20 + i * 30, 44, 30, 22, "#ffffff" if i % 2 else "#2b1d2e", sw=0) for i in range(16)) + rect(20, 22, 480, 44, "none", sw=4)
    add("finish_marker", 520, 380, posts + g(posts, transform="translate(460,0)") + banner, pivot=(0.5, 0),
        desc="finish line arch: chequered posts and banner (5 m wide); pivot at the middle of the ground line")
    add("level_flag", 200, 300, rect(14, 20, 12, 280, "#e8ecf0", rx=5, sw=5)
        + path("M26,24 L190,24 L160,70 L190,116 L26,116 Z", fill="#3fa9e8", sw=5) + poly(star_pts(90, 70, 26, 11), "#ffffff", sw=4),
        pivot=(20 / 200, 0), desc="level-end flag (levelCompleteFlag) at the finish of levels 1-5 of a theme")
    add("victory_flag", 260, 420, rect(14, 20, 14, 400, "#f6c431", rx=5, sw=5) + circle(21, 16, 14, "#f6c431", sw=5)
        + path("M28,30 Q90,10 150,36 Q200,56 250,36 L250,150 Q200,170 150,150 Q90,124 28,146 Z", fill="#e8413c", sw=5)
        + poly(star_pts(140, 92, 34, 14), "#ffd21f", sw=4), pivot=(21 / 260, 0), desc="victory flag beside the cake at the end of a theme")
    # cake
    cake = (ellipse(200, 330, 190, 30, "#d7dde6", sw=6)
            + rect(40, 210, 320, 110, "#ff9ccc", rx=20, sw=6) + path("M40,236 Q80,266 120,236 Q160,266 200,236 Q240,266 280,236 Q320,266 360,236 L360,226 L40,226 Z", fill="#ffffff", sw=4)
            + rect(80, 120, 240, 100, "#8a5530", rx=18, sw=6) + path("M80,146 Q110,172 140,146 Q170,172 200,146 Q230,172 260,146 Q290,172 320,146 L320,136 L80,136 Z", fill="#fff4d6", sw=4)
            + "".join(circle(60 + i * 40, 290, 8, ["#e8413c", "#ffd21f", "#3fa9e8", "#8cc63f"][i % 4], sw=3) for i in range(8))
            + "".join(rect(120 + i * 44, 64, 16, 60, ["#3fa9e8", "#ffd21f", "#8cc63f", "#ff6fa8"][i], rx=5, sw=4) + path(f"M{128 + i * 44},64 L{128 + i * 44},52", sw=3) for i in range(4))
            + circle(210, 186, 14, "#e8413c", sw=4))
    add("cake", 400, 370, cake, pivot=(0.5, 40 / 370), desc="big celebration cake at the end of a theme; candle wicks at x = 128, 172, 216, 260 px, y = 52 px (flame sprites go there)",
        candle_wicks_px=[[128, 52], [172, 52], [216, 52], [260, 52]])
    add("candle_flame", 40, 64, path("M20,4 Q36,30 32,44 Q28,60 20,60 Q12,60 8,44 Q4,30 20,4 Z", fill="#ffb020", sw=4)
        + path("M20,24 Q28,38 26,46 Q24,54 20,54 Q16,54 14,46 Q12,38 20,24 Z", fill="#fff1a0", sw=0), pivot=(0.5, 4 / 64),
        desc="candle flame; pivot at its base")

    # --- hazards: kill zones and crash points
    wt = 512
    wave = "M-8,40 " + " ".join(f"Q{fmt(x + 16)},{fmt(24)} {fmt(x + 32)},40 Q{fmt(x + 48)},56 {fmt(x + 64)},40" for x in range(-8, wt + 8, 64)) + f" L{wt + 72},256 L-8,256 Z"
    water = path(wave, fill="#3aa6e0", sw=5) + rect(0, 90, wt, 166, "#2b86c4", sw=0, fill_opacity=.6)
    for i in range(8):
        x = i * 64 + 20
        water += path(f"M{x},{80 + (i % 3) * 40} l24,0", stroke="#bfe8ff", sw=5) + circle(x + 30, 150 + (i % 2) * 50, 5, "#bfe8ff", sw=0, fill_opacity=.7)
    add("water", wt, 256, water, pivot=(0, 1 - 40 / 256), tile="x", desc="water kill zone, repeats horizontally; the surface line is 40 px from the top (the pivot)")
    sp = ""
    for i in range(8):
        x = i * 64
        sp += poly([(x + 4, 120), (x + 32, 8), (x + 60, 120)], "#c7cdd6", sw=5) + poly([(x + 32, 8), (x + 44, 120), (x + 32, 120)], "#8b929e", sw=0)
    sp += rect(-6, 112, 524, 22, "#59606e", sw=5)
    add("spikes", 512, 136, sp, pivot=(0, 0.05), tile="x", desc="spike strip kill zone, repeats horizontally; pivot bottom-left")
    rk = (poly([(10, 200), (30, 110), (90, 60), (160, 70), (200, 120), (214, 200)], "#8c8fa3", sw=6)
          + poly([(90, 60), (120, 120), (200, 120)], "#a9b0c2", sw=4) + poly([(30, 110), (60, 150), (10, 200)], "#6f7288", sw=4)
          + poly([(150, 200), (180, 150), (240, 140), (280, 200)], "#7d8497", sw=6))
    add("rocks", 290, 210, rk, pivot=(0.5, 0.05), desc="rock pile crash point (a wall the car must not hit)")
    add("stone", 160, 150, path(smooth_closed([(20, 90), (40, 30), (90, 12), (140, 40), (148, 100), (110, 140), (50, 138)]), fill="#9aa0b2", sw=6)
        + path("M60,40 Q80,30 100,44", stroke="#c9ceda", sw=6) + path("M40,100 Q70,120 110,110", stroke="#6f7288", sw=5),
        desc="falling stone (StoneFall); pivot at its centre")

    # --- bridges, pipes, ladders
    add("bridge_plank", 256, 48, plank(4, 6, 248, 36), desc="plank of the collapsing bridge (2 m)")
    add("bridge_post", 48, 256, rect(8, 8, 32, 244, WOOD2, rx=6, sw=5) + circle(24, 20, 8, shade(WOOD2, .3), sw=3), pivot=(0.5, 0),
        desc="bridge support post; pivot at its foot")
    add("rope_plank", 128, 40, plank(4, 6, 120, 28, "#d6a060") + path("M0,12 L128,12", stroke="#e8d3a0", sw=4) + path("M0,30 L128,30", stroke="#e8d3a0", sw=4),
        desc="plank of the rope bridge (1 m), ropes across it")
    add("rope", 128, 16, path("M0,8 L128,8", stroke=OUT, sw=12) + path("M0,8 L128,8", stroke="#e8d3a0", sw=7)
        + "".join(path(f"M{x},4 l8,8", stroke="#b8955a", sw=3) for x in range(0, 128, 14)), tile="x", desc="rope segment, repeats horizontally")
    pipe = (rect(10, 10, 492, 60, "#5aa05a", rx=8, sw=6) + rect(10, 20, 492, 12, "#8fd08f", sw=0)
            + rect(0, 2, 40, 76, "#4a8a4a", rx=6, sw=6) + rect(472, 2, 40, 76, "#4a8a4a", rx=6, sw=6)
            + "".join(circle(20 + j * 472 + 0, 14 + i * 52, 4, OUT, sw=0) for i in range(2) for j in range(2)))
    add("pipe", 512, 80, pipe, desc="swinging pipe (PipeBreaking), 4 m; hinge at one end")
    lad = rect(8, 0, 20, 512, WOOD, rx=6, sw=5) + rect(100, 0, 20, 512, WOOD, rx=6, sw=5) + "".join(rect(22, 24 + i * 62, 84, 16, WOOD2, rx=5, sw=4) for i in range(8))
    add("ladder", 128, 512, lad, desc="ladder set piece (ResetLadder), 4 m")

    # --- breakables
    bot = (path("M44,8 L76,8 L74,40 Q108,60 108,100 L108,230 Q108,246 92,246 L28,246 Q12,246 12,230 L12,100 Q12,60 46,40 Z", fill="#5bc97a", sw=6, fill_opacity=.85)
           + rect(40, 0, 40, 16, "#e8413c", rx=4, sw=5) + rect(20, 120, 80, 70, "#fff4d6", rx=6, sw=4) + poly(star_pts(60, 155, 20, 9), "#e8413c", sw=3)
           + path("M28,90 L28,220", stroke="#ffffff", sw=8, stroke_opacity=.6))
    add("bottle", 120, 250, bot, pivot=(0.5, 0.02), desc="giant bottle that shatters (BottleCrush); pivot at its base")
    add("bottle_shard", 40, 40, poly([(4, 30), (16, 4), (36, 14), (26, 36)], "#5bc97a", sw=4, fill_opacity=.85), desc="glass shard for the bottle's crush effect")
    stat = (rect(20, 300, 160, 40, "#a9b0c2", rx=4, sw=6) + rect(36, 270, 128, 34, "#bfc5d2", sw=5)
            + path("M70,270 L64,160 Q60,120 100,116 Q140,120 136,160 L130,270 Z", fill="#cfd4de", sw=6)
            + circle(100, 86, 36, "#cfd4de", sw=6) + path("M64,150 L28,96 M136,150 L170,110", stroke=OUT, sw=22)
            + path("M64,150 L28,96 M136,150 L170,110", stroke="#cfd4de", sw=14) + circle(172, 104, 14, "#cfd4de", sw=5)
            + path("M84,80 l8,0 M108,80 l8,0 M88,100 Q100,108 112,100", stroke=OUT_SOFT, sw=4)
            + path("M70,40 Q100,20 130,40 L124,56 L76,56 Z", fill="#f6c431", sw=5))
    add("statue", 200, 340, stat, pivot=(0.5, 0), desc="stone statue on a plinth that shatters (StatueCrush); pivot at its base")
    add("statue_piece", 56, 48, poly([(6, 40), (14, 8), (44, 4), (52, 36), (30, 46)], "#cfd4de", sw=4), desc="stone chunk of the statue's crush effect")
    coco = circle(36, 38, 30, "#7a4a22", sw=5) + circle(28, 30, 4, "#3a2412", sw=0) + circle(40, 28, 4, "#3a2412", sw=0) + circle(34, 40, 4, "#3a2412", sw=0) + path("M14,30 Q20,14 36,10", stroke="#a8734a", sw=4)
    add("coconut", 72, 72, coco, desc="coconut (CoconutCrush)")
    add("coconut_half", 72, 48, path("M6,10 Q36,60 66,10 Z", fill="#7a4a22", sw=5) + path("M14,12 Q36,44 58,12 Z", fill="#fff8ea", sw=0), desc="broken coconut half for the crush effect")
    pk = (ellipse(60, 64, 54, 44, "#f28a28", sw=6) + ellipse(60, 64, 22, 44, "#f7a34a", sw=4) + path("M60,22 L62,6 Q72,2 74,10", fill="none", stroke="#4f7a2c", sw=8)
          + path("M20,50 Q14,70 24,90 M100,50 Q106,70 96,90", stroke="#d06a18", sw=4))
    add("pumpkin", 120, 112, pk, desc="pumpkin (DualPumpkin: one is crushed, one thrown)")
    add("pumpkin_piece", 48, 40, path("M4,34 Q20,0 44,10 Q40,30 4,34 Z", fill="#f28a28", sw=4), desc="pumpkin chunk for the crush effect")
    # trap: base plate and the kicking arm (animated), spring between
    add("trap_base", 256, 64, rect(6, 24, 244, 34, "#59606e", rx=6, sw=6) + "".join(poly([(20 + i * 28, 24), (34 + i * 28, 4), (48 + i * 28, 24)], "#f6c431", sw=4) for i in range(8)),
        pivot=(0.5, 0.05), desc="trap base plate (AnimatorSingle); pivot bottom centre")
    add("trap_arm", 256, 48, rect(6, 8, 244, 32, "#f6c431", rx=6, sw=6) + "".join(poly([(24 + i * 40, 8), (44 + i * 40, 40), (64 + i * 40, 8)], "#2b1d2e", sw=0) for i in range(6)),
        pivot=(0.04, 0.5), desc="trap's kicking plate; pivot at its hinge (left end)")
    add("trap_spring", 64, 96, path("M32,4 " + " ".join(f"L{8 if i % 2 else 56},{12 + i * 10}" for i in range(8)) + " L32,92", stroke="#c7cdd6", sw=7)
        + path("M32,4 " + " ".join(f"L{8 if i % 2 else 56},{12 + i * 10}" for i in range(8)) + " L32,92", stroke=OUT, sw=2), pivot=(0.5, 0), desc="trap spring")
    plat = (rect(6, 10, 500, 50, "#8c8fa3", rx=10, sw=6) + "".join(poly([(20 + i * 60, 60), (50 + i * 60, 60), (35 + i * 60, 10)], "#f6c431", sw=0) for i in range(8))
            + rect(6, 10, 500, 14, "#c7cdd6", rx=6, sw=0) + rect(6, 10, 500, 50, "none", rx=10, sw=6) + circle(40, 36, 8, "#59606e", sw=4) + circle(472, 36, 8, "#59606e", sw=4))
    add("moving_platform", 512, 72, plat, desc="moving platform (MovingObject), 4 m")
    # truck that drives off (CustomizeAnimation): body and wheel
    tr = (rect(10, 20, 300, 170, "#3fa9e8", rx=10, sw=6) + rect(20, 30, 280, 20, "#8fd1ff", sw=0)
          + path("M310,70 L400,70 L450,130 L456,190 L310,190 Z", fill="#e8413c", sw=6) + path("M330,86 L394,86 L430,130 L330,130 Z", fill="#bfe8ff", sw=5, fill_opacity=.8)
          + rect(0, 186, 470, 24, "#59606e", rx=8, sw=6) + circle(446, 160, 10, "#ffe46b", sw=4)
          + "".join(rect(40 + i * 90, 70, 60, 70, "#ffd21f" if i % 2 else "#ff8a00", rx=6, sw=5) for i in range(3)))
    add("truck", 470, 220, tr, pivot=(0.5, 0.05), desc="delivery truck set piece that drives off; wheels (truck_wheel) at x = 90 and 380 px on its bottom line",
        wheel_px=[[90, 206], [380, 206]])
    add("truck_wheel", 136, 136, wheel_svg("chunky", "truck", "#d7dde6"), desc="truck set-piece wheel (0.5 m radius)")

    # --- pickups
    coin = (circle(48, 48, 42, "#f6c431", sw=6) + circle(48, 48, 30, "#ffdb5c", stroke="#d69a12", sw=5)
            + poly(star_pts(48, 48, 18, 8), "#f6a712", sw=0) + path("M22,34 Q30,16 50,12", stroke="#fff3b0", sw=6))
    add("coin", 96, 96, coin, desc="coin pickup (0.75 m)")
    add("coin_edge", 40, 96, ellipse(20, 48, 14, 42, "#e0a820", sw=6) + rect(14, 10, 12, 76, "#f6c431", sw=0),
        desc="coin seen edge-on, for a spin animation (scale x between coin and coin_edge)")
    can = (path("M16,30 L40,10 L100,10 L100,150 L16,150 Z", fill="#e8413c", sw=6) + rect(40, 0, 30, 16, "#59606e", rx=4, sw=5)
           + rect(74, 2, 18, 10, "#3a3840", rx=3, sw=4) + rect(30, 50, 56, 70, "#ffd21f", rx=6, sw=5)
           + path("M58,62 Q74,84 72,96 Q70,110 58,110 Q46,110 44,96 Q42,84 58,62 Z", fill="#e8413c", sw=4)
           + path("M24,40 L24,140", stroke="#ff8a80", sw=6))
    add("fuel_can", 116, 156, can, desc="fuel can pickup (refills the tank)")
    add("car_shadow", 256, 48, ellipse(128, 24, 124, 20, "url(#shg)", sw=0), defs=radgrad("shg", [(0, "#000000", .45), (1, "#000000", 0)]),
        desc="soft shadow under the player's car (carShadow); stretch its width in the air")

    # --- particles (white ones are meant to be tinted)
    P = "particles"

    def addp(name, w, h, body, desc, defs=""):
        sheet.add(name, P, w, h, body, defs=defs, pivot=(0.5, 0.5), ppu=PPU, group="particles", desc=desc)
    addp("fx_dot", 64, 64, circle(32, 32, 32, "url(#dotg)", sw=0), "soft round dot, white (tint it)", radgrad("dotg", [(0, "#ffffff", 1), (.5, "#ffffff", .8), (1, "#ffffff", 0)]))
    addp("fx_smoke", 96, 96, circle(36, 56, 26, "#ffffff", sw=0, fill_opacity=.85) + circle(60, 54, 24, "#ffffff", sw=0, fill_opacity=.85)
         + circle(48, 36, 26, "#ffffff", sw=0, fill_opacity=.9) + circle(48, 48, 40, "url(#smg)", sw=0),
         "smoke / dust puff, white (tint with the dust colours)", radgrad("smg", [(0, "#ffffff", .0), (.7, "#ffffff", .15), (1, "#ffffff", 0)]))
    addp("fx_spark", 64, 64, poly(star_pts(32, 32, 30, 6, 4), "#fff3b0", sw=0) + circle(32, 32, 8, "#ffffff", sw=0), "spark / twinkle")
    addp("fx_star", 64, 64, poly(star_pts(32, 33, 28, 12), "#ffd21f", sw=4) + circle(26, 26, 4, "#fff7c0", sw=0), "star (coin pick-up, win)")
    addp("fx_confetti", 24, 36, rect(2, 2, 20, 32, "#ffffff", rx=3, sw=0), "confetti piece, white (tint it)")
    addp("fx_confetti_ribbon", 48, 24, path("M2,12 Q12,0 24,12 T46,12", stroke="#ffffff", sw=8), "curly confetti ribbon, white (tint it)")
    addp("fx_debris", 48, 48, poly([(6, 36), (12, 10), (36, 4), (44, 30), (24, 44)], "#8a8f98", sw=4) + poly([(12, 10), (24, 22), (36, 4)], "#b9c2cc", sw=0),
         "debris chunk (car destroy, rocks)")
    addp("fx_flame", 64, 96, path("M32,4 Q60,44 54,70 Q48,92 32,92 Q16,92 10,70 Q4,44 32,4 Z", fill="#ff7a1a", sw=0)
         + path("M32,34 Q48,58 44,74 Q40,88 32,88 Q24,88 20,74 Q16,58 32,34 Z", fill="#ffd21f", sw=0), "flame tongue (explosion, exhaust fire)")
    addp("fx_ring", 128, 128, circle(64, 64, 56, "none", stroke="#ffffff", sw=10), "expanding ring, white (firework burst, pick-up flash)")
    addp("fx_firework", 128, 128, "".join(path(f"M{fmt(64 + 20*math.cos(a))},{fmt(64 + 20*math.sin(a))} L{fmt(64 + 60*math.cos(a))},{fmt(64 + 60*math.sin(a))}", stroke="#ffffff", sw=6)
                                            for a in [i * math.pi / 6 for i in range(12)]), "firework burst streaks, white (tint it)")

    # --- roadside signs (tutorial scenery and warnings)
    post = rect(56, 120, 16, 140, "#8a5530", sw=5)
    add("sign_arrow", 128, 260, post + rect(8, 20, 112, 100, "#ffd21f", rx=14, sw=6) + poly([(30, 56), (70, 56), (70, 38), (100, 70), (70, 102), (70, 84), (30, 84)], OUT, sw=0),
        pivot=(0.5, 0), desc="road sign: keep going right")
    add("sign_warning", 128, 260, post + poly([(64, 10), (122, 118), (6, 118)], "#ffd21f", sw=6) + rect(58, 44, 12, 44, OUT, rx=5, sw=0) + circle(64, 100, 7, OUT, sw=0),
        pivot=(0.5, 0), desc="road sign: danger ahead (before kill zones)")
    add("sign_bump", 128, 260, post + poly([(64, 10), (122, 118), (6, 118)], "#ffffff", stroke="#e8413c", sw=8)
        + path("M26,104 Q46,104 54,84 Q64,60 74,84 Q82,104 102,104", stroke=OUT, sw=7), pivot=(0.5, 0), desc="road sign: big hill ahead")
    add("sign_tilt", 128, 260, post + rect(8, 20, 112, 100, "#3fa9e8", rx=14, sw=6)
        + path("M28,92 A40,40 0 0 1 100,92", stroke="#ffffff", sw=9) + poly([(90, 72), (112, 96), (86, 104)], "#ffffff", sw=0),
        pivot=(0.5, 0), desc="road sign of the tilt tutorials (tutorial scenery)")
    def inner_y(x):
        """y of the arch's inner edge (two quadratic curves meeting at x = 260)."""
        p0, p1, p2 = ((80, 180), (100, 100), (260, 96)) if x <= 260 else ((260, 96), (420, 100), (440, 180))
        best = min((abs((1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * p1[0] + t * t * p2[0] - x), t) for t in [i / 400 for i in range(401)])[1]
        t = best
        return (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * p1[1] + t * t * p2[1]
    arch = (path("M0,400 L0,120 Q20,20 140,10 L380,10 Q500,20 520,120 L520,400 L440,400 L440,180 Q420,100 260,96 Q100,100 80,180 L80,400 Z", fill="#6e4e26", sw=7)
            + "".join(poly([(x - 16, inner_y(x) - 4), (x + 16, inner_y(x) - 4), (x, inner_y(x) + 30)], "#5e4220", sw=4)
                      for x in range(170, 360, 45))
            + "".join(ellipse(x, y, 16, 10, "#8a6432", sw=4) for x, y in ((30, 200), (490, 240), (40, 320), (480, 350), (250, 50), (140, 60)))
            + rect(0, 10, 520, 40, "#3f8f2f", rx=16, sw=6, transform="translate(0,-6)"))
    add("cave_entrance", 520, 400, arch, pivot=(0.5, 0), desc="rock arch where the road goes underground (drawn in front of the road)")

    # --- roadside animals (the animal-call triggers)
    cow = (ellipse(110, 90, 80, 46, "#ffffff", sw=6) + ellipse(90, 80, 26, 20, "#2b1d2e", sw=0) + ellipse(140, 100, 18, 14, "#2b1d2e", sw=0)
           + "".join(rect(x, 120, 18, 50, "#ffffff", rx=6, sw=5) for x in (50, 76, 140, 164))
           + ellipse(200, 66, 34, 28, "#ffffff", sw=6) + ellipse(216, 80, 20, 14, "#ffb0c4", sw=4) + circle(196, 58, 5, OUT, sw=0)
           + path("M184,40 Q178,24 170,30 M206,40 Q214,24 222,30", stroke="#e8d3a0", sw=7) + path("M32,84 Q16,100 22,130", stroke=OUT, sw=5))
    add("animal_cow", 250, 180, cow, pivot=(0.5, 0.03), desc="cow by the road (level 1 animal calls)", atlas=A)
    dog = (ellipse(80, 70, 50, 26, "#c98a4a", sw=5) + "".join(rect(x, 84, 14, 36, "#c98a4a", rx=5, sw=4) for x in (42, 60, 96, 112))
           + circle(134, 50, 24, "#c98a4a", sw=5) + ellipse(150, 60, 12, 9, "#e8c08a", sw=4) + circle(158, 56, 4, OUT, sw=0)
           + circle(134, 44, 4, OUT, sw=0) + path("M118,36 Q106,60 116,66", fill="#8a5530", sw=4) + path("M32,60 Q14,40 22,28", stroke=OUT, sw=6)
           + path("M32,60 Q14,40 22,28", stroke="#c98a4a", sw=3))
    add("animal_dog", 180, 124, dog, pivot=(0.5, 0.03), desc="dog by the road (level 2 animal calls)")
    deer = (ellipse(90, 80, 56, 28, "#b5652b", sw=5) + "".join(rect(x, 96, 10, 52, "#b5652b", rx=4, sw=4) for x in (50, 66, 110, 124))
            + path("M136,76 L150,40", stroke=OUT, sw=20) + path("M136,76 L150,40", stroke="#b5652b", sw=13)
            + ellipse(160, 34, 22, 15, "#b5652b", sw=5) + circle(176, 36, 4, OUT, sw=0) + circle(160, 28, 3.5, OUT, sw=0)
            + path("M150,22 L144,2 M146,12 L134,6 M160,20 L168,2 M164,12 L176,8", stroke="#8a5530", sw=5)
            + "".join(circle(70 + i * 16, 72 + (i % 2) * 8, 4, "#ffffff", sw=0) for i in range(4)))
    add("animal_deer", 200, 152, deer, pivot=(0.5, 0.03), desc="deer by the road (level 3 animal calls)")
    bear = (ellipse(100, 90, 70, 46, "#7a4a22", sw=6) + "".join(rect(x, 110, 26, 44, "#7a4a22", rx=10, sw=5) for x in (46, 78, 120, 148))
            + circle(176, 70, 34, "#7a4a22", sw=6) + circle(160, 40, 12, "#7a4a22", sw=5) + circle(190, 40, 12, "#7a4a22", sw=5)
            + ellipse(196, 82, 16, 12, "#c98a4a", sw=4) + circle(206, 78, 5, OUT, sw=0) + circle(180, 62, 4.5, OUT, sw=0))
    add("animal_bear", 230, 160, bear, pivot=(0.5, 0.03), desc="bear by the road (level 4 animal calls)")
    return {}
