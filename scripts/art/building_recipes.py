"""One recipe per building: recipe(d, s) draws the building at stage s, from
0 (a modest first level) to 4 (the grand last level). A building with N
levels uses N stages spread over 0..4, so each level is richer than the one
before: more floors and windows, a second wing or tower, flags, lit
windows, gold trim and sparkles at the top."""

from building_parts import (BY, CX, GOLD, banner, chimney, crates, door, fence, flag, glow, house, palm, pine,
                            roof, round_tree, shadow, sparkle, sparkles_for, stone_base, tower, trim, wall,
                            window, windows_grid)
from svg_kit import shade, star_points

# ---------------------------------------------------------------- Meadow Vale
M_WALL, M_ROOF, M_WOOD, M_STONE, M_GREEN = "#fff1d6", "#d8553a", "#a86a3c", "#bdb4a4", "#5ecb2f"


def meadow_windmill(d, s):
    shadow(d, 230 + s * 30)
    if s >= 2:
        house(d, CX + 118, 96, 90, M_WALL, M_ROOF, cols=1, lit=s >= 4, has_door=False)
    if s >= 3:
        for i in range(4):
            d.rect(CX - 160 + i * 16, BY - 40 - (i % 2) * 8, 14, 40 + (i % 2) * 8, "#ffd35a", r=6, stroke=3)
    h = 200 + s * 30
    top = BY - h
    d.poly([(CX - 70, BY), (CX - 44, top), (CX + 44, top), (CX + 70, BY)], M_STONE if s >= 1 else M_WALL)
    d.highlight(CX - 36, top + 8, 14, h - 30, opacity=0.25)
    roof(d, "cone", CX - 52, top + 6, 104, 70, M_ROOF, overhang=6)
    for i in range(1 + (s >= 2) + (s >= 4)):
        window(d, CX - 14, top + 30 + i * 58, 28, 36, lit=s >= 4, arch=True)
    door(d, CX, 44, 64, M_WOOD, gold=s >= 4)
    hub = (CX, top + 10)
    L = 120 + s * 18
    for dx, dy in ((1, 1), (-1, -1), (1, -1), (-1, 1)):
        ex, ey = hub[0] + dx * L * 0.7, hub[1] + dy * L * 0.7
        d.line(hub[0], hub[1], ex, ey, "#7a5a3a", 8)
        px, py = -dy, dx
        sail = [(hub[0] + dx * 26 + px * 4, hub[1] + dy * 26 + py * 4), (ex + px * 4, ey + py * 4),
                (ex + px * 30, ey + py * 30), (hub[0] + dx * 30 + px * 26, hub[1] + dy * 30 + py * 26)]
        d.poly(sail, "#fff8e8" if s < 4 else "#fff3b0", stroke=4)
    d.circle(hub[0], hub[1], 14, GOLD if s >= 3 else M_WOOD, stroke=4)
    if s >= 3:
        flag(d, CX, top - 60, M_GREEN, h=50)
    if s >= 4:
        trim(d, CX - 50, top - 2, 100, 10)
    sparkles_for(d, s, [(CX - 170, top + 20, 16), (CX + 170, top + 80, 12), (CX + 150, BY - 220, 14)])


def meadow_bakery(d, s):
    shadow(d, 260 + s * 30)
    w = 200 + s * 20
    wall_h = 130 + s * 28
    floors = 1 + (s >= 2) + (s >= 4)
    if s >= 3:
        house(d, CX - w / 2 - 50, 110, 100, "#ffe4c4", M_ROOF, cols=1, lit=s >= 4, has_door=False)
    chimney(d, CX + w * 0.22, BY - wall_h - 30, 30, 60 + s * 8, "#c0705a")
    peak = house(d, CX, w, wall_h, "#ffe9c9", "#e07a3c" if s < 4 else M_ROOF, cols=2 + (s >= 3), rows=floors,
                 lit=s >= 4, door_colour=M_WOOD, gold_door=s >= 4)
    # awning and bread sign
    if s >= 1:
        aw = w * 0.8
        for i in range(6):
            d.poly([(CX - aw / 2 + i * aw / 6, BY - 78), (CX - aw / 2 + (i + 1) * aw / 6, BY - 78),
                    (CX - aw / 2 + (i + 1) * aw / 6, BY - 62), (CX - aw / 2 + (i + 0.5) * aw / 6, BY - 54),
                    (CX - aw / 2 + i * aw / 6, BY - 62)], "#e0452b" if i % 2 == 0 else "#fff8e8", stroke=3)
    sx, sy = CX + w / 2 - 8, BY - wall_h + 24
    d.line(sx, sy, sx + 46, sy, "#6b4a2a", 5)
    d.ellipse(sx + 40, sy + 30, 26, 16, "#e0961a", stroke=4, flat=False)
    for k in (-10, 0, 10):
        d.line(sx + 40 + k - 4, sy + 22, sx + 40 + k + 4, sy + 36, "#fff3b0", 3)
    if s >= 3:
        flag(d, CX, peak + 4, M_GREEN, h=46)
    if s >= 4:
        trim(d, CX - w / 2, BY - wall_h - 6, w, 10)
    sparkles_for(d, s, [(CX - 190, BY - 300, 14), (CX + 190, BY - 250, 16)])


def meadow_farmhouse(d, s):
    shadow(d, 280 + s * 30)
    w = 210 + s * 22
    wall_h = 120 + s * 24
    if s >= 2:
        sx = CX + w / 2 + 26
        sh = 180 + s * 20
        d.rect(sx - 34, BY - sh, 68, sh, "#c9d3dc", r=8)
        for k in range(1, 4):
            d.line(sx - 30, BY - sh * k / 4, sx + 30, BY - sh * k / 4, "#8f9ba8", 3)
        roof(d, "dome", sx - 34, BY - sh, 68, 36, "#9aa7b4" if s < 4 else GOLD)
    x = CX - w / 2
    top = BY - wall_h
    wall(d, x, top, w, "#c8402e")
    roof(d, "gambrel", x, top, w, 110 + s * 10, "#8c3a2a")
    # barn doors with the white cross
    dw, dh = 90, 96
    d.rect(CX - dw / 2, BY - dh, dw, dh, "#a0321f", r=3)
    d.line(CX - dw / 2 + 6, BY - dh + 6, CX + dw / 2 - 6, BY - 6, "#fff8e8", 6)
    d.line(CX + dw / 2 - 6, BY - dh + 6, CX - dw / 2 + 6, BY - 6, "#fff8e8", 6)
    d.circle(CX, top - 46, 18, "#fff8e8", stroke=4)
    window(d, CX - 10, top - 56, 20, 20, lit=s >= 4)
    if s >= 1:
        for side in (-1, 1):
            window(d, CX + side * (w / 2 - 38) - 16, top + 22, 32, 36, lit=s >= 4)
    if s >= 3:
        fence(d, CX - w / 2 - 80, 70)
    if s >= 3:
        flag(d, CX, top - 110 - s * 10, "#ffc93c", h=40)
    if s >= 4:
        trim(d, x, top - 6, w, 8)
    sparkles_for(d, s, [(CX - 200, BY - 300, 14), (CX + 40, BY - 380, 12)])


def meadow_orchard(d, s):
    shadow(d, 300 + s * 25)
    trees = [(CX - 120, 70), (CX + 120, 70), (CX - 40, 62), (CX + 190, 54), (CX - 190, 54)]
    count = (2, 3, 4, 5, 5)[s]
    back = trees[:count]
    for i, (x, r) in enumerate(back):
        round_tree(d, x, BY - 40 - (i % 2) * 10, r + s * 3, "#4caf3a" if i % 2 == 0 else "#5ecb2f",
                   fruit="#e0452b" if s >= 1 else None)
    # the shed
    house(d, CX + 40, 120 + s * 10, 80 + s * 10, "#f4e2bf", "#8c5a2a", cols=1, lit=s >= 4, door_colour=M_WOOD)
    if s >= 2:
        fence(d, CX - 210, 150)
    # apple baskets
    for i in range(1 + s):
        bx = CX - 150 + i * 46
        d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (bx, BY - 30, bx + 36, BY - 30, bx + 30, BY,
                                                                 bx + 6, BY), "#c08a4e")
        for k in range(3):
            d.circle(bx + 8 + k * 10, BY - 32, 7, "#e0452b", stroke=3)
    if s >= 3:
        flag(d, CX + 40, BY - 180 - s * 10, "#e0452b", h=40)
    sparkles_for(d, s, [(CX - 100, BY - 300, 16), (CX + 170, BY - 260, 14)])


