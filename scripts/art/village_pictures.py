"""Village pictures other than the building levels: the map backgrounds with
their five plots, the carousel pictures, the rubble, effects and marks.

LAYOUTS is the one place the plots and dig spots of every level template are
written: the backgrounds draw them and gen_village_art.py writes the same
numbers into src/views/map/map_level_layouts.inc for the templates."""

import math
import random

import building_parts as bp
from building_recipes import RECIPES, cloud
from svg_kit import Doc, shade, star_points

W, H = 1080, 1920

# Plots (building bases) and dig spots in canvas units, y down from the top.
# Building number = plot index; the last plot is the grandest building. The
# lowest plots stand clear of the map screen's counters and build button.
_BASE_PLOTS = [(290, 1480), (790, 1400), (300, 1090), (800, 1000), (540, 710)]
_BASE_DIGS = [(560, 1650), (545, 1250), (110, 1290), (975, 1190), (580, 900), (150, 760)]


def _mirror(points):
    return [(W - x, y) for x, y in points]


THEMES = ["meadow", "harbor", "dunes", "frostpeak", "jungle", "citadel"]
LAYOUTS = {}
for i, theme in enumerate(THEMES):
    plots = _BASE_PLOTS if i % 2 == 0 else _mirror(_BASE_PLOTS)
    digs = _BASE_DIGS if i % 2 == 0 else _mirror(_BASE_DIGS)
    LAYOUTS[theme] = {"plots": plots, "digs": digs}

PALETTES = {
    "meadow": dict(sky=("#7cc8ff", "#d4f1ff"), far="#8fd47a", ground=("#8ad45e", "#5fb43f"), plot="#d9b07a",
                   rim="#b98a52", path="#ecd3a0", deco="meadow"),
    "harbor": dict(sky=("#9fd0e8", "#e8f6fb"), far="#7fb8c8", ground=("#8ccf8a", "#5ea87a"), plot="#c9ced6",
                   rim="#8f9ba8", path="#dfe4ea", deco="harbor"),
    "dunes": dict(sky=("#ffcf8a", "#fff0d0"), far="#f0c27a", ground=("#f6d9a0", "#e6b56e"), plot="#d99a60",
                  rim="#b8743e", path="#fbe7c0", deco="dunes"),
    "frostpeak": dict(sky=("#a9d8f5", "#eef8ff"), far="#dbeefa", ground=("#f4fbff", "#d6ecf8"), plot="#b8c8d8",
                      rim="#8aa0b8", path="#ffffff", deco="frostpeak"),
    "jungle": dict(sky=("#8fdcc0", "#dff7e8"), far="#3f9a55", ground=("#4fae4a", "#2e8b3e"), plot="#b5a47a",
                   rim="#857654", path="#c9b98c", deco="jungle"),
    "citadel": dict(sky=("#b9a3ff", "#f0e8ff"), far="#d9cfff", ground=("#ffffff", "#e6defc"), plot="#e8e2ff",
                    rim="#b9a3ff", path="#ffe9a8", deco="citadel"),
}


def _blob(d, cx, cy, rx, ry, colour, opacity=1.0):
    d.ellipse(cx, cy, rx, ry, colour, opacity=opacity)


def _far_scenery(d, theme, pal):
    horizon = 560
    if theme == "frostpeak":
        for x, h, w in ((120, 330, 300), (420, 420, 380), (760, 360, 340), (1000, 300, 280)):
            d.poly([(x - w / 2, horizon + 20), (x, horizon - h), (x + w / 2, horizon + 20)], "#b8cde0", stroke=5)
            d.poly([(x - w * 0.16, horizon - h * 0.62), (x, horizon - h), (x + w * 0.16, horizon - h * 0.62),
                    (x + w * 0.05, horizon - h * 0.55), (x - w * 0.06, horizon - h * 0.6)], "#ffffff", stroke=0,
                   flat=True)
    elif theme == "harbor":
        d.rect(0, horizon - 70, W, 120, "#4fa8c8", r=0, stroke=0)
        for x in (160, 620, 900):
            d.poly([(x, horizon - 80), (x + 30, horizon - 150), (x + 30, horizon - 80)], "#ffffff", stroke=3)
            d.rect(x - 20, horizon - 80, 70, 16, "#8a5a34", r=6, stroke=3)
    elif theme == "dunes":
        for x, h, w in ((200, 110, 520), (640, 150, 640), (1000, 100, 460)):
            d.ellipse(x, horizon + 30, w / 2, h, pal["far"], flat=False, stroke=0)
    elif theme == "citadel":
        for x, y, w in ((150, 300, 220), (520, 220, 300), (900, 330, 240), (700, 440, 180)):
            cloud_group(d, x, y, w)
    else:
        for x, h, w in ((180, 130, 560), (620, 170, 700), (1000, 120, 520)):
            d.ellipse(x, horizon + 40, w / 2, h, pal["far"], flat=False, stroke=0)
    return horizon


