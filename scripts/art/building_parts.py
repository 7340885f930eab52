"""Parts the building recipes are composed from: walls, roofs, windows,
doors, towers, flags, trim, trees. Every building picture is 512 x 512 with
its base on the line BY, centred on CX, so all levels share footprint and
baseline."""

import math

from svg_kit import shade, star_points

BY = 468.0
CX = 256.0
GOLD = "#ffc93c"
GLASS = "#5a7fa8"
LIT = "#ffe27a"
WHITE = "#ffffff"


def shadow(d, w):
    d.ellipse(CX, BY + 6, w / 2, 20, "#000000", opacity=0.18)


def sparkle(d, x, y, r):
    d.poly(star_points(x, y, r, r * 0.32, n=4, rot=-90), "#fff7c8", stroke=0, flat=True)


def glow(d, x, y, r):
    d.circle(x, y, r, LIT, stroke=0, fill=d.rgrad(LIT, LIT, 0.55, 0.0))


def window(d, x, y, w, h, lit=False, frame="#ffffff", arch=False):
    glass = LIT if lit else GLASS
    if arch:
        r = w / 2
        p = "M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f Z" % (
            x, y + h, x, y + r, r, r, x + w, y + r, x + w, y + h)
        d.path(p, frame, stroke=4, flat=True)
        inset = 5
        r2 = r - inset
        p2 = "M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f Z" % (
            x + inset, y + h - inset, x + inset, y + r, r2, r2, x + w - inset, y + r, x + w - inset, y + h - inset)
        d.path(p2, glass, stroke=0)
    else:
        d.rect(x, y, w, h, frame, r=3, stroke=4, flat=True)
        d.rect(x + 5, y + 5, w - 10, h - 10, glass, r=2, stroke=0)
        d.line(x + w / 2, y + 5, x + w / 2, y + h - 5, frame, 3)
    if lit:
        glow(d, x + w / 2, y + h / 2, max(w, h) * 0.9)
    else:
        d.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#ffffff" opacity="0.35"/>' % (
            x + 7, y + 7, max(2.0, w * 0.18), h * 0.4))


def windows_grid(d, x, top, w, h, cols, rows, lit=False, frame="#ffffff", arch=False, size=None):
    if cols <= 0 or rows <= 0:
        return
    ww = size[0] if size else min(34.0, w / (cols * 1.8))
    wh = size[1] if size else min(40.0, h / (rows * 1.8))
    gx = (w - cols * ww) / (cols + 1)
    gy = (h - rows * wh) / (rows + 1)
    for r in range(rows):
        for c in range(cols):
            window(d, x + gx + c * (ww + gx), top + gy + r * (wh + gy), ww, wh, lit, frame, arch)


def door(d, cx, w, h, colour, base=BY, arch=True, gold=False):
    r = w / 2
    p = "M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f Z" % (
        cx - r, base, cx - r, base - h + r, r, r, cx + r, base - h + r, cx + r, base)
    if not arch:
        p = "M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - r, base, cx - r, base - h, cx + r, base - h,
                                                             cx + r, base)
    d.path(p, colour)
    d.circle(cx + r * 0.5, base - h * 0.42, 4, GOLD if gold else shade(colour, 0.5), stroke=0, flat=True)


def wall(d, x, top, w, colour, base=BY, r=6):
    d.rect(x, top, w, base - top, colour, r=r)
    d.highlight(x + 8, top + 6, w - 16, 8, opacity=0.3)