def meadow_town_hall(d, s):
    shadow(d, 300 + s * 35)
    w = 220 + s * 20
    wall_h = 130 + s * 14
    if s >= 2:
        for side in (-1, 1):
            house(d, CX + side * (w / 2 + 50), 100, wall_h * 0.7, M_WALL, "#3a6fd8", cols=1, rows=1 + (s >= 3),
                  lit=s >= 4, has_door=False)
    stone_base(d, CX - w / 2 - 10, w + 20, 24, M_STONE)
    x = CX - w / 2
    top = BY - 24 - wall_h
    wall(d, x, top, w, M_WALL, base=BY - 24)
    windows_grid(d, x, top, w, wall_h - 70, 3, 1 + (s >= 1), lit=s >= 4, arch=True)
    door(d, CX, 54, 76, M_WOOD, base=BY - 24, gold=s >= 4)
    roof(d, "hip", x, top, w, 50, "#3a6fd8")
    # clock tower
    th = 70 + s * 14
    ttop = top - 50 - th + 10
    wall(d, CX - 40, ttop, 80, M_WALL, base=top - 40)
    d.circle(CX, ttop + 40, 26, "#ffffff", stroke=5)
    d.line(CX, ttop + 40, CX, ttop + 24, "#3b2a1a", 4)
    d.line(CX, ttop + 40, CX + 12, ttop + 44, "#3b2a1a", 4)
    peak = roof(d, "cone", CX - 40, ttop, 80, 70 + s * 6, "#3a6fd8", overhang=10)
    if s >= 1:
        flag(d, CX, peak + 2, "#e0452b", h=50)
    if s >= 3:
        for side in (-1, 1):
            banner(d, CX + side * (w / 2 - 30) - 16, top + 10, 32, 56, "#e0452b")
    if s >= 4:
        trim(d, x, top - 4, w, 10)
        trim(d, CX - 40, ttop - 2, 80, 8)
    sparkles_for(d, s, [(CX - 190, top - 40, 16), (CX + 200, top - 10, 14), (CX + 80, ttop - 40, 12)])


# ---------------------------------------------------------------- Misty Harbor
H_WALL, H_NAVY, H_TEAL, H_WOOD, H_STONE = "#f4f7fb", "#2f4f8f", "#2aa5a0", "#8a5a34", "#9fb0bf"


def harbor_lighthouse(d, s):
    shadow(d, 220 + s * 30)
    stone_base(d, CX - 90, 180, 40, H_STONE)
    if s >= 2:
        house(d, CX + 110, 100, 80, H_WALL, H_NAVY, cols=1, lit=s >= 4, base=BY)
    h = 220 + s * 28
    top = BY - 40 - h
    d.poly([(CX - 56, BY - 40), (CX - 38, top), (CX + 38, top), (CX + 56, BY - 40)], H_WALL)
    for k in range(1, 4):
        y0 = top + h * (k - 0.5) / 4
        d.poly([(CX - 40 - k * 4, y0), (CX + 40 + k * 4, y0), (CX + 42 + k * 4, y0 + h / 8),
                (CX - 42 - k * 4, y0 + h / 8)], "#e0452b", stroke=4)
    d.rect(CX - 52, top - 8, 104, 14, H_NAVY, r=4)
    lamp_top = top - 64
    d.rect(CX - 30, lamp_top, 60, 56, "#fff3b0" if s >= 1 else "#cfe6f5", r=6)
    if s >= 1:
        glow(d, CX, lamp_top + 28, 80 + s * 12)
    if s >= 3:
        for side in (-1, 1):
            d.poly([(CX + side * 30, lamp_top + 18), (CX + side * 200, lamp_top - 20), (CX + side * 200, lamp_top + 60),
                    (CX + side * 30, lamp_top + 38)], "#fff3b0", stroke=0, flat=True, opacity=0.45)
    roof(d, "dome", CX - 36, lamp_top, 72, 34, H_NAVY if s < 4 else GOLD)
    door(d, CX, 36, 52, H_WOOD, base=BY - 40)
    window(d, CX - 12, top + 40, 24, 32, lit=s >= 4, arch=True)
    if s >= 4:
        flag(d, CX, lamp_top - 34, H_TEAL, h=40)
    sparkles_for(d, s, [(CX - 150, lamp_top, 16), (CX + 160, lamp_top + 100, 12)])


def harbor_fish_market(d, s):
    shadow(d, 280 + s * 30)
    w = 240 + s * 24
    if s >= 2:
        house(d, CX, w - 40, 100 + s * 20, H_WALL, H_TEAL, roof_style="hip", roof_h=40, cols=3, lit=s >= 4,
              has_door=False, base=BY - 60)
    # stall counter with striped awning
    d.rect(CX - w / 2, BY - 60, w, 60, H_WOOD, r=5)
    for px in (CX - w / 2 + 8, CX + w / 2 - 22):
        d.rect(px, BY - 170, 14, 110, H_WOOD, r=3, stroke=4)
    n = 6 + (s >= 3) * 2
    for i in range(n):
        x0 = CX - w / 2 - 10 + i * (w + 20) / n
        x1 = x0 + (w + 20) / n
        d.poly([(x0, BY - 190), (x1, BY - 190), (x1, BY - 160), ((x0 + x1) / 2, BY - 148), (x0, BY - 160)],
               H_TEAL if i % 2 == 0 else "#ffffff", stroke=3)
    # fish on ice
    for i in range(2 + s):
        fx = CX - w / 2 + 30 + i * (w - 60) / max(1, 1 + s)
        d.ellipse(fx, BY - 66, 20, 9, "#9db8ff", stroke=3, flat=False)
        d.poly([(fx + 18, BY - 66), (fx + 30, BY - 74), (fx + 30, BY - 58)], "#9db8ff", stroke=3)
    crates(d, CX + w / 2 + 6, 1 + (s >= 1) + (s >= 3))
    if s >= 3:
        flag(d, CX - w / 2 + 15, BY - 190, "#e0452b", h=44)
    if s >= 4:
        trim(d, CX - w / 2, BY - 64, w, 8)
    sparkles_for(d, s, [(CX - 200, BY - 260, 14), (CX + 190, BY - 300, 16)])