def cloud_group(d, x, y, w):
    for dx, dy, r in ((-0.3, 0.05, 0.22), (0.0, -0.05, 0.3), (0.3, 0.05, 0.22)):
        d.circle(x + dx * w, y + dy * w, r * w, "#ffffff", stroke=0, flat=True, opacity=0.9)


def _path_between(d, a, b, colour, width):
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 40
    d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%d" '
          'stroke-linecap="round" opacity="0.9"/>' % (a[0], a[1], mx, my, b[0], b[1], colour, width))


def _plot(d, x, y, pal):
    d.ellipse(x, y + 10, 200, 62, "#000000", opacity=0.12)
    d.ellipse(x, y, 196, 58, pal["rim"], stroke=0)
    d.ellipse(x, y - 4, 184, 50, pal["plot"], stroke=0)
    d.ellipse(x - 50, y - 22, 80, 12, "#ffffff", opacity=0.25)
    for k in range(7):
        a = math.radians(k * 51 + 10)
        d.ellipse(x + math.cos(a) * 186, y + math.sin(a) * 54, 16, 8, shade(pal["rim"], -0.15), opacity=0.8)


def _far_from(x, y, points, dx, dy):
    return all(abs(x - px) > dx or abs(y - py) > dy for px, py in points)


def _decorate(d, theme, plots, digs, rng):
    spots = []
    for _ in range(400):
        x, y = rng.uniform(30, W - 30), rng.uniform(620, H - 40)
        if not _far_from(x, y, plots, 250, 130) or not _far_from(x, y, [(px, py - 200) for px, py in plots], 230,
                                                                    200):
            continue
        if not _far_from(x, y, digs, 90, 70):
            continue
        if not _far_from(x, y, spots, 110, 70):
            continue
        spots.append((x, y))
        if len(spots) >= 18:
            break
    spots.sort(key=lambda p: p[1])
    for i, (x, y) in enumerate(spots):
        k = i % 3
        if theme == "meadow":
            if k == 0:
                _tree(d, x, y, 46, "#4caf3a")
            elif k == 1:
                _bush(d, x, y, "#5ecb2f", "#ff8ad8")
            else:
                _flowers(d, x, y, ("#ffffff", "#ffdf6e", "#ff5a5a"))
        elif theme == "harbor":
            if k == 0:
                _barrels(d, x, y)
            elif k == 1:
                _bush(d, x, y, "#4caf7a", "#ffffff")
            else:
                _rock(d, x, y, "#9fb0bf")
        elif theme == "dunes":
            if k == 0:
                _cactus(d, x, y)
            elif k == 1:
                _rock(d, x, y, "#c8643b")
            else:
                d.ellipse(x, y, 60, 14, "#e6b56e", opacity=0.8)
        elif theme == "frostpeak":
            if k in (0, 1):
                _pine(d, x, y)
            else:
                _rock(d, x, y, "#9fb3c8", snow=True)
        elif theme == "jungle":
            if k == 0:
                _tree(d, x, y, 54, "#2e8b3e")
            elif k == 1:
                _fern(d, x, y)
            else:
                _flowers(d, x, y, ("#ef7d2d", "#ff5a8a", "#ffdf6e"))
        else:
            if k == 0:
                _crystal(d, x, y)
            elif k == 1:
                _bush(d, x, y, "#8ee35a", "#ff8ad8")
            else:
                _flowers(d, x, y, ("#ffdf6e", "#ffffff", "#b9a3ff"))


def _tree(d, x, y, r, colour):
    d.ellipse(x, y + 4, r * 0.8, 12, "#000000", opacity=0.15)
    d.rect(x - 8, y - r * 0.9, 16, r * 0.9, "#8a5a34", r=3, stroke=4)
    d.circle(x, y - r * 1.3, r, colour)
    d.circle(x - r * 0.35, y - r * 1.6, r * 0.3, "#ffffff", stroke=0, flat=True, opacity=0.25)