def roof(d, style, x, top, w, h, colour, overhang=14, snow=False):
    """A roof over the wall span x..x+w whose eaves sit at `top`; returns the
    roof's highest y."""
    if style == "gable":
        d.poly([(x - overhang, top + 4), (x + w / 2, top - h), (x + w + overhang, top + 4)], colour)
        d.line(x + w / 2 - 6, top - h + 14, x - overhang + 22, top - 4, "#ffffff", 5, opacity=0.35)
        if snow:
            d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                x - overhang, top + 4, x + w / 2, top - h, x + w + overhang, top + 4,
                x + w * 0.75, top - h * 0.35, x + w / 2, top - h * 0.5,
                x + w * 0.25, top - h * 0.2, x - overhang, top + 4), "#f4fbff")
        return top - h
    if style == "gambrel":
        d.poly([(x - overhang, top + 4), (x + w * 0.1, top - h * 0.6), (x + w / 2, top - h),
                (x + w * 0.9, top - h * 0.6), (x + w + overhang, top + 4)], colour)
        return top - h
    if style == "hip":
        d.poly([(x - overhang, top + 4), (x + w * 0.22, top - h), (x + w * 0.78, top - h),
                (x + w + overhang, top + 4)], colour)
        d.line(x + w * 0.25, top - h + 8, x + w * 0.72, top - h + 8, "#ffffff", 4, opacity=0.35)
        return top - h
    if style == "dome":
        d.path("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" % (x - 4, top + 4, w / 2 + 4, h, x + w + 4, top + 4), colour)
        d.path("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (x + w * 0.18, top - h * 0.35, w * 0.4, h * 0.7,
                                                         x + w * 0.45, top - h * 0.88),
               "#ffffff", stroke=0, fill="none")
        d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#ffffff" stroke-width="6" '
              'stroke-linecap="round" opacity="0.4"/>' % (x + w * 0.2, top - h * 0.3, x + w * 0.25, top - h * 0.8,
                                                          x + w * 0.45, top - h * 0.92))
        return top - h
    if style == "cone":
        d.poly([(x - overhang, top + 4), (x + w / 2, top - h), (x + w + overhang, top + 4)], colour)
        d.line(x + w / 2 - 4, top - h + 16, x - overhang + 16, top - 2, "#ffffff", 5, opacity=0.35)
        return top - h
    if style == "flat":
        d.rect(x - overhang / 2, top - 12, w + overhang, 16, colour, r=4)
        return top - 12
    if style == "crenel":
        n = max(3, int(w // 34))
        cw = w / (2 * n - 1)
        d.rect(x - 6, top - 14, w + 12, 18, colour, r=3)
        for i in range(n):
            d.rect(x - 6 + i * 2 * cw + (cw * 0.1), top - 14 - 22, cw * 1.0 + 2, 24, colour, r=3)
        return top - 36
    if style == "thatch":
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            x - overhang, top + 8, x + w * 0.1, top - h * 0.7, x + w / 2, top - h,
            x + w * 0.9, top - h * 0.7, x + w + overhang, top + 8), colour)
        for i in range(1, 4):
            yy = top + 6 - h * i * 0.22
            half = (w / 2 + overhang) * (1 - i * 0.22)
            d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="4" '
                  'opacity="0.5"/>' % (x + w / 2 - half, yy, x + w / 2, yy + 10, x + w / 2 + half, yy,
                                       shade(colour, -0.35)))
        return top - h
    raise ValueError(style)


def house(d, cx, w, wall_h, wall_colour, roof_colour, roof_style="gable", roof_h=None, cols=2, rows=1,
          lit=False, has_door=True, door_colour="#8a5a34", base=BY, snow=False, arch=False, frame="#ffffff",
          gold_door=False):
    x = cx - w / 2
    top = base - wall_h
    wall(d, x, top, w, wall_colour, base)
    rh = roof_h if roof_h is not None else w * 0.42
    peak = roof(d, roof_style, x, top, w, rh, roof_colour, snow=snow)
    win_h = wall_h - (70 if has_door else 10)
    if win_h > 30:
        windows_grid(d, x, top, w, win_h, cols, rows, lit, frame, arch)
    if has_door:
        door(d, cx, min(48.0, w * 0.3), min(70.0, wall_h * 0.55), door_colour, base, gold=gold_door)
    return peak


def tower(d, cx, w, h, wall_colour, roof_colour, roof_style="cone", roof_h=None, lit=False, windows=1,
          base=BY, snow=False, arch=True):
    x = cx - w / 2
    top = base - h
    wall(d, x, top, w, wall_colour, base)
    peak = roof(d, roof_style, x, top, w, roof_h if roof_h is not None else w * 1.1, roof_colour,
                overhang=10, snow=snow)
    for i in range(windows):
        wy = top + 24 + i * 56
        if wy + 40 > base - 16:
            break
        window(d, cx - 13, wy, 26, 38, lit, arch=arch)
    return peak


def flag(d, x, y_base, colour, h=64, mirrored=False):
    d.line(x, y_base, x, y_base - h, "#6b4a2a", 5)
    s = -1 if mirrored else 1
    d.poly([(x, y_base - h), (x + s * 40, y_base - h + 12), (x, y_base - h + 26)], colour, stroke=4)
    d.circle(x, y_base - h - 3, 5, GOLD, stroke=0, flat=True)


def banner(d, x, y, w, h, colour):
    d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        x, y, x + w, y, x + w, y + h, x + w / 2, y + h - 14, x, y + h), colour, stroke=4)
    d.circle(x + w / 2, y + h * 0.42, w * 0.22, GOLD, stroke=3)