def harbor_shipyard(d, s):
    shadow(d, 320 + s * 20)
    # slipway and crane
    d.rect(CX - 200, BY - 24, 400, 24, H_WOOD, r=4)
    if s >= 1:
        cx = CX + 170
        d.rect(cx - 8, BY - 300, 16, 276, "#e0961a", r=3, stroke=4)
        d.line(cx, BY - 296, cx - 150, BY - 296, "#e0961a", 10)
        d.line(cx - 120, BY - 296, cx - 120, BY - 210, "#3b2a1a", 3)
        d.rect(cx - 132, BY - 210, 24, 20, "#8f9ba8", r=3, stroke=3)
    # hull
    L = 250 + s * 30
    hull_top = BY - 110 - s * 10
    d.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        CX - L / 2, hull_top, CX + L / 2, hull_top, CX + L / 2 - 20, BY - 30, CX + L / 2 - 60, BY - 30,
        CX - L / 2 + 50, BY - 30, CX - L / 2 + 10, BY - 40, CX - L / 2, hull_top), "#8a5a34" if s < 4 else "#2f4f8f")
    d.line(CX - L / 2 + 10, hull_top + 20, CX + L / 2 - 10, hull_top + 20, "#ffffff", 5, opacity=0.6)
    if s >= 4:
        trim(d, CX - L / 2 + 6, hull_top + 36, L - 12, 8)
    if s >= 2:
        masts = 1 + (s >= 3) + (s >= 4)
        for m in range(masts):
            mx = CX - 40 + m * 70 - (masts - 1) * 20
            mh = 170 + s * 14 - m * 20
            d.line(mx, hull_top, mx, hull_top - mh, "#6b4a2a", 7)
            d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (
                mx + 4, hull_top - mh + 10, mx + 80, hull_top - mh * 0.55, mx + 4, hull_top - 20, mx + 4,
                hull_top - mh + 10), "#ffffff")
            if s >= 3:
                flag(d, mx, hull_top - mh, "#e0452b", h=30)
    else:
        for k in range(5):
            d.line(CX - L / 2 + 30 + k * (L - 60) / 4, hull_top, CX - L / 2 + 30 + k * (L - 60) / 4, hull_top - 50,
                   "#c08a4e", 6)
    for i in range(3):
        window(d, CX - 60 + i * 44, hull_top + 36, 22, 22, lit=s >= 4)
    crates(d, CX - 230, 2 + s // 2)
    sparkles_for(d, s, [(CX - 200, BY - 330, 16), (CX + 100, BY - 380, 12)])


def harbor_tavern(d, s):
    shadow(d, 260 + s * 30)
    w = 190 + s * 24
    wall_h = 140 + s * 30
    floors = 1 + (s >= 1) + (s >= 3)
    chimney(d, CX - w * 0.3, BY - wall_h - 20, 28, 60, "#8f7a6a")
    x = CX - w / 2
    top = BY - wall_h
    wall(d, x, top, w, "#f0e2c8")
    # timber frame
    for k in range(1, floors):
        d.line(x + 4, top + k * wall_h / floors, x + w - 4, top + k * wall_h / floors, "#6b4a2a", 6)
    for k in range(4):
        xx = x + 6 + k * (w - 12) / 3
        d.line(xx, top + 4, xx, BY - 4, "#6b4a2a", 6)
    windows_grid(d, x, top, w, wall_h - 60, 2 + (s >= 2), floors, lit=s >= 2, size=(30, 34))
    peak = roof(d, "gable", x, top, w, w * 0.45, H_NAVY)
    door(d, CX, 44, 64, "#6b4a2a", gold=s >= 4)
    # hanging sign with a mug
    sx, sy = x + w + 2, top + 30
    d.line(sx, sy, sx + 50, sy, "#3b2a1a", 5)
    d.rect(sx + 14, sy + 8, 44, 36, "#c08a4e", r=4, stroke=4)
    d.rect(sx + 26, sy + 14, 16, 22, "#ffc93c", r=2, stroke=3)
    d.circle(sx + 46, sy + 25, 6, "#ffc93c", stroke=3, flat=True, fill="none")
    if s >= 1:
        for i in range(s):
            d.ellipse(x - 30 - (i % 2) * 34, BY - 26 - (i // 2) * 40, 18, 24, "#a86a3c", stroke=4, flat=False)
    if s >= 3:
        flag(d, CX, peak + 2, H_TEAL, h=46)
    if s >= 4:
        trim(d, x, top - 6, w, 10)
    sparkles_for(d, s, [(CX - 190, top - 30, 14), (CX + 190, top - 60, 16)])


def harbor_harbor_hall(d, s):
    shadow(d, 300 + s * 30)
    w = 230 + s * 20
    h = 140 + s * 22
    if s >= 3:
        for side in (-1, 1):
            tower(d, CX + side * (w / 2 + 24), 60, h + 60, H_WALL, H_NAVY, lit=s >= 4, windows=2)
    stone_base(d, CX - w / 2 - 16, w + 32, 26, H_STONE)
    x = CX - w / 2
    top = BY - 26 - h
    wall(d, x, top, w, H_WALL, base=BY - 26)
    cols = 4 + (s >= 2)
    for i in range(cols):
        px = x + 16 + i * (w - 44) / (cols - 1)
        d.rect(px, top + 20, 14, h - 20, "#ffffff", r=4, stroke=4)
    door(d, CX, 50, 80, H_NAVY, base=BY - 26, gold=s >= 4)
    d.poly([(x - 14, top + 4), (CX, top - 56), (x + w + 14, top + 4)], H_TEAL)
    if s >= 1:
        d.circle(CX, top - 18, 14, GOLD, stroke=4)
        dome_w = 110 + s * 10
        roof(d, "dome", CX - dome_w / 2, top - 40, dome_w, 60 + s * 6, H_TEAL if s < 4 else GOLD)
        flag(d, CX, top - 100 - s * 6, "#e0452b", h=48)
    if s >= 4:
        trim(d, x, top - 2, w, 8)
    sparkles_for(d, s, [(CX - 190, top - 60, 16), (CX + 180, top - 20, 14)])


# ---------------------------------------------------------------- Amber Dunes
D_SAND, D_TERRA, D_TURQ, D_STONE = "#f0cf95", "#c8643b", "#2fc0b8", "#d9b47a"


def dunes_oasis_well(d, s):
    shadow(d, 300 + s * 25)
    d.ellipse(CX, BY - 12, 150 + s * 18, 30, D_TURQ, stroke=4, flat=False)
    d.ellipse(CX - 30, BY - 18, 60, 8, "#ffffff", opacity=0.4)
    palms = [(CX - 150, 190, 14), (CX + 160, 210, -14), (CX - 210, 160, 18), (CX + 220, 170, -18), (CX + 90, 240, -8)]
    for x, h, lean in palms[:1 + s]:
        palm(d, x, BY - 10, h + s * 8, lean)
    # the well
    d.rect(CX - 56, BY - 76, 112, 70, D_STONE, r=10)
    d.ellipse(CX, BY - 76, 56, 14, "#2f6f8f", stroke=4)
    d.line(CX - 46, BY - 76, CX - 46, BY - 170, H_WOOD, 7)
    d.line(CX + 46, BY - 76, CX + 46, BY - 170, H_WOOD, 7)
    if s >= 1:
        d.poly([(CX - 70, BY - 164), (CX, BY - 214), (CX + 70, BY - 164)], D_TERRA)
    else:
        d.line(CX - 50, BY - 166, CX + 50, BY - 166, H_WOOD, 7)
    d.line(CX, BY - 166, CX, BY - 120, "#3b2a1a", 3)
    d.rect(CX - 12, BY - 122, 24, 20, "#a86a3c", r=3, stroke=3)
    if s >= 3:
        for side in (-1, 1):
            d.rect(CX + side * 110 - 14, BY - 62, 28, 50, D_TERRA, r=10)
    if s >= 4:
        trim(d, CX - 56, BY - 48, 112, 8)
        flag(d, CX, BY - 214, D_TURQ, h=40)
    sparkles_for(d, s, [(CX - 90, BY - 260, 14), (CX + 60, BY - 300, 16)])


def dunes_bazaar(d, s):
    shadow(d, 300 + s * 25)
    tents = [(CX, 150, "#e0452b"), (CX - 130, 120, D_TURQ), (CX + 130, 120, "#ffc93c"), (CX - 200, 96, "#8a4fe0"),
             (CX + 200, 96, D_TERRA)]
    order = tents[:1 + s]
    for x, h, colour in reversed(order):
        w = h * 1.1
        d.rect(x - w / 2, BY - h * 0.55, w, h * 0.55, "#fff1d6", r=4)
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            x - w / 2 - 14, BY - h * 0.5, x - w * 0.2, BY - h * 0.7, x, BY - h - s * 6, x + w * 0.2, BY - h * 0.7,
            x + w / 2 + 14, BY - h * 0.5), colour)
        for k in range(-2, 3):
            d.line(x + k * w * 0.18, BY - h * 0.52, x + k * w * 0.05, BY - h * 0.9, "#ffffff", 4, opacity=0.5)
        d.rect(x - w * 0.3, BY - 40, w * 0.6, 40, "#a86a3c", r=4, stroke=4)
        for k in range(3):
            d.circle(x - w * 0.2 + k * w * 0.2, BY - 46, 9, ("#ff8a3c", "#5ecb2f", "#ffdf6e")[k], stroke=3)
        d.line(x, BY - h - s * 6, x, BY - h - s * 6 - 26, "#6b4a2a", 4)
        d.circle(x, BY - h - s * 6 - 28, 6, GOLD, stroke=3)
    if s >= 2:
        for i in range(s):
            d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (CX - 210 + i * 100, BY - 150, CX - 160 + i * 100, BY - 120,
                                                        CX - 110 + i * 100, BY - 150), "#e0452b", stroke=0,
                   fill="none")
    if s >= 4:
        flag(d, CX, BY - 210, D_TURQ, h=44)
    sparkles_for(d, s, [(CX - 200, BY - 250, 16), (CX + 210, BY - 230, 14)])