def _bush(d, x, y, colour, flower):
    for dx, r in ((-24, 22), (0, 30), (24, 22)):
        d.circle(x + dx, y - r * 0.6, r, colour, stroke=4)
    for dx in (-18, 6, 22):
        d.circle(x + dx, y - 26, 5, flower, stroke=0, flat=True)


def _flowers(d, x, y, colours):
    for k in range(5):
        fx, fy = x - 40 + k * 20, y - (k % 2) * 10
        d.line(fx, fy, fx, fy - 16, "#3f9a2a", 3)
        d.circle(fx, fy - 18, 7, colours[k % 3], stroke=2)


def _rock(d, x, y, colour, snow=False):
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (x - 40, y, x - 30, y - 46, x, y - 44, x + 40,
                                                                     y - 40, x + 44, y), colour)
    if snow:
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (x - 30, y - 30, x - 20, y - 46, x, y - 44,
                                                                         x + 30, y - 42, x + 34, y - 28), "#ffffff",
               stroke=0)


def _barrels(d, x, y):
    for dx in (-22, 22):
        d.rect(x + dx - 18, y - 46, 36, 46, "#a86a3c", r=10)
        d.line(x + dx - 16, y - 32, x + dx + 16, y - 32, "#6b4a2a", 3)


def _cactus(d, x, y):
    d.rect(x - 14, y - 90, 28, 90, "#5ea84a", r=14)
    d.rect(x - 44, y - 64, 20, 40, "#5ea84a", r=10)
    d.rect(x + 24, y - 74, 20, 40, "#5ea84a", r=10)
    d.rect(x - 30, y - 36, 20, 14, "#5ea84a", r=6, stroke=0)
    d.rect(x + 10, y - 46, 20, 14, "#5ea84a", r=6, stroke=0)


def _pine(d, x, y):
    d.ellipse(x, y + 4, 40, 10, "#000000", opacity=0.12)
    bp.pine(d, x, y, 130, "#2f7d5b", snow=True)


def _fern(d, x, y):
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#3fae4a" stroke-width="12" '
              'stroke-linecap="round"/>' % (x, y, x + math.cos(r) * 30, y + math.sin(r) * 50, x + math.cos(r) * 60,
                                            y + math.sin(r) * 60))


def _crystal(d, x, y):
    d.poly([(x - 18, y), (x - 24, y - 40), (x, y - 80), (x + 24, y - 40), (x + 18, y)], "#9db8ff")
    d.poly([(x, y - 80), (x + 8, y - 40), (x, y)], "#ffffff", stroke=0, flat=True, opacity=0.4)


def map_background(theme):
    pal = PALETTES[theme]
    lay = LAYOUTS[theme]
    d = Doc(W, H)
    d.rect(0, 0, W, H, pal["sky"][0], r=0, stroke=0, flat=True)
    d.add('<rect x="0" y="0" width="%d" height="700" fill="%s"/>' % (W, d.vgrad(pal["sky"][0], pal["sky"][1])))
    d.circle(880 if theme != "citadel" else 200, 300, 70, "#fff3b0", stroke=0, flat=True, opacity=0.9)
    horizon = _far_scenery(d, theme, pal)
    d.add('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (horizon, W, H - horizon,
                                                                    d.vgrad(pal["ground"][0], pal["ground"][1])))
    d.add('<path d="M0 %d Q270 %d 540 %d T1080 %d L1080 %d L0 %d Z" fill="%s" opacity="0.6"/>' % (
        horizon + 10, horizon - 30, horizon + 10, horizon + 10, horizon + 60, horizon + 60, shade(pal["ground"][0], 0.2)))
    if theme == "jungle":
        d.add('<path d="M0 1250 Q300 1200 540 1280 T1080 1240 L1080 1300 Q760 1330 540 1340 T0 1320 Z" '
              'fill="%s" stroke="#1f7fa8" stroke-width="5"/>' % d.vgrad("#7fe0f5", "#3fb0d8"))
    if theme == "harbor":
        sea_x = 0 if lay["plots"][0][0] > W / 2 else W - 150
        d.add('<rect x="%d" y="%d" width="150" height="%d" fill="%s"/>' % (sea_x, horizon, H - horizon,
                                                                          d.vgrad("#4fa8c8", "#2f7fa8")))
        for yy in range(horizon + 60, H, 140):
            d.line(sea_x + 30, yy, sea_x + 110, yy, "#ffffff", 5, opacity=0.5)
    plots = lay["plots"]
    order = [0, 2, 4, 3, 1, 0]
    for a, b in zip(order, order[1:]):
        _path_between(d, plots[a], plots[b], pal["path"], 54)
    rng = random.Random(1000 + THEMES.index(theme))
    _decorate(d, theme, plots, lay["digs"], rng)
    for x, y in plots:
        _plot(d, x, y, pal)
    if theme == "citadel":
        for x in (0, W):
            d.ellipse(x, H - 40, 260, 120, "#ffffff", opacity=0.9)
    return d.svg()