def trim(d, x, y, w, h=10):
    d.rect(x, y, w, h, GOLD, r=3, stroke=3)


def chimney(d, x, y, w, h, colour, smoke=True):
    d.rect(x, y - h, w, h + 10, colour, r=3)
    d.rect(x - 4, y - h - 8, w + 8, 12, shade(colour, -0.1), r=3)
    if smoke:
        for i, (dx, dy, r) in enumerate(((w / 2, -h - 30, 12), (w / 2 + 14, -h - 58, 15), (w / 2 + 4, -h - 90, 18))):
            d.circle(x + dx, y + dy, r, "#ffffff", stroke=0, flat=True, opacity=0.75 - i * 0.15)


def round_tree(d, cx, base, r, colour="#4caf3a", fruit=None, trunk="#8a5a34"):
    d.rect(cx - r * 0.14, base - r * 1.2, r * 0.28, r * 1.2, trunk, r=3, stroke=4)
    d.circle(cx, base - r * 1.55, r, colour)
    d.circle(cx - r * 0.35, base - r * 1.85, r * 0.3, "#ffffff", stroke=0, flat=True, opacity=0.25)
    if fruit:
        for ang in (200, 260, 320, 20, 110):
            a = math.radians(ang)
            d.circle(cx + math.cos(a) * r * 0.6, base - r * 1.55 + math.sin(a) * r * 0.55, r * 0.13, fruit, stroke=3)


def pine(d, cx, base, h, colour="#2f7d5b", snow=False):
    d.rect(cx - 7, base - h * 0.2, 14, h * 0.2, "#6b4a2a", r=2, stroke=3)
    for i in range(3):
        w = h * (0.62 - i * 0.14)
        yb = base - h * 0.16 - i * h * 0.24
        d.poly([(cx - w / 2, yb), (cx, yb - h * 0.42), (cx + w / 2, yb)], colour, stroke=4)
        if snow:
            d.poly([(cx - w * 0.18, yb - h * 0.28), (cx, yb - h * 0.42), (cx + w * 0.18, yb - h * 0.28)],
                   "#f4fbff", stroke=0, flat=True)


def palm(d, cx, base, h, lean=12):
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 9, base, cx + lean * 0.2, base - h * 0.5, cx + lean - 5, base - h,
        cx + lean + 5, base - h, cx + lean * 0.6 + 10, base - h * 0.5, cx + 9, base), "#9a6b3a", stroke=4)
    tx, ty = cx + lean, base - h
    for ang in (200, 240, 290, 335, 20):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * 70, ty + math.sin(a) * 40 + 18
        mx, my = tx + math.cos(a) * 35, ty + math.sin(a) * 30 - 14
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            tx, ty, mx, my - 10, ex, ey, mx, my + 10, tx, ty + 6), "#3fae4a", stroke=4)
    d.circle(tx - 6, ty + 8, 8, "#7a4a22", stroke=3)
    d.circle(tx + 7, ty + 10, 8, "#7a4a22", stroke=3)


def stone_base(d, x, w, h, colour="#b9b2a5", base=BY):
    d.rect(x, base - h, w, h, colour, r=5)
    n = max(2, int(w // 40))
    for i in range(1, n):
        xx = x + i * w / n
        d.line(xx, base - h + 4, xx, base - 4, shade(colour, -0.3), 3, opacity=0.7)
    d.line(x + 4, base - h / 2, x + w - 4, base - h / 2, shade(colour, -0.3), 3, opacity=0.7)


def fence(d, x, w, colour="#c89b62", base=BY):
    n = int(w // 26)
    for i in range(n + 1):
        xx = x + i * w / n
        d.rect(xx - 5, base - 44, 10, 44, colour, r=3, stroke=3)
    d.rect(x - 4, base - 34, w + 8, 8, colour, r=2, stroke=3)
    d.rect(x - 4, base - 18, w + 8, 8, colour, r=2, stroke=3)


def crates(d, x, n, colour="#c08a4e", base=BY, size=34):
    for i in range(n):
        cx = x + (i % 3) * (size + 4)
        cy = base - size - (i // 3) * size
        d.rect(cx, cy, size, size, colour, r=3, stroke=4)
        d.line(cx + 5, cy + 5, cx + size - 5, cy + size - 5, shade(colour, -0.35), 3)


def sparkles_for(d, s, pts):
    """The grand last look: sparkles around the building."""
    if s >= 4:
        for (x, y, r) in pts:
            sparkle(d, x, y, r)