def dunes_caravan_inn(d, s):
    shadow(d, 300 + s * 25)
    w = 210 + s * 24
    floors = 1 + (s >= 1) + (s >= 3)
    fh = 88
    x = CX - w / 2
    top = BY - floors * fh
    wall(d, x, top, w, D_SAND, r=14)
    for f in range(floors):
        y0 = BY - (f + 1) * fh
        n = 3 + (s >= 2)
        for i in range(n):
            ax = x + 18 + i * (w - 36) / n
            window(d, ax + 8, y0 + 18, (w - 36) / n - 16, 56, lit=s >= 4 or (f == 0 and s >= 2), frame=D_TERRA,
                   arch=True)
    roof(d, "flat", x, top, w, 0, D_TERRA)
    # beams sticking out
    for i in range(5):
        d.rect(x + 14 + i * (w - 28) / 4, top + 8, 12, 12, "#8a5a34", r=2, stroke=3)
    if s >= 2:
        roof(d, "dome", CX - 40, top - 12, 80, 50, D_TURQ if s < 4 else GOLD)
    # camel-brown awning and a water jar
    d.ellipse(x - 26, BY - 30, 22, 30, D_TERRA, stroke=4, flat=False)
    if s >= 3:
        flag(d, x + w - 10, top - 12, D_TURQ, h=46)
    if s >= 4:
        trim(d, x, top + 22, w, 8)
    sparkles_for(d, s, [(CX - 190, top - 20, 14), (CX + 200, top + 20, 16)])


def dunes_sun_temple(d, s):
    shadow(d, 320 + s * 20)
    steps = 2 + s
    base_w = 300 + s * 20
    sh = 44
    for i in range(steps):
        w = base_w - i * (base_w - 100) / max(1, steps)
        d.rect(CX - w / 2, BY - (i + 1) * sh, w, sh + 2, D_STONE if i % 2 == 0 else shade(D_STONE, 0.1), r=4)
    # stairway
    d.poly([(CX - 30, BY), (CX + 30, BY), (CX + 16, BY - steps * sh), (CX - 16, BY - steps * sh)], D_TERRA, stroke=4)
    top = BY - steps * sh
    d.rect(CX - 44, top - 70, 88, 70, D_SAND, r=4)
    door(d, CX, 34, 50, "#5a3a1a", base=top)
    # sun disc
    r = 26 + s * 5
    cy = top - 70 - r - 10
    for k in range(12):
        import math
        a = math.radians(k * 30)
        d.line(CX + math.cos(a) * (r + 4), cy + math.sin(a) * (r + 4), CX + math.cos(a) * (r + 18),
               cy + math.sin(a) * (r + 18), "#e0961a", 6)
    d.circle(CX, cy, r, GOLD, stroke=5)
    if s >= 2:
        glow(d, CX, cy, r * 2.6)
    if s >= 3:
        for side in (-1, 1):
            d.rect(CX + side * (base_w / 2 - 20) - 10, BY - sh - 80, 20, 80, D_TURQ, r=5)
            d.circle(CX + side * (base_w / 2 - 20), BY - sh - 90, 14, "#ff8a3c", stroke=4)
    if s >= 4:
        trim(d, CX - 44, top - 74, 88, 10)
    sparkles_for(d, s, [(CX - 170, cy, 16), (CX + 160, cy + 40, 14)])


def dunes_sand_palace(d, s):
    shadow(d, 330 + s * 20)
    w = 220 + s * 20
    h = 130 + s * 20
    minarets = (0, 1, 1, 2, 2)[s]
    if minarets:
        sides = (1,) if minarets == 1 else (-1, 1)
        for side in sides:
            mx = CX + side * (w / 2 + 30)
            mh = h + 110 + s * 12
            d.rect(mx - 20, BY - mh, 40, mh, D_SAND, r=6)
            d.rect(mx - 28, BY - mh + 30, 56, 12, D_TERRA, r=4)
            roof(d, "dome", mx - 20, BY - mh, 40, 34, D_TURQ if s < 4 else GOLD)
            window(d, mx - 8, BY - mh + 54, 16, 26, lit=s >= 4, arch=True)
    x = CX - w / 2
    top = BY - h
    wall(d, x, top, w, D_SAND, r=8)
    n = 3 + (s >= 2)
    for i in range(n):
        window(d, x + 22 + i * (w - 44) / n, top + 26, (w - 44) / n - 20, 54, lit=s >= 3, frame=D_TERRA, arch=True)
    door(d, CX, 56, 80, D_TERRA, gold=s >= 4)
    roof(d, "crenel", x, top, w, 0, D_STONE)
    dw = 120 + s * 14
    roof(d, "dome", CX - dw / 2, top - 30, dw, 70 + s * 10, D_TURQ if s < 4 else GOLD)
    d.line(CX, top - 100 - s * 10, CX, top - 130 - s * 10, GOLD, 6)
    d.circle(CX, top - 134 - s * 10, 8, GOLD, stroke=3)
    if s >= 3:
        for side in (-1, 1):
            banner(d, CX + side * 70 - 16, top + 4, 32, 54, D_TURQ)
    if s >= 4:
        trim(d, x, top + 88, w, 8)
    sparkles_for(d, s, [(CX - 180, top - 120, 16), (CX + 200, top - 60, 14), (CX, top - 200, 12)])


# ---------------------------------------------------------------- Frostpeak
F_LOG, F_SNOW, F_ICE, F_PINE, F_STONE = "#9a6b45", "#f4fbff", "#a9e4ff", "#2f7d5b", "#9fb3c8"


def log_wall(d, x, top, w, colour=F_LOG, base=BY):
    wall(d, x, top, w, colour, base)
    rows = int((base - top) // 22)
    for k in range(1, rows + 1):
        d.line(x + 4, top + k * 22, x + w - 4, top + k * 22, shade(colour, -0.3), 3, opacity=0.6)


def snow_cap(d, x, y, w):
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        x, y + 8, x + w * 0.3, y - 14, x + w / 2, y - 8, x + w * 0.8, y - 16, x + w, y + 8), F_SNOW, stroke=4)