# ---------------------------------------------------------------- other pictures
def destroyed():
    d = Doc(512, 512)
    bp.shadow(d, 320)
    by = bp.BY
    for (x, y, w, h, c) in ((150, by - 40, 90, 40, "#a7a38c"), (250, by - 60, 120, 60, "#8f8a74"),
                            (330, by - 34, 80, 34, "#b9b2a5"), (190, by - 90, 70, 50, "#9a6b45")):
        d.rect(x, y, w, h, c, r=8)
    d.poly([(200, by - 90), (260, by - 170), (300, by - 150), (250, by - 80)], "#8a5a34", stroke=5)
    d.line(300, by - 60, 380, by - 150, "#6b4a2a", 12)
    d.poly([(300, by - 120), (360, by - 150), (380, by - 110)], "#c8402e", stroke=5)
    for x, y, r in ((140, by - 200, 26), (190, by - 250, 34), (250, by - 290, 40)):
        d.circle(x, y, r, "#8f8f8f", stroke=0, flat=True, opacity=0.45)
    for k in range(8):
        d.circle(130 + k * 36, by - 6 - (k % 3) * 8, 10 + (k % 2) * 4, "#b9b2a5", stroke=3)
    return d.svg()


def map_global(theme, settings_map_buildings):
    """Carousel card: the map's sky and ground with three of its grandest
    buildings."""
    pal = PALETTES[theme]
    d = Doc(800, 560)
    d.rect(8, 8, 784, 544, pal["rim"], r=48, stroke=6, flat=True)
    d.add('<rect x="24" y="24" width="752" height="512" rx="36" fill="%s"/>' % d.vgrad(pal["sky"][0], pal["sky"][1]))
    d.add('<path d="M24 330 Q200 290 400 320 T776 300 L776 500 Q776 536 740 536 L60 536 Q24 536 24 500 Z" '
          'fill="%s"/>' % d.vgrad(pal["ground"][0], pal["ground"][1]))
    d.circle(660, 110, 44, "#fff3b0", stroke=0, flat=True, opacity=0.9)
    names = list(RECIPES[theme].keys())
    for key, x, y, scale in ((names[1], 190, 470, 0.55), (names[3], 610, 470, 0.55), (names[4], 400, 500, 0.72)):
        sub = Doc(512, 512)
        RECIPES[theme][key](sub, 4)
        d.defs.extend(_rename(sub, key))
        body = [_rename_refs(e, key) for e in sub.body]
        d.group(body, "translate(%.1f %.1f) scale(%.2f) translate(-256 -468)" % (x, y, scale))
    d.add('<rect x="24" y="24" width="752" height="60" rx="30" fill="#ffffff" opacity="0.25"/>')
    return d.svg()


def _rename(sub, key):
    return [x.replace('id="g', 'id="%s_g' % key) for x in sub.defs]


def _rename_refs(element, key):
    return element.replace("url(#g", "url(#%s_g" % key)


