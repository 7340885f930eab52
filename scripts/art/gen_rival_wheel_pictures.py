#!/usr/bin/env python3
"""Writes the pictures of the wheel of fortune screen and of the attack and
raid mini-games (banners, plates, dig mark, result popup) into
assets/pictures/. Text is drawn by the engine, never here.

    scripts/art/gen_rival_wheel_pictures.py [--into DIR]

scripts/gen-art runs it with the other generators.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg_kit import Output, linear_gradient, radial_gradient, star_path, svg_document  # noqa: E402

GOLD = ["#fff3b0", "#ffdf6e", "#ffc93c", "#e0961a", "#a8610c"]
ATTACK = ["#ffe0c2", "#ff8a3c", "#e0452b", "#8c1f16"]
RAID = ["#f2e0ff", "#c08bff", "#8a4fe0", "#4d2391"]
ENERGY = ["#e9fbff", "#7fe7ff", "#20b8f0", "#0a6fb0"]
SHIELD = ["#e8f0ff", "#9db8ff", "#4b6fd8", "#27398f"]
GREEN = ["#b8f56a", "#5ecb2f", "#2f8f1a"]
PANEL = ["#fff8e8", "#f4e2bf", "#c9a46a", "#7a5a2e"]
ALERT = ["#ff5a5a", "#c41e3a"]


def rounded(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{st}{extra}/>\n'


def coin(cx, cy, r, gid="coinface"):
    """A small gold coin; needs the 'coinface' and 'coinrim' gradients."""
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#coinrim)"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="{r * 0.8:.1f}" fill="url(#{gid})" stroke="#c97c12" stroke-width="{max(2, r * 0.06):.1f}"/>\n'
            f'  <path d="{star_path(cx, cy, r * 0.5, r * 0.22)}" fill="#ffdf6e" stroke="#b86e0e" stroke-width="{max(2, r * 0.05):.1f}" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.38:.1f}" rx="{r * 0.26:.1f}" ry="{r * 0.11:.1f}" fill="#ffffff" opacity="0.55" transform="rotate(-30 {cx - r * 0.3:.1f} {cy - r * 0.38:.1f})"/>\n')


COIN_DEFS = (radial_gradient("coinface", [(0, GOLD[0]), (0.55, GOLD[2]), (1, GOLD[3])], 0.42, 0.38, 0.62)
             + linear_gradient("coinrim", [(0, "#f7b733"), (1, GOLD[4])]))


OUT = Output("Writes the wheel, attack and raid pictures.")


def write(name, text):
    OUT.picture(name, text)


# ---------------------------------------------------------------- wheel
# Segment colours in wheel order (position 0 at the top, clockwise). Each has
# a light and a dark tone; the outline takes the darkest.
SEGMENTS = [
    (GOLD[1], GOLD[3], GOLD[4]),
    (ATTACK[1], ATTACK[2], ATTACK[3]),
    (ENERGY[1], ENERGY[2], ENERGY[3]),
    (GREEN[0], GREEN[1], GREEN[2]),
    (RAID[1], RAID[2], RAID[3]),
    (SHIELD[1], SHIELD[2], SHIELD[3]),
    ("#ffb0d0", "#f0609a", "#a02a60"),
    (GOLD[2], "#f08a1a", "#a8510c"),
]


def wheel_disk():
    c, r = 500, 480
    n = len(SEGMENTS)
    defs = ""
    body = f'  <circle cx="{c}" cy="{c}" r="{r + 8}" fill="#5a3a12"/>\n'
    for i, (light, dark, line) in enumerate(SEGMENTS):
        defs += radial_gradient(f"seg{i}", [(0, light), (0.45, light), (1, dark)], c, c, r, user_space=True)
        a0 = math.radians(-90 + (i - 0.5) * 360 / n)
        a1 = math.radians(-90 + (i + 0.5) * 360 / n)
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        body += (f'  <path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" '
                 f'fill="url(#seg{i})" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>\n')
        # A lighter band along the rim of each segment as its highlight.
        rb = r - 26
        bx0, by0 = c + rb * math.cos(a0 + 0.05), c + rb * math.sin(a0 + 0.05)
        bx1, by1 = c + rb * math.cos(a1 - 0.05), c + rb * math.sin(a1 - 0.05)
        body += (f'  <path d="M{bx0:.1f} {by0:.1f} A{rb} {rb} 0 0 1 {bx1:.1f} {by1:.1f}" fill="none" '
                 f'stroke="#ffffff" stroke-opacity="0.35" stroke-width="16" stroke-linecap="round"/>\n')
    # Gold dividers between the segments, with a peg at the rim.
    for i in range(n):
        a = math.radians(-90 + (i + 0.5) * 360 / n)
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        body += f'  <line x1="{c}" y1="{c}" x2="{x:.1f}" y2="{y:.1f}" stroke="#ffdf6e" stroke-width="10" stroke-linecap="round"/>\n'
        px, py = c + (r - 22) * math.cos(a), c + (r - 22) * math.sin(a)
        body += f'  <circle cx="{px:.1f}" cy="{py:.1f}" r="14" fill="{GOLD[1]}" stroke="{GOLD[4]}" stroke-width="5"/>\n'
    # A coin by the rim of every segment, outside its label (labels sit at
    # about two thirds of the radius, the hub covers the centre).
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        x, y = c + 408 * math.cos(a), c + 408 * math.sin(a)
        body += coin(round(x, 1), round(y, 1), 30)
    return svg_document(1000, 1000, body, defs + COIN_DEFS)


def wheel_frame():
    c = 500
    defs = (radial_gradient("ring", [(0, GOLD[0]), (0.86, GOLD[2]), (0.93, GOLD[3]), (1, GOLD[4])], c, c, 500, user_space=True)
            + radial_gradient("bulb", [(0, "#ffffff"), (0.5, "#fff3b0"), (1, "#ffc93c")], 0.4, 0.35, 0.65)
            + radial_gradient("bulbglow", [(0, "#fff3b0"), (1, "#fff3b0")]))
    # A ring between radius 470 and 500: drawn as a thick stroke.
    body = f'  <circle cx="{c}" cy="{c}" r="478" fill="none" stroke="#7a4a10" stroke-width="52"/>\n'
    body += f'  <circle cx="{c}" cy="{c}" r="478" fill="none" stroke="url(#ring)" stroke-width="40"/>\n'
    body += f'  <circle cx="{c}" cy="{c}" r="492" fill="none" stroke="#fff3b0" stroke-opacity="0.6" stroke-width="6"/>\n'
    body += f'  <circle cx="{c}" cy="{c}" r="460" fill="none" stroke="#a8610c" stroke-width="6"/>\n'
    for i in range(16):
        a = math.radians(-90 + 11.25 + i * 22.5)
        x, y = c + 478 * math.cos(a), c + 478 * math.sin(a)
        body += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="24" fill="#fff3b0" opacity="0.35"/>\n'
        body += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="14" fill="url(#bulb)" stroke="#c97c12" stroke-width="4"/>\n'
    return svg_document(1000, 1000, body, defs)


def wheel_pointer():
    # Points down, its tip at the bottom centre.
    defs = linear_gradient("ptr", [(0, ATTACK[1]), (1, ATTACK[2])], x2=1, y2=1) + radial_gradient("gem", [(0, "#ffffff"), (0.4, GOLD[1]), (1, GOLD[3])], 0.4, 0.35, 0.7)
    body = '  <ellipse cx="104" cy="228" rx="46" ry="12" fill="#000000" opacity="0.18"/>\n'
    body += ('  <path d="M104 236 C92 200 36 136 30 92 C22 40 60 10 104 10 C148 10 186 40 178 92 C172 136 116 200 104 236 Z" '
             f'fill="url(#ptr)" stroke="{ATTACK[3]}" stroke-width="10" stroke-linejoin="round"/>\n')
    body += '  <path d="M60 60 C68 36 92 26 112 28" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="12" stroke-linecap="round"/>\n'
    body += f'  <circle cx="104" cy="88" r="34" fill="url(#gem)" stroke="{GOLD[4]}" stroke-width="7"/>\n'
    return svg_document(208, 248, body, defs)


def wheel_hub():
    defs = (radial_gradient("hub", [(0, GOLD[0]), (0.6, GOLD[2]), (1, GOLD[3])], 0.4, 0.35, 0.7)
            + radial_gradient("hubin", [(0, "#ffe0c2"), (0.6, ATTACK[1]), (1, ATTACK[2])], 0.4, 0.35, 0.7))
    body = '  <circle cx="130" cy="138" r="118" fill="#000000" opacity="0.2"/>\n'
    body += f'  <circle cx="130" cy="130" r="118" fill="url(#hub)" stroke="{GOLD[4]}" stroke-width="10"/>\n'
    body += f'  <circle cx="130" cy="130" r="80" fill="url(#hubin)" stroke="{ATTACK[3]}" stroke-width="8"/>\n'
    body += f'  <path d="{star_path(130, 132, 56, 24)}" fill="{GOLD[1]}" stroke="{GOLD[4]}" stroke-width="7" stroke-linejoin="round"/>\n'
    body += '  <ellipse cx="92" cy="72" rx="36" ry="14" fill="#ffffff" opacity="0.55" transform="rotate(-30 92 72)"/>\n'
    return svg_document(260, 270, body, defs)


def wheel_button():
    w, h = 560, 220
    defs = linear_gradient("btn", [(0, GREEN[0]), (0.55, GREEN[1]), (1, GREEN[2])]) + linear_gradient("btnbase", [(0, "#2f8f1a"), (1, "#1c5e0e")])
    body = rounded(14, 32, w - 28, h - 40, 84, "#000000", extra=' opacity="0.18"')
    body += rounded(10, 22, w - 20, h - 36, 84, "url(#btnbase)", "#1c5e0e", 8)
    body += rounded(10, 8, w - 20, h - 48, 84, "url(#btn)", "#2f8f1a", 8)
    body += rounded(60, 24, w - 120, 40, 20, "#ffffff", extra=' opacity="0.4"')
    return svg_document(w, h, body, defs)


def wheel_timer_plate():
    w, h = 800, 150
    defs = linear_gradient("tp", [(0, "#6a4aa8"), (1, "#3a2470")])
    body = rounded(8, 14, w - 16, h - 16, 70, "#000000", extra=' opacity="0.2"')
    body += rounded(8, 6, w - 16, h - 20, 66, "url(#tp)", RAID[3], 8)
    body += rounded(40, 18, w - 80, 26, 13, "#ffffff", extra=' opacity="0.18"')
    # A small clock on the left.
    body += f'  <circle cx="84" cy="70" r="40" fill="{PANEL[0]}" stroke="{PANEL[3]}" stroke-width="7"/>\n'
    body += f'  <path d="M84 44 L84 72 L104 84" fill="none" stroke="{PANEL[3]}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n'
    return svg_document(w, h, body, defs)


def fortune_screen_bg():
    w, h = 1080, 1920
    cx, cy = 540, 900
    defs = (linear_gradient("sky", [(0, "#3a1f78"), (0.5, "#7a4fd0"), (1, "#c99bff")])
            + radial_gradient("glow", [(0, "#fff3b0"), (0.35, "#ffdf6e"), (1, "#ffdf6e", 0)], cx, cy, 760, user_space=True))
    body = f'  <rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>\n'
    body += f'  <circle cx="{cx}" cy="{cy}" r="760" fill="url(#glow)" opacity="0.5"/>\n'
    # Sun rays behind the wheel.
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 9)
        R = 1500
        body += (f'  <path d="M{cx} {cy} L{cx + R * math.cos(a0):.0f} {cy + R * math.sin(a0):.0f} '
                 f'L{cx + R * math.cos(a1):.0f} {cy + R * math.sin(a1):.0f} Z" fill="#ffffff" opacity="0.07"/>\n')
    # Soft clouds along the bottom, sparkles around.
    for x, y, s in [(120, 1780, 1.2), (420, 1840, 1.5), (760, 1800, 1.3), (1010, 1850, 1.1)]:
        body += (f'  <g transform="translate({x} {y}) scale({s})" opacity="0.9">'
                 f'<ellipse cx="0" cy="0" rx="150" ry="70" fill="#f2e0ff"/>'
                 f'<ellipse cx="-70" cy="-30" rx="80" ry="60" fill="#f2e0ff"/>'
                 f'<ellipse cx="60" cy="-50" rx="90" ry="70" fill="#ffffff"/></g>\n')
    for x, y, r in [(110, 260, 26), (960, 340, 32), (180, 1420, 22), (930, 1500, 28), (300, 120, 16),
                    (820, 140, 20), (70, 860, 18), (1010, 980, 18)]:
        body += f'  <path d="{star_path(x, y, r, r * 0.35, 4, -90)}" fill="#fff3b0" opacity="0.85"/>\n'
    return svg_document(w, h, body, defs)


# ---------------------------------------------------------------- raid HUD
def banner(name, tones, icon):
    w, h = 960, 280
    light, mid, dark, line = tones
    defs = linear_gradient("rib", [(0, light), (0.35, mid), (1, dark)]) + linear_gradient("tail", [(0, dark), (1, line)])
    body = '  <ellipse cx="480" cy="262" rx="380" ry="14" fill="#000000" opacity="0.18"/>\n'
    # Ribbon tails, folded behind the band.
    body += f'  <path d="M40 96 L170 96 L170 226 L40 226 L90 161 Z" fill="url(#tail)" stroke="{line}" stroke-width="8" stroke-linejoin="round"/>\n'
    body += f'  <path d="M920 96 L790 96 L790 226 L920 226 L870 161 Z" fill="url(#tail)" stroke="{line}" stroke-width="8" stroke-linejoin="round"/>\n'
    body += f'  <path d="M120 50 Q480 10 840 50 L840 200 Q480 160 120 200 Z" fill="url(#rib)" stroke="{line}" stroke-width="10" stroke-linejoin="round"/>\n'
    body += '  <path d="M160 64 Q480 30 800 64" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="14" stroke-linecap="round"/>\n'
    body += icon
    return svg_document(w, h, body, defs)


def sword(x, y, angle, scale=1.0):
    return (f'  <g transform="translate({x} {y}) rotate({angle}) scale({scale})">'
            f'<path d="M-9 -70 L0 -92 L9 -70 L9 24 L-9 24 Z" fill="#e8f0ff" stroke="#27398f" stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="-30" y="22" width="60" height="14" rx="7" fill="{GOLD[2]}" stroke="{GOLD[4]}" stroke-width="5"/>'
            f'<rect x="-7" y="36" width="14" height="30" rx="5" fill="#8c5a2e" stroke="#4a2a10" stroke-width="4"/>'
            f'<circle cx="0" cy="72" r="9" fill="{GOLD[2]}" stroke="{GOLD[4]}" stroke-width="4"/></g>\n')


def shovel(x, y, angle, scale=1.0):
    return (f'  <g transform="translate({x} {y}) rotate({angle}) scale({scale})">'
            f'<rect x="-7" y="-80" width="14" height="86" rx="6" fill="#b07a42" stroke="#5a3a18" stroke-width="5"/>'
            f'<rect x="-24" y="-96" width="48" height="18" rx="9" fill="#b07a42" stroke="#5a3a18" stroke-width="5"/>'
            f'<path d="M-30 4 L30 4 L30 40 Q0 84 -30 40 Z" fill="#d6dde8" stroke="#4a5568" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M-18 14 L-18 36" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/></g>\n')


def minigame_banners():
    attack_icons = sword(200, 126, -30, 0.9) + sword(760, 126, 30, 0.9)
    write("minigame_banner_attack", banner("attack", ATTACK, attack_icons))
    raid_icons = shovel(200, 130, -25, 0.85) + shovel(760, 130, 25, 0.85)
    write("minigame_banner_raid", banner("raid", RAID, raid_icons))


def chest(x, y, s):
    return (f'  <g transform="translate({x} {y}) scale({s})">'
            f'<ellipse cx="0" cy="52" rx="62" ry="10" fill="#000000" opacity="0.2"/>'
            f'<path d="M-56 -6 Q-56 -52 0 -52 Q56 -52 56 -6 Z" fill="#b5702e" stroke="#5a3210" stroke-width="6" stroke-linejoin="round"/>'
            f'<rect x="-56" y="-6" width="112" height="56" rx="8" fill="#9a5a22" stroke="#5a3210" stroke-width="6"/>'
            f'<rect x="-60" y="-12" width="120" height="14" rx="6" fill="{GOLD[2]}" stroke="{GOLD[4]}" stroke-width="5"/>'
            f'<rect x="-12" y="-16" width="24" height="30" rx="6" fill="{GOLD[1]}" stroke="{GOLD[4]}" stroke-width="5"/>'
            f'<circle cx="-30" cy="-58" r="12" fill="{GOLD[1]}" stroke="{GOLD[4]}" stroke-width="4"/>'
            f'<circle cx="8" cy="-64" r="13" fill="{GOLD[1]}" stroke="{GOLD[4]}" stroke-width="4"/>'
            f'<circle cx="34" cy="-56" r="11" fill="{GOLD[1]}" stroke="{GOLD[4]}" stroke-width="4"/></g>\n')


def raid_target_plate():
    w, h = 760, 220
    defs = linear_gradient("pl", [(0, RAID[1]), (1, RAID[3])])
    body = rounded(10, 20, w - 20, h - 24, 48, "#000000", extra=' opacity="0.2"')
    body += rounded(10, 8, w - 20, h - 24, 48, "url(#pl)", RAID[3], 10)
    body += rounded(40, 22, w - 80, 24, 12, "#ffffff", extra=' opacity="0.3"')
    # The name sits on a light strip, the amount below it.
    body += rounded(200, 40, w - 240, 70, 30, PANEL[0], PANEL[3], 6, extra=' opacity="0.95"')
    body += f'  <circle cx="110" cy="106" r="82" fill="{RAID[0]}" stroke="{RAID[3]}" stroke-width="8"/>\n'
    body += chest(110, 114, 0.95)
    return svg_document(w, h, body, defs)


def raid_try_mark():
    defs = radial_gradient("tm", [(0, "#ffffff"), (0.5, RAID[1]), (1, RAID[2])], 0.4, 0.35, 0.7)
    body = '  <ellipse cx="64" cy="120" rx="44" ry="7" fill="#000000" opacity="0.2"/>\n'
    body += f'  <circle cx="64" cy="62" r="54" fill="url(#tm)" stroke="{RAID[3]}" stroke-width="7"/>\n'
    body += shovel(66, 68, 30, 0.52)
    body += '  <ellipse cx="44" cy="30" rx="18" ry="8" fill="#ffffff" opacity="0.55" transform="rotate(-30 44 30)"/>\n'
    return svg_document(128, 128, body, defs)


def raid_stole_plate():
    w, h = 600, 160
    defs = linear_gradient("sp", [(0, "#5a3a12"), (1, "#3a2408")]) + COIN_DEFS
    body = rounded(10, 18, w - 20, h - 22, 60, "#000000", extra=' opacity="0.2"')
    body += rounded(10, 8, w - 20, h - 22, 60, "url(#sp)", GOLD[4], 10)
    body += rounded(150, 24, w - 190, 22, 11, "#ffffff", extra=' opacity="0.15"')
    body += coin(78, 74, 62)
    return svg_document(w, h, body, defs)


def popup_raid_finish():
    w, h = 900, 760
    defs = (linear_gradient("pb", [(0, PANEL[0]), (1, PANEL[1])]) + linear_gradient("rb", [(0, RAID[1]), (1, RAID[2])])
            + linear_gradient("frame", [(0, GOLD[2]), (1, GOLD[4])]) + COIN_DEFS)
    body = rounded(24, 120, w - 48, h - 130, 60, "#000000", extra=' opacity="0.22"')
    body += rounded(20, 100, w - 40, h - 120, 60, "url(#frame)", "#7a4a10", 10)
    body += rounded(50, 130, w - 100, h - 180, 40, "url(#pb)", PANEL[2], 6)
    body += rounded(80, 150, w - 160, 30, 15, "#ffffff", extra=' opacity="0.6"')
    # Ribbon across the top for the title, coin piles in the lower corners.
    body += f'  <path d="M40 40 L860 40 L820 110 L860 180 L40 180 L80 110 Z" fill="url(#rb)" stroke="{RAID[3]}" stroke-width="10" stroke-linejoin="round"/>\n'
    body += '  <path d="M100 62 L800 62" stroke="#ffffff" stroke-opacity="0.45" stroke-width="14" stroke-linecap="round"/>\n'
    for x, y, r in [(110, 650, 50), (170, 668, 40), (80, 690, 36), (790, 650, 50), (730, 668, 40), (820, 690, 36)]:
        body += coin(x, y, r)
    return svg_document(w, h, body, defs)


def daily_bonus_badge():
    defs = radial_gradient("bd", [(0, "#ff9a9a"), (0.55, ALERT[0]), (1, ALERT[1])], 0.4, 0.35, 0.7)
    body = '  <circle cx="64" cy="68" r="54" fill="#000000" opacity="0.2"/>\n'
    body += f'  <circle cx="64" cy="62" r="54" fill="url(#bd)" stroke="#8a1022" stroke-width="7"/>\n'
    body += '  <ellipse cx="46" cy="34" rx="20" ry="9" fill="#ffffff" opacity="0.5" transform="rotate(-30 46 34)"/>\n'
    return svg_document(128, 128, body, defs)


def main():
    write("wheel_disk", wheel_disk())
    write("wheel_frame", wheel_frame())
    write("wheel_pointer", wheel_pointer())
    write("wheel_hub", wheel_hub())
    write("wheel_button", wheel_button())
    write("wheel_timer_plate", wheel_timer_plate())
    write("fortune_screen_bg", fortune_screen_bg())
    minigame_banners()
    write("raid_target_plate", raid_target_plate())
    write("raid_try_mark", raid_try_mark())
    write("raid_stole_plate", raid_stole_plate())
    write("popup_raid_finish", popup_raid_finish())
    write("daily_bonus_badge", daily_bonus_badge())
    OUT.report("wheel, attack and raid pictures")


if __name__ == "__main__":
    main()