def frostpeak_ice_lodge(d, s):
    shadow(d, 280 + s * 30)
    for i in range(1 + (s >= 2) + (s >= 3)):
        pine(d, CX + (-200, 210, -230)[i], BY, 150 + s * 10, F_PINE, snow=True)
    w = 200 + s * 24
    wall_h = 120 + s * 28
    x = CX - w / 2
    top = BY - wall_h
    chimney(d, CX + w * 0.2, top - 20, 28, 60, F_STONE)
    log_wall(d, x, top, w)
    windows_grid(d, x, top, w, wall_h - 60, 2 + (s >= 3), 1 + (s >= 2), lit=True, size=(30, 32))
    door(d, CX, 46, 66, "#6b4a2a", gold=s >= 4)
    peak = roof(d, "gable", x, top, w, w * 0.5, "#5a3a2a", snow=True)
    if s >= 1:
        for i in range(int((w - 20) // 22)):
            d.poly([(x + 10 + i * 22, top + 6), (x + 20 + i * 22, top + 6), (x + 15 + i * 22, top + 24)], F_ICE,
                   stroke=2)
    if s >= 3:
        flag(d, CX, peak + 4, "#e0452b", h=44)
    if s >= 4:
        trim(d, x, top - 4, w, 8)
    sparkles_for(d, s, [(CX - 190, top - 40, 16), (CX + 180, top - 70, 14)])


def frostpeak_fur_trader(d, s):
    shadow(d, 280 + s * 30)
    w = 180 + s * 22
    wall_h = 110 + s * 24
    if s >= 2:
        # a tent beside the shop
        tx = CX - w / 2 - 60
        d.poly([(tx - 60, BY), (tx, BY - 150 - s * 8), (tx + 60, BY)], "#c9a46a")
        d.poly([(tx - 14, BY), (tx, BY - 60), (tx + 14, BY)], "#5a3a1a", stroke=3)
    x = CX - w / 2
    top = BY - wall_h
    log_wall(d, x, top, w, "#a7774d")
    windows_grid(d, x, top, w, wall_h - 60, 1 + (s >= 3), 1 + (s >= 4), lit=s >= 3, size=(30, 32))
    door(d, CX + 20, 44, 64, "#5a3a1a", gold=s >= 4)
    peak = roof(d, "gable", x, top, w, w * 0.45, "#4a6f8f", snow=True)
    # pelts on a rack
    rx = x + w + 10
    d.line(rx, BY, rx, BY - 120, "#6b4a2a", 6)
    d.line(rx + 70, BY, rx + 70, BY - 120, "#6b4a2a", 6)
    d.line(rx - 6, BY - 116, rx + 76, BY - 116, "#6b4a2a", 6)
    for i in range(1 + min(s, 2)):
        px = rx + 10 + i * 22
        d.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            px, BY - 112, px + 20, BY - 112, px + 26, BY - 70, px + 10, BY - 50, px - 6, BY - 70, px, BY - 112),
            ("#c08a4e", "#f4fbff", "#8c5a2a")[i], stroke=3)
    if s >= 1:
        d.rect(x + 14, top + 14, 60, 26, "#fff1d6", r=4, stroke=3)
        d.circle(x + 44, top + 27, 8, "#a86a3c", stroke=2)
    if s >= 3:
        flag(d, CX, peak + 4, F_ICE, h=44)
    if s >= 4:
        trim(d, x, top - 4, w, 8)
    sparkles_for(d, s, [(CX - 200, top - 40, 14), (CX + 190, top - 80, 16)])


def frostpeak_sled_stable(d, s):
    shadow(d, 320 + s * 20)
    w = 260 + s * 24
    wall_h = 100 + s * 20
    x = CX - w / 2
    top = BY - wall_h
    log_wall(d, x, top, w, "#8c6244")
    roof(d, "hip", x, top, w, 60 + s * 8, "#6b4a3a")
    snow_cap(d, x + w * 0.2, top - 60 - s * 8, w * 0.6)
    stalls = 2 + (s >= 2)
    for i in range(stalls):
        sx = x + 20 + i * (w - 40) / stalls
        sw = (w - 40) / stalls - 16
        d.rect(sx, BY - 74, sw, 74, "#5a3a2a", r=6)
        d.line(sx + 4, BY - 40, sx + sw - 4, BY - 40, "#c08a4e", 5)
    if s >= 1:
        window(d, CX - 16, top + 10, 32, 22, lit=s >= 4)
    # the sled
    sx = CX - 60
    d.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f" % (sx - 100, BY - 4, sx + 10, BY - 4, sx + 30, BY - 4,
                                                           sx + 26, BY - 24), "#c41e3a", stroke=0, fill="none")
    d.add('<path d="M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#8c1f16" stroke-width="6" '
          'stroke-linecap="round"/>' % (sx - 110, BY - 4, sx + 10, BY - 4, sx + 32, BY - 4, sx + 28, BY - 26))
    d.rect(sx - 100, BY - 40, 100, 26, "#e0452b", r=6)
    if s >= 3:
        for k in range(2):
            d.circle(sx - 80 + k * 60, BY - 50, 12, GOLD, stroke=3)
        flag(d, CX, top - 60 - s * 8, "#e0452b", h=40)
    if s >= 4:
        trim(d, x, top - 4, w, 8)
    sparkles_for(d, s, [(CX - 210, top - 40, 14), (CX + 200, top - 70, 16)])


def frostpeak_hot_springs(d, s):
    shadow(d, 320 + s * 20)
    # rocks ring and water
    pw = 220 + s * 24
    d.ellipse(CX, BY - 20, pw / 2 + 20, 40, F_STONE, stroke=5, flat=False)
    d.ellipse(CX, BY - 24, pw / 2, 28, "#4fc9e8", stroke=4, flat=False)
    d.ellipse(CX - 30, BY - 30, pw * 0.2, 6, "#ffffff", opacity=0.5)
    for k in range(2 + s):
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f" % (
            CX - pw / 2 + 30 + k * pw / (2 + s), BY - 40, CX - pw / 2 + 10 + k * pw / (2 + s), BY - 80,
            CX - pw / 2 + 30 + k * pw / (2 + s), BY - 110, CX - pw / 2 + 50 + k * pw / (2 + s), BY - 140,
            CX - pw / 2 + 30 + k * pw / (2 + s), BY - 170), "#ffffff", stroke=0, fill="none")
        d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#ffffff" '
              'stroke-width="10" stroke-linecap="round" opacity="0.6"/>' % (
                  CX - pw / 2 + 30 + k * pw / (2 + s), BY - 46, CX - pw / 2 + 10 + k * pw / (2 + s), BY - 84,
                  CX - pw / 2 + 30 + k * pw / (2 + s), BY - 114, CX - pw / 2 + 50 + k * pw / (2 + s), BY - 144,
                  CX - pw / 2 + 30 + k * pw / (2 + s), BY - 174))
    if s >= 1:
        # pavilion behind
        px = CX + pw / 2 - 10
        for dx in (-40, 40):
            d.rect(px + dx - 6, BY - 170, 12, 130, "#8c1f16", r=3, stroke=3)
        roof(d, "hip", px - 50, BY - 170, 100, 40 + s * 6, "#4a6f8f")
        snow_cap(d, px - 30, BY - 210 - s * 6, 60)
    if s >= 3:
        pine(d, CX - pw / 2 - 40, BY, 170, F_PINE, snow=True)
        for k in range(3):
            d.circle(CX - 60 + k * 50, BY - 190 - (k % 2) * 20, 12, "#ffdf6e", stroke=3)
            glow(d, CX - 60 + k * 50, BY - 190 - (k % 2) * 20, 30)
    if s >= 4:
        trim(d, CX - pw / 2 - 10, BY - 8, pw + 20, 8)
    sparkles_for(d, s, [(CX - 190, BY - 300, 14), (CX + 60, BY - 330, 16)])


def frostpeak_snow_castle(d, s):
    shadow(d, 330 + s * 20)
    w = 200 + s * 24
    h = 130 + s * 18
    towers = (0, 1, 2, 2, 3)[s]
    spots = [(-1, 0), (1, 0), (0, 1)]
    for side, central in spots[:towers]:
        if central:
            continue
        tower(d, CX + side * (w / 2 + 12), 66, h + 70, F_ICE, "#4b6fd8", lit=s >= 3, windows=2)
    x = CX - w / 2
    top = BY - h
    wall(d, x, top, w, "#dff4ff")
    for k in range(1, 4):
        d.line(x + 6, top + k * h / 4, x + w - 6, top + k * h / 4, "#a9d8f0", 3)
    roof(d, "crenel", x, top, w, 0, "#c9ecff")
    door(d, CX, 60, 86, "#4b6fd8", gold=s >= 4)
    windows_grid(d, x, top, w, h - 90, 2 + (s >= 2), 1, lit=s >= 3, arch=True)
    if towers >= 3 or s >= 2:
        kh = 90 + s * 14
        peak = tower(d, CX, 80, kh, "#dff4ff", "#4b6fd8", base=top - 34, lit=s >= 3, windows=1)
        flag(d, CX, peak + 2, "#e0452b", h=46)
    for k in range(3 + s):
        d.poly([(x + 10 + k * (w - 20) / (3 + s), top + 4), (x + 22 + k * (w - 20) / (3 + s), top + 4),
                (x + 16 + k * (w - 20) / (3 + s), top + 28)], F_ICE, stroke=2)
    if s >= 4:
        trim(d, x, top + 6, w, 8)
    sparkles_for(d, s, [(CX - 200, top - 100, 16), (CX + 210, top - 60, 14), (CX, top - 230, 12)])