def carousel_progress():
    """The gold frame of an open map's card; the unlock fills it from the
    bottom up (progressImage), so an open card wears it whole."""
    d = Doc(800, 560)
    d.add('<path d="M48 8 L752 8 Q792 8 792 48 L792 512 Q792 552 752 552 L48 552 Q8 552 8 512 L8 48 Q8 8 48 8 Z '
          'M60 36 Q36 36 36 60 L36 500 Q36 524 60 524 L740 524 Q764 524 764 500 L764 60 Q764 36 740 36 Z" '
          'fill="%s" fill-rule="evenodd" stroke="#a8610c" stroke-width="5"/>' % d.vgrad("#fff3b0", "#e0961a"))
    d.add('<path d="M60 20 L740 20" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    for x, y in ((40, 40), (760, 40), (40, 520), (760, 520)):
        d.poly(star_points(x, y, 30, 11), "#ffdf6e", stroke=4)
    return d.svg()

def carousel_lock_tint():
    """The shade over a locked map's card: the card's own rounded outline,
    white, so the scene picks its colour and opacity."""
    d = Doc(800, 560)
    d.add('<rect x="8" y="8" width="784" height="544" rx="48" fill="#ffffff"/>')
    return d.svg()


def carousel_frame():
    d = Doc(1000, 1500)
    d.rect(10, 10, 980, 1480, "#c9a46a", r=70, stroke=8, flat=False)
    d.rect(44, 44, 912, 1412, "#fff8e8", r=50, stroke=0, flat=True)
    d.add('<rect x="44" y="44" width="912" height="1412" rx="50" fill="%s"/>' % d.vgrad("#fff8e8", "#f4e2bf"))
    d.rect(200, -0.0 + 16, 600, 0.1, "#c9a46a", r=0, stroke=0)
    for x, y in ((70, 70), (930, 70), (70, 1430), (930, 1430)):
        d.circle(x, y, 16, "#ffc93c", stroke=4)
    return d.svg()


def fx_upgrade():
    d = Doc(512, 512)
    d.circle(256, 256, 230, "#ffdf6e", stroke=0, fill=d.rgrad("#fff3b0", "#ffc93c", 0.0, 0.0))
    d.add('<circle cx="256" cy="256" r="200" fill="none" stroke="#ffdf6e" stroke-width="26" opacity="0.9"/>')
    d.add('<circle cx="256" cy="256" r="200" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.9"/>')
    d.circle(256, 256, 160, "#fff3b0", stroke=0, fill=d.rgrad("#ffffff", "#fff3b0", 0.8, 0.0))
    for k in range(12):
        a = math.radians(k * 30)
        r = 230 if k % 2 == 0 else 175
        d.poly(star_points(256 + math.cos(a) * r, 256 + math.sin(a) * r, 26 if k % 2 == 0 else 16, 8, n=4),
               "#fff7c8", stroke=0, flat=True)
    return d.svg()


def popup_map_complete():
    d = Doc(512, 512)
    d.circle(256, 230, 220, "#fff3b0", stroke=0, fill=d.rgrad("#fff3b0", "#fff3b0", 0.9, 0.0))
    for k in range(16):
        a = math.radians(k * 22.5)
        d.poly([(256, 230), (256 + math.cos(a - 0.08) * 250, 230 + math.sin(a - 0.08) * 250),
                (256 + math.cos(a + 0.08) * 250, 230 + math.sin(a + 0.08) * 250)], "#ffdf6e", stroke=0,
               flat=True, opacity=0.35)
    # trophy cup
    d.path("M150 110 L362 110 L350 220 Q340 300 256 312 Q172 300 162 220 Z", "#ffc93c", stroke=7)
    d.add('<path d="M156 140 Q90 140 100 200 Q110 250 172 250" fill="none" stroke="#e0961a" stroke-width="18" '
          'stroke-linecap="round"/>')
    d.add('<path d="M356 140 Q422 140 412 200 Q402 250 340 250" fill="none" stroke="#e0961a" stroke-width="18" '
          'stroke-linecap="round"/>')
    d.rect(230, 306, 52, 60, "#e0961a", r=6, stroke=6)
    d.rect(170, 360, 172, 44, "#a8610c", r=10, stroke=6)
    d.rect(150, 400, 212, 40, "#7a5a2e", r=10, stroke=6)
    d.poly(star_points(256, 200, 58, 26), "#fff3b0", stroke=5)
    d.highlight(180, 124, 30, 120, r=14, opacity=0.4)
    # flags on both sides
    for x, c in ((92, "#e0452b"), (420, "#3aa6f0")):
        d.line(x, 440, x, 270, "#6b4a2a", 8)
        d.poly([(x, 270), (x + (50 if x < 256 else -50), 290), (x, 312)], c, stroke=5)
    return d.svg()


def upgrade_row():
    d = Doc(960, 240)
    d.rect(6, 10, 948, 224, "#c9a46a", r=40, stroke=0, flat=True)
    d.add('<rect x="6" y="6" width="948" height="220" rx="40" fill="%s" stroke="#7a5a2e" stroke-width="6"/>' %
          d.vgrad("#fff8e8", "#f4e2bf"))
    d.add('<rect x="30" y="22" width="900" height="40" rx="20" fill="#ffffff" opacity="0.5"/>')
    return d.svg()


def upgrade_row_focus():
    """The gold mark around the upgrade row of a building tapped in the
    village: a soft outer glow and a bold rim, hollow inside."""
    d = Doc(1000, 290)
    d.add('<rect x="6" y="6" width="988" height="278" rx="62" fill="none" stroke="#ffdf6e" '
          'stroke-width="12" opacity="0.45"/>')
    d.add('<rect x="18" y="18" width="964" height="254" rx="50" fill="none" stroke="#e0961a" stroke-width="16"/>')
    d.add('<rect x="18" y="18" width="964" height="254" rx="50" fill="none" stroke="#ffc93c" stroke-width="10"/>')
    d.add('<rect x="28" y="28" width="944" height="234" rx="42" fill="#ffdf6e" opacity="0.12" stroke="#fff3b0" '
          'stroke-width="3"/>')
    return d.svg()


def upgrade_slot():
    """The frame a building stands in on an upgrade row (drawn per side, so a
    side with nothing to show leaves no empty frame)."""
    d = Doc(200, 200)
    d.add('<rect x="4" y="4" width="192" height="192" rx="30" fill="%s" stroke="#c9a46a" stroke-width="5"/>' %
          d.vgrad("#f3e4c2", "#e2c99a"))
    d.add('<ellipse cx="100" cy="168" rx="70" ry="14" fill="#c9a46a" opacity="0.45"/>')
    return d.svg()


def upgrade_max():
    d = Doc(320, 140)
    d.add('<rect x="6" y="6" width="308" height="128" rx="64" fill="%s" stroke="#a8610c" stroke-width="6"/>' %
          d.vgrad("#ffdf6e", "#e0961a"))
    d.add('<rect x="26" y="16" width="268" height="34" rx="17" fill="#ffffff" opacity="0.45"/>')
    return d.svg()


def button_build():
    # The face alone: its hammer is a picture of its own (build_hammer) that
    # knocks on it.
    d = Doc(256, 256)
    d.circle(128, 136, 112, "#2f8f1a", stroke=0, flat=True)
    d.add('<circle cx="128" cy="126" r="112" fill="%s" stroke="#2f8f1a" stroke-width="7"/>' %
          d.vgrad("#b8f56a", "#5ecb2f"))
    d.add('<ellipse cx="100" cy="66" rx="56" ry="22" fill="#ffffff" opacity="0.4"/>')
    return d.svg()


def build_hammer():
    # The build button's hammer at rest, in the button's own frame: it lies
    # across the face with its grip at (171, 188), the point it turns about.
    d = Doc(256, 256)
    _hammer(d, 128, 128, 1.0, -35)
    return d.svg()


def _hammer(d, cx, cy, scale, angle):
    body = []
    sub = Doc(256, 256)
    sub.rect(118, 100, 22, 120, "#a86a3c", r=8, stroke=6)
    sub.rect(70, 58, 118, 56, "#9fb0bf", r=12, stroke=6)
    sub.rect(70, 58, 30, 56, "#6b7a8a", r=10, stroke=0)
    sub.highlight(104, 64, 76, 10, r=5, opacity=0.5)
    d.defs.extend(x.replace('id="g', 'id="h_g') for x in sub.defs)
    body = [e.replace("url(#g", "url(#h_g") for e in sub.body]
    d.group(body, "translate(%.1f %.1f) rotate(%.1f) scale(%.2f) translate(-128 -140)" % (cx, cy, angle, scale))


def attack_target():
    d = Doc(256, 256)
    d.add('<circle cx="128" cy="128" r="96" fill="#ff8a3c" opacity="0.25"/>')
    for r, c, w in ((96, "#8c1f16", 22), (96, "#e0452b", 12), (56, "#8c1f16", 18), (56, "#ffe0c2", 8)):
        d.add('<circle cx="128" cy="128" r="%d" fill="none" stroke="%s" stroke-width="%d"/>' % (r, c, w))
    for (x1, y1, x2, y2) in ((128, 8, 128, 70), (128, 186, 128, 248), (8, 128, 70, 128), (186, 128, 248, 128)):
        d.line(x1, y1, x2, y2, "#8c1f16", 22)
        d.line(x1, y1, x2, y2, "#e0452b", 10)
    d.circle(128, 128, 18, "#e0452b", stroke=6)
    return d.svg()


def attack_shield_bubble():
    d = Doc(512, 512)
    d.circle(256, 256, 240, "#9db8ff", stroke=0, fill=d.rgrad("#e8f0ff", "#4b6fd8", 0.15, 0.55))
    d.add('<circle cx="256" cy="256" r="236" fill="none" stroke="#4b6fd8" stroke-width="10" opacity="0.8"/>')
    d.add('<circle cx="256" cy="256" r="226" fill="none" stroke="#e8f0ff" stroke-width="5" opacity="0.8"/>')
    d.add('<path d="M120 150 Q170 80 250 70" fill="none" stroke="#ffffff" stroke-width="22" stroke-linecap="round" '
          'opacity="0.6"/>')
    d.path("M256 170 L330 196 Q330 290 256 340 Q182 290 182 196 Z", "#4b6fd8", stroke=7)
    d.path("M256 196 L308 214 Q306 280 256 314 Z", "#9db8ff", stroke=0, flat=True)
    return d.svg()


def raid_dig_spot():
    d = Doc(256, 256)
    d.ellipse(128, 176, 108, 44, "#000000", opacity=0.15)
    d.ellipse(128, 168, 100, 40, "#a8610c", stroke=0)
    d.ellipse(128, 164, 84, 30, "#c98a3c", stroke=0)
    for (x1, y1, x2, y2) in ((70, 118, 186, 198), (186, 118, 70, 198)):
        d.line(x1, y1, x2, y2, "#4d2391", 30)
        d.line(x1, y1, x2, y2, "#c08bff", 16)
    d.line(94, 152, 118, 170, "#ffffff", 5, opacity=0.6)
    d.path("M128 20 Q150 60 128 96 Q106 60 128 20 Z", "#8a4fe0", stroke=5)
    d.circle(128, 96, 0.1, "#8a4fe0", stroke=0)
    return d.svg()


def raid_empty():
    d = Doc(256, 256)
    d.ellipse(128, 170, 110, 48, "#5a3a1a", stroke=0)
    d.ellipse(128, 164, 92, 36, "#2e1c0c", stroke=0)
    for x, y, r in ((40, 150, 16), (216, 156, 14), (70, 196, 12), (190, 198, 14)):
        d.circle(x, y, r, "#a86a3c", stroke=4)
    d.add('<circle cx="128" cy="84" r="50" fill="#ffffff" stroke="#6b6b6b" stroke-width="6"/>')
    d.line(104, 60, 152, 108, "#c41e3a", 14)
    d.line(152, 60, 104, 108, "#c41e3a", 14)
    return d.svg()


def all_pictures(settings):
    out = {"building_destroyed": destroyed(), "carousel_progress": carousel_progress(),
           "carousel_lock_tint": carousel_lock_tint(),
           "carousel_frame": carousel_frame(), "fx_upgrade": fx_upgrade(),
           "popup_map_complete": popup_map_complete(), "upgrade_row": upgrade_row(),
           "upgrade_row_focus": upgrade_row_focus(),
           "upgrade_slot": upgrade_slot(), "upgrade_max": upgrade_max(),
           "button_build": button_build(), "build_hammer": build_hammer(),
           "attack_target": attack_target(), "attack_shield_bubble": attack_shield_bubble(),
           "raid_dig_spot": raid_dig_spot(), "raid_empty": raid_empty()}
    for theme in THEMES:
        out["map_bg_" + theme] = map_background(theme)
        out["map_global_" + theme] = map_global(theme, None)
    return out


def layouts_cpp():
    """The plots and dig spots as C++ initialisers (y up, canvas units)."""
    lines = ["// Generated by scripts/art/gen_village_art.py from its LAYOUTS; do not edit.",
             "// Per map theme: building plots (base centre), then dig spots; canvas units, y up."]
    for theme in THEMES:
        lay = LAYOUTS[theme]
        plots = ", ".join("{%d, %d}" % (x, H - y) for x, y in lay["plots"])
        digs = ", ".join("{%d, %d}" % (x, H - y) for x, y in lay["digs"])
        lines.append('{"%s", {{%s}}, {%s}},' % (theme, plots, digs))
    return "\n".join(lines) + "\n"