# ---------------------------------------------------------------- Emerald Jungle
J_GREEN, J_ORANGE, J_STONE, J_THATCH, J_WOOD = "#2e8b3e", "#ef7d2d", "#a7a38c", "#d9a441", "#8a5a34"


def jungle_treehouse(d, s):
    shadow(d, 260 + s * 30)
    # trunk and canopy
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        CX - 50, BY, CX - 20, BY - 150, CX - 30, BY - 340, CX + 30, BY - 340, CX + 20, BY - 150, CX + 50, BY),
        "#7a4a22")
    for (dx, dy, r) in ((-90, -370, 80), (90, -360, 84), (0, -410, 90), (-150, -300, 60), (150, -300, 60)):
        d.circle(CX + dx, BY + dy, r, J_GREEN if dx % 60 else "#3fae4a")
    # platform and hut
    py = BY - 180 - s * 12
    d.rect(CX - 110 - s * 10, py, 220 + s * 20, 18, J_WOOD, r=4)
    for dx in (-90 - s * 8, 90 + s * 8):
        d.line(CX + dx, py + 18, CX + dx * 0.7, BY, J_WOOD, 8)
    hw = 120 + s * 14
    house(d, CX, hw, 80 + s * 10, "#c08a4e", J_THATCH, roof_style="thatch", roof_h=70 + s * 6, cols=1 + (s >= 3),
          lit=s >= 2, base=py, door_colour="#5a3a1a")
    lx = CX + hw / 2 + 20
    if s == 0:
        d.line(lx + 12, py, lx + 12, BY - 20, "#c9a46a", 4)  # a climbing rope to start with
    else:
        d.line(lx, py, lx, BY, J_WOOD, 5)
        d.line(lx + 24, py, lx + 24, BY, J_WOOD, 5)
        for k in range(1, int((BY - py) // 26)):
            d.line(lx, py + k * 26, lx + 24, py + k * 26, J_WOOD, 4)
    if s >= 2:
        # a lookout hut on a branch up to the left
        bx, by = CX - 130, py - 70
        d.line(CX - 20, py - 20, bx + 30, by + 6, "#7a4a22", 12)
        d.rect(bx - 50, by, 100, 14, J_WOOD, r=4)
        house(d, bx, 70, 54, "#c08a4e", J_THATCH, roof_style="thatch", roof_h=46, cols=0, has_door=False,
              base=by)
        window(d, bx - 12, by - 44, 24, 26, lit=s >= 3, frame="#8a5a34")
    if s >= 1:
        for k in range(2 + s):
            x0 = CX - 110 - s * 10 + k * (220 + s * 20) / (1 + s)
            d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x0, py + 18, x0 + 10, py + 60, x0 - 4, py + 90), "#3fae4a",
                   stroke=0, fill="none")
            d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#3fae4a" stroke-width="6" '
                  'stroke-linecap="round"/>' % (x0, py + 18, x0 + 10, py + 60, x0 - 4, py + 90))
    if s >= 3:
        flag(d, CX, py - 160 - s * 8, J_ORANGE, h=40)
        for k in range(3):
            d.circle(CX - 80 + k * 80, py + 30, 9, "#ffdf6e", stroke=3)
            glow(d, CX - 80 + k * 80, py + 30, 26)
    if s >= 4:
        trim(d, CX - 120, py, 240, 8)
    sparkles_for(d, s, [(CX - 200, BY - 420, 16), (CX + 210, BY - 380, 14)])


def jungle_herb_hut(d, s):
    shadow(d, 260 + s * 30)
    w = 150 + s * 22
    if s >= 2:
        house(d, CX - w / 2 - 40, 90, 70, "#c9a46a", J_THATCH, roof_style="thatch", roof_h=60, cols=0,
              has_door=False)
    # round hut
    x = CX - w / 2
    top = BY - 100 - s * 16
    d.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (
        x, BY, x, top, CX, top - 20, x + w, top, x + w, BY), "#d6b083")
    roof(d, "thatch", x, top, w, 110 + s * 12, J_THATCH, overhang=24)
    door(d, CX, 44, 64, "#5a3a1a", gold=s >= 4)
    if s >= 1:
        window(d, x + 12, top + 20, 26, 28, lit=s >= 3, frame="#8a5a34")
        window(d, x + w - 38, top + 20, 26, 28, lit=s >= 3, frame="#8a5a34")
    # herb pots and hanging bundles
    for i in range(1 + s):
        px = CX + w / 2 + 20 + (i % 3) * 40
        py = BY - (i // 3) * 50
        d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (px, py - 34, px + 32, py - 34, px + 26, py,
                                                                 px + 6, py), J_ORANGE)
        for k in range(3):
            d.circle(px + 8 + k * 8, py - 42 - (k % 2) * 6, 9, ("#5ecb2f", "#3fae4a", "#8ee35a")[k], stroke=3)
    if s >= 3:
        flag(d, CX, top - 110 - s * 12, J_ORANGE, h=40)
    if s >= 4:
        trim(d, x, top + 4, w, 8)
    sparkles_for(d, s, [(CX - 190, top - 60, 14), (CX + 160, top - 120, 16)])


def jungle_rope_bridge(d, s):
    shadow(d, 380)
    span = 280 + s * 12
    lx, rx = CX - span / 2, CX + span / 2
    ph = 150 + s * 22
    # river under it
    d.ellipse(CX, BY - 4, span / 2 - 20, 22, "#3fb0d8", stroke=4, flat=False)
    for x in (lx, rx):
        d.rect(x - 16, BY - ph, 32, ph, J_WOOD if s < 2 else J_STONE, r=5)
        if s >= 2:
            roof(d, "cone", x - 22, BY - ph, 44, 40, J_ORANGE, overhang=4)
    deck_y = BY - ph * 0.55
    sag = 40
    d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#8a5a34" stroke-width="16" '
          'stroke-linecap="round"/>' % (lx, deck_y, CX, deck_y + sag * 2, rx, deck_y))
    d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#c08a4e" stroke-width="10" '
          'stroke-linecap="round"/>' % (lx, deck_y, CX, deck_y + sag * 2, rx, deck_y))
    d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#6b4a2a" stroke-width="5" '
          'stroke-linecap="round"/>' % (lx, BY - ph + 10, CX, BY - ph + 10 + sag * 2, rx, BY - ph + 10))
    for k in range(1, 8):
        t = k / 8
        x = lx + (rx - lx) * t
        y_deck = deck_y + 4 * sag * t * (1 - t) * 1.0
        y_rope = BY - ph + 10 + 4 * sag * t * (1 - t)
        d.line(x, y_rope, x, y_deck, "#6b4a2a", 3)
    if s >= 1:
        for x in (lx - 56, rx + 56):
            round_tree(d, x, BY, 44, "#3fae4a")
    if s >= 3:
        for x in (lx, rx):
            flag(d, x, BY - ph - 40, J_ORANGE, h=40)
            glow(d, x, BY - ph + 30, 40)
    if s >= 4:
        for x in (lx, rx):
            trim(d, x - 16, BY - ph + 20, 32, 8)
    sparkles_for(d, s, [(CX, BY - 300, 16), (CX - 120, BY - 260, 12)])


def jungle_waterfall_shrine(d, s):
    shadow(d, 320 + s * 20)
    # cliff and falling water
    cw = 240 + s * 20
    ch = 260 + s * 24
    d.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (
        CX - cw / 2, BY, CX - cw / 2 + 20, BY - ch, CX, BY - ch - 40, CX + cw / 2 - 20, BY - ch, CX + cw / 2, BY),
        "#8f8a74")
    d.rect(CX - 34, BY - ch - 10, 68, ch, "#6fd0f0", r=12, stroke=4)
    for k in range(3):
        d.line(CX - 20 + k * 20, BY - ch, CX - 20 + k * 20, BY - 20, "#ffffff", 5, opacity=0.6)
    d.ellipse(CX, BY - 12, 110, 22, "#6fd0f0", stroke=4, flat=False)
    for dx in (-120, 110):
        d.circle(CX + dx, BY - ch + 40, 50, J_GREEN)
    # shrine in front
    sw = 120 + s * 16
    d.rect(CX - sw / 2, BY - 28, sw, 28, J_STONE, r=4)
    for dx in (-sw / 2 + 14, sw / 2 - 28):
        d.rect(CX + dx, BY - 130 - s * 8, 14, 102 + s * 8, J_STONE if s < 4 else GOLD, r=3, stroke=4)
    roof(d, "hip", CX - sw / 2 - 10, BY - 130 - s * 8, sw + 20, 44, J_ORANGE)
    d.circle(CX, BY - 70, 16, "#ffdf6e", stroke=4)
    if s >= 2:
        glow(d, CX, BY - 70, 60)
    if s >= 3:
        for dx in (-cw / 2 - 10, cw / 2 + 10):
            d.rect(CX + dx - 12, BY - 80, 24, 80, J_STONE, r=4)
            d.circle(CX + dx, BY - 90, 12, J_ORANGE, stroke=3)
    if s >= 1:
        for k in range(s):
            d.circle(CX - 150 + k * 100, BY - ch - 10 + (k % 2) * 30, 10, "#ff5a8a", stroke=3)
    if s >= 4:
        trim(d, CX - sw / 2 - 10, BY - 134 - s * 8, sw + 20, 8)
    sparkles_for(d, s, [(CX - 200, BY - 350, 16), (CX + 190, BY - 320, 14)])


def jungle_jungle_palace(d, s):
    shadow(d, 340 + s * 15)
    tiers = 2 + (s >= 1) + (s >= 3)
    base_w = 300 + s * 18
    th = 56
    for i in range(tiers):
        w = base_w - i * 60
        d.rect(CX - w / 2, BY - (i + 1) * th, w, th + 2, J_STONE, r=5)
        for k in range(int(w // 60)):
            d.rect(CX - w / 2 + 16 + k * 60, BY - (i + 1) * th + 14, 30, 26, "#5a5a4a", r=4, stroke=3)
        if s >= 2:
            d.line(CX - w / 2 + 6, BY - (i + 1) * th + 4, CX + w / 2 - 6, BY - (i + 1) * th + 4, J_GREEN, 6)
    top = BY - tiers * th
    hw = base_w - tiers * 60 + 20
    house(d, CX, hw, 70, J_STONE, J_ORANGE, roof_style="hip", roof_h=56 + s * 6, cols=0, base=top,
          door_colour="#3b2a1a", gold_door=s >= 4)
    d.poly([(CX - 26, BY), (CX + 26, BY), (CX + 18, top), (CX - 18, top)], shade(J_STONE, -0.1), stroke=4)
    if s >= 2:
        for side in (-1, 1):
            d.circle(CX + side * (base_w / 2 - 20), BY - th - 20, 24, J_GREEN)
    if s >= 3:
        for side in (-1, 1):
            flag(d, CX + side * (hw / 2 - 6), top - 60, J_ORANGE, h=40)
    if s >= 4:
        trim(d, CX - hw / 2, top - 4, hw, 8)
        glow(d, CX, top - 40, 60)
        d.circle(CX, top - 90 - s * 6, 12, GOLD, stroke=3)
    sparkles_for(d, s, [(CX - 190, top - 50, 16), (CX + 190, top - 20, 14), (CX, top - 150, 12)])


# ---------------------------------------------------------------- Cloud Citadel
C_STONE, C_LAV, C_GOLD, C_SKY, C_ROOF = "#f3efff", "#b9a3ff", "#ffc93c", "#9fd8ff", "#7b68d8"


def cloud(d, cx, cy, w, opacity=1.0):
    """A flat-bottomed cloud whose underside rests on the baseline."""
    base = BY + 8
    for dx, rx, ry in ((-0.3, 0.22, 0.2), (0.0, 0.3, 0.3), (0.3, 0.22, 0.2), (0.16, 0.2, 0.24), (-0.16, 0.2, 0.24)):
        d.ellipse(cx + dx * w, base - ry * w * 0.5, rx * w, ry * w * 0.5, "#ffffff", opacity=opacity)
    d.ellipse(cx, base - 6, 0.5 * w, 12, "#d9d2ff", opacity=0.8 * opacity)


def citadel_sky_dock(d, s):
    shadow(d, 300 + s * 20)
    cloud(d, CX, BY - 30, 300 + s * 20)
    d.rect(CX - 170, BY - 70, 340, 22, C_LAV, r=6)
    for k in range(5):
        d.rect(CX - 160 + k * 76, BY - 60, 12, 40, C_ROOF, r=3, stroke=3)
    # airship
    ay = BY - 250 - s * 14
    aw = 200 + s * 24
    d.ellipse(CX, ay, aw / 2, 56 + s * 4, C_SKY if s < 4 else C_GOLD, stroke=5, flat=False)
    d.ellipse(CX - aw * 0.15, ay - 24, aw * 0.25, 10, "#ffffff", opacity=0.45)
    for k in range(1, 4):
        d.line(CX - aw / 2 + k * aw / 4, ay - 40, CX - aw / 2 + k * aw / 4, ay + 40, shade(C_SKY, -0.3), 3,
               opacity=0.6)
    gy = ay + 70 + s * 4
    d.line(CX - 40, ay + 40, CX - 50, gy, "#6b4a2a", 3)
    d.line(CX + 40, ay + 40, CX + 50, gy, "#6b4a2a", 3)
    d.rect(CX - 60, gy, 120, 36, "#c08a4e", r=8)
    for k in range(3):
        window(d, CX - 48 + k * 36, gy + 8, 24, 20, lit=s >= 3)
    d.poly([(CX + aw / 2 - 6, ay), (CX + aw / 2 + 40, ay - 30), (CX + aw / 2 + 40, ay + 30)], C_ROOF, stroke=4)
    if s >= 1:
        tower(d, CX - 150, 60, 110 + s * 10, C_STONE, C_ROOF, base=BY - 70, lit=s >= 3)
    if s >= 2:
        tower(d, CX + 150, 60, 90 + s * 10, C_STONE, C_ROOF, base=BY - 70, lit=s >= 3)
    if s >= 3:
        flag(d, CX, ay - 60 - s * 4, "#e0452b", h=36)
    if s >= 4:
        trim(d, CX - 60, gy + 30, 120, 8)
    sparkles_for(d, s, [(CX - 200, ay - 40, 16), (CX + 200, ay - 80, 14)])


def citadel_observatory(d, s):
    shadow(d, 280 + s * 25)
    cloud(d, CX, BY - 24, 280 + s * 24)
    w = 170 + s * 20
    h = 120 + s * 30
    if s >= 2:
        for side in (-1, 1) if s >= 3 else (1,):
            tower(d, CX + side * (w / 2 + 30), 56, h * 0.9, C_STONE, C_ROOF, base=BY - 40, lit=s >= 3)
    x = CX - w / 2
    top = BY - 40 - h
    wall(d, x, top, w, C_STONE, base=BY - 40)
    windows_grid(d, x, top, w, h - 60, 2, 1 + (s >= 3), lit=s >= 2, arch=True)
    door(d, CX, 44, 64, C_ROOF, base=BY - 40, gold=s >= 4)
    # dome with the slit and telescope
    dw = w + 20
    roof(d, "dome", CX - dw / 2, top, dw, dw * 0.5, "#c9d3ff" if s < 4 else C_GOLD)
    d.poly([(CX - 12, top), (CX - 8, top - dw * 0.48), (CX + 8, top - dw * 0.48), (CX + 12, top)], "#3b3470",
           stroke=3)
    tl = 90 + s * 14
    d.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#27398f" stroke-width="22" stroke-linecap="round"/>' %
          (CX, top - dw * 0.3, CX + tl * 0.6, top - dw * 0.3 - tl * 0.8))
    d.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#9db8ff" stroke-width="12" stroke-linecap="round"/>' %
          (CX, top - dw * 0.3, CX + tl * 0.6, top - dw * 0.3 - tl * 0.8))
    if s >= 1:
        for k in range(2 + s):
            sparkle(d, CX - 160 + k * 80, top - dw * 0.6 - (k % 2) * 40, 12)
    if s >= 4:
        trim(d, x, top - 4, w, 8)
    sparkles_for(d, s, [(CX + 200, top - 100, 16)])


def citadel_wind_forge(d, s):
    shadow(d, 300 + s * 20)
    cloud(d, CX, BY - 24, 300 + s * 20)
    w = 190 + s * 20
    h = 110 + s * 20
    x = CX - w / 2
    top = BY - 40 - h
    chimney(d, CX - w * 0.3, top - 20, 34, 60 + s * 10, "#8f86b8")
    wall(d, x, top, w, "#e2dcff", base=BY - 40)
    peak = roof(d, "gable", x, top, w, w * 0.4, C_ROOF)
    # forge mouth with fire
    d.rect(CX - 40, BY - 40 - 70, 80, 70, "#3b3470", r=30)
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        CX - 28, BY - 42, CX - 20, BY - 90, CX, BY - 100, CX + 24, BY - 80, CX + 28, BY - 42), "#ff8a3c")
    glow(d, CX, BY - 70, 70 + s * 6)
    # anvil
    d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        x - 70, BY - 80, x + 10, BY - 80, x - 6, BY - 62, x - 14, BY - 40, x - 46, BY - 40, x - 54, BY - 62),
        "#6b6b8b")
    # wind turbines
    turbines = [(CX + w / 2 + 40, 220 + s * 20)] + ([(CX - w / 2 - 80, 200 + s * 14)] if s >= 2 else [])
    if s >= 4:
        turbines.append((CX, 280 + s * 10))
    import math
    for tx, th in turbines:
        d.line(tx, BY - 40, tx, BY - th, "#c9d3ff", 8)
        for k in range(3):
            a = math.radians(-90 + k * 120 + 20)
            d.poly([(tx, BY - th), (tx + math.cos(a) * 60 - math.sin(a) * 8, BY - th + math.sin(a) * 60 +
                                    math.cos(a) * 8),
                    (tx + math.cos(a) * 60 + math.sin(a) * 8, BY - th + math.sin(a) * 60 - math.cos(a) * 8)],
                   "#ffffff" if s < 4 else C_GOLD, stroke=3)
        d.circle(tx, BY - th, 9, C_GOLD, stroke=3)
    if s >= 1:
        window(d, x + 14, top + 20, 30, 34, lit=True)
        window(d, x + w - 44, top + 20, 30, 34, lit=True)
    if s >= 3:
        flag(d, CX, peak + 4, "#e0452b", h=40)
    if s >= 4:
        trim(d, x, top - 4, w, 8)
    sparkles_for(d, s, [(CX - 200, top - 60, 14), (CX + 120, top - 140, 16)])


def citadel_cloud_garden(d, s):
    shadow(d, 320 + s * 15)
    cloud(d, CX, BY - 30, 330 + s * 20)
    # hedges and flower beds
    for i in range(2 + s):
        hx = CX - 170 + i * 340 / (1 + s)
        d.rect(hx - 26, BY - 90, 52, 40, "#5ecb2f", r=18)
        for k in range(3):
            d.circle(hx - 14 + k * 14, BY - 92, 6, ("#ff8ad8", "#ffdf6e", "#ffffff")[k], stroke=2)
    # fountain
    fw = 120 + s * 16
    d.ellipse(CX, BY - 60, fw / 2, 18, C_STONE, stroke=5, flat=False)
    d.ellipse(CX, BY - 62, fw / 2 - 12, 10, C_SKY, stroke=0)
    tiers = 1 + (s >= 2) + (s >= 4)
    y = BY - 60
    for t in range(tiers):
        d.rect(CX - 10, y - 60, 20, 60, C_STONE, r=4)
        y -= 60
        d.ellipse(CX, y, 40 - t * 8, 10, C_STONE, stroke=4, flat=False)
    d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#7fe7ff" '
          'stroke-width="6" stroke-linecap="round" opacity="0.85"/>' % (
              CX, y - 6, CX - 40, y - 40, CX - 50, BY - 70, CX, y - 6, CX + 40, y - 40, CX + 50, BY - 70))
    # the arbour
    if s >= 1:
        ax = CX + 150
        d.add('<path d="M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f" fill="none" stroke="#c9d3ff" '
              'stroke-width="12" stroke-linecap="round"/>' % (ax - 44, BY - 60, ax - 44, BY - 170, 44, 44, ax + 44,
                                                              BY - 170, ax + 44, BY - 60))
        for k in range(2 + s):
            d.circle(ax - 44 + k * 88 / (1 + s), BY - 190 - (k % 2) * 10, 12, "#ff8ad8", stroke=3)
    if s >= 3:
        round_tree(d, CX - 150, BY - 60, 44, "#8ee35a", fruit="#ffdf6e")
    if s >= 4:
        trim(d, CX - fw / 2, BY - 54, fw, 8)
        flag(d, CX, y - 60, C_GOLD, h=36)
    sparkles_for(d, s, [(CX - 200, BY - 250, 16), (CX + 60, BY - 330, 14)])


def citadel_citadel_keep(d, s):
    shadow(d, 340 + s * 15)
    cloud(d, CX, BY - 24, 340 + s * 20)
    w = 200 + s * 20
    h = 130 + s * 16
    towers = (0, 2, 2, 4, 4)[s]
    offsets = [(-1, w / 2 + 16), (1, w / 2 + 16), (-1, w / 2 + 70), (1, w / 2 + 70)]
    for side, off in reversed(offsets[:towers]):
        th = h + (50 if off < w / 2 + 40 else 10) + s * 4
        tower(d, CX + side * off, 56, th, C_STONE, C_ROOF if s < 4 else C_GOLD, base=BY - 36, lit=s >= 2,
              windows=2)
    x = CX - w / 2
    top = BY - 36 - h
    wall(d, x, top, w, C_STONE, base=BY - 36)
    windows_grid(d, x, top, w, h - 80, 3, 1 + (s >= 2), lit=s >= 2, arch=True)
    door(d, CX, 56, 80, C_ROOF, base=BY - 36, gold=s >= 3)
    roof(d, "crenel", x, top, w, 0, "#e2dcff")
    kh = 70 + s * 12
    peak = tower(d, CX, 86, kh, C_STONE, C_ROOF if s < 4 else C_GOLD, base=top - 36, lit=s >= 1, windows=1)
    flag(d, CX, peak + 2, "#e0452b" if s < 3 else C_GOLD, h=50)
    if s >= 3:
        for side in (-1, 1):
            banner(d, CX + side * 60 - 16, top + 6, 32, 60, C_LAV)
    if s >= 4:
        trim(d, x, top + 4, w, 8)
    sparkles_for(d, s, [(CX - 220, top - 80, 16), (CX + 220, top - 120, 14), (CX + 70, peak - 20, 12)])


RECIPES = {
    "meadow": {"windmill": meadow_windmill, "bakery": meadow_bakery, "farmhouse": meadow_farmhouse,
               "orchard": meadow_orchard, "town_hall": meadow_town_hall},
    "harbor": {"lighthouse": harbor_lighthouse, "fish_market": harbor_fish_market, "shipyard": harbor_shipyard,
               "tavern": harbor_tavern, "harbor_hall": harbor_harbor_hall},
    "dunes": {"oasis_well": dunes_oasis_well, "bazaar": dunes_bazaar, "caravan_inn": dunes_caravan_inn,
              "sun_temple": dunes_sun_temple, "sand_palace": dunes_sand_palace},
    "frostpeak": {"ice_lodge": frostpeak_ice_lodge, "fur_trader": frostpeak_fur_trader,
                  "sled_stable": frostpeak_sled_stable, "hot_springs": frostpeak_hot_springs,
                  "snow_castle": frostpeak_snow_castle},
    "jungle": {"treehouse": jungle_treehouse, "herb_hut": jungle_herb_hut, "rope_bridge": jungle_rope_bridge,
               "waterfall_shrine": jungle_waterfall_shrine, "jungle_palace": jungle_jungle_palace},
    "citadel": {"sky_dock": citadel_sky_dock, "observatory": citadel_observatory, "wind_forge": citadel_wind_forge,
                "cloud_garden": citadel_cloud_garden, "citadel_keep": citadel_citadel_keep},
}

