#!/usr/bin/env python3
"""Writes the shared kit pictures and the shell's pictures (bands, header,
menu, privacy window, screen buttons) into assets/pictures/ as SVG.

    scripts/art/gen_kit_pictures.py [--into DIR]

scripts/gen-art runs it with the other generators. Every picture keeps to the
art direction: flat shapes, soft gradients, one highlight, a dark outline of
the shape's own hue, light from the top left. Panels and buttons keep their
corner radius equal to the 9-slice border the kit draws them with
(kit/builders.cpp)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg_kit import Output, linear_gradient, points_text, radial_gradient, star_points, svg_document  # noqa: E402

OUT = Output("Writes the kit and shell pictures.")


def write(name, text):
    OUT.picture(name, text)


# ---- buttons (400 x 160, radius 60 = the kit's button slice)

def button(name, light, mid, dark, pressed=False):
    lip = 0 if pressed else 12
    top = 8 + (12 - lip)
    defs = linear_gradient("face", [(0, light), (0.5, mid), (1, mid)])
    body = (f'  <rect x="8" y="{top + lip}" width="384" height="{144 - 12}" rx="60" fill="{dark}"/>\n'
            f'  <rect x="8" y="{top}" width="384" height="{144 - 12}" rx="60" fill="url(#face)" stroke="{dark}" stroke-width="8"/>\n'
            f'  <rect x="44" y="{top + 14}" width="312" height="30" rx="15" fill="#ffffff" opacity="0.38"/>\n')
    write(name, svg_document(400, 160, body, defs))


button("button_green", "#b8f56a", "#5ecb2f", "#2f8f1a")
button("button_green_pressed", "#9ee052", "#4fb526", "#2f8f1a", pressed=True)
button("button_blue", "#a8e4ff", "#3aa6f0", "#1f5fa8")
button("button_gray", "#e3e3e3", "#a9a9a9", "#6b6b6b")

# ---- round close button
write("button_close", svg_document(160, 160,
    '  <ellipse cx="80" cy="146" rx="52" ry="9" fill="#5a1010" opacity="0.3"/>\n'
    '  <circle cx="80" cy="76" r="66" fill="url(#red)" stroke="#8c1f16" stroke-width="8"/>\n'
    '  <ellipse cx="62" cy="42" rx="30" ry="14" fill="#ffffff" opacity="0.4"/>\n'
    '  <path d="M56 52 L104 100 M104 52 L56 100" stroke="#5a1010" stroke-width="26" stroke-linecap="round" opacity="0.35" transform="translate(0 4)"/>\n'
    '  <path d="M56 52 L104 100 M104 52 L56 100" stroke="#ffffff" stroke-width="20" stroke-linecap="round"/>\n',
    radial_gradient("red", [(0, "#ff8a7a"), (0.6, "#ff5a5a"), (1, "#c41e3a")], 0.4, 0.35, 0.7)))

# ---- panels (corner radius = slice border)

def panel(name, w, h, r, light, mid, edge, band=True):
    defs = linear_gradient("fill", [(0, light), (1, mid)])
    body = (f'  <rect x="6" y="12" width="{w - 12}" height="{h - 14}" rx="{r}" fill="{edge}" opacity="0.45"/>\n'
            f'  <rect x="6" y="6" width="{w - 12}" height="{h - 16}" rx="{r}" fill="url(#fill)" stroke="{edge}" stroke-width="10"/>\n')
    if band:
        body += f'  <rect x="{r * 0.6:.0f}" y="20" width="{w - 2 * r * 0.6:.0f}" height="{r * 0.28:.0f}" rx="{r * 0.14:.0f}" fill="#ffffff" opacity="0.55"/>\n'
    write(name, svg_document(w, h, body, defs))


panel("panel_popup", 512, 512, 96, "#fff8e8", "#f4e2bf", "#7a5a2e")
panel("popup_privacy", 512, 512, 96, "#ffffff", "#e8f0ff", "#27398f")
write("panel_counter", svg_document(320, 112,
    '  <rect x="6" y="10" width="308" height="94" rx="47" fill="#2a1606" opacity="0.35"/>\n'
    '  <rect x="6" y="6" width="308" height="92" rx="46" fill="url(#pill)" stroke="#4a2a10" stroke-width="6"/>\n'
    '  <rect x="40" y="16" width="240" height="18" rx="9" fill="#ffffff" opacity="0.18"/>\n',
    linear_gradient("pill", [(0, "#7a5a2e"), (1, "#4a2a10")])))
write("panel_header", svg_document(512, 170,
    '  <rect x="0" y="0" width="512" height="162" fill="url(#bar)"/>\n'
    '  <rect x="0" y="150" width="512" height="14" fill="#4a2a10"/>\n'
    '  <rect x="0" y="8" width="512" height="16" fill="#ffffff" opacity="0.22"/>\n'
    '  <rect x="0" y="160" width="512" height="10" fill="#2a1606" opacity="0.35"/>\n',
    linear_gradient("bar", [(0, "#c9a46a"), (1, "#7a5a2e")])))
write("menu_panel", svg_document(512, 1024,
    '  <rect x="-80" y="6" width="586" height="1012" rx="80" fill="url(#wood)" stroke="#4a2a10" stroke-width="10"/>\n'
    '  <rect x="-80" y="6" width="586" height="1012" rx="80" fill="none" stroke="#f4e2bf" stroke-width="6" opacity="0.5" transform="translate(0 0)"/>\n'
    '  <rect x="40" y="30" width="420" height="24" rx="12" fill="#ffffff" opacity="0.25"/>\n'
    '  <g stroke="#4a2a10" stroke-width="4" opacity="0.25">\n'
    '    <path d="M0 260 H480"/><path d="M0 520 H480"/><path d="M0 780 H480"/>\n'
    '  </g>\n',
    linear_gradient("wood", [(0, "#c9a46a"), (0.5, "#a67c45"), (1, "#7a5a2e")], x2=1, y2=0)))

# ---- icons (256 x 256)

def icon(name, body, defs=""):
    write(name, svg_document(256, 256, body, defs))


SHADOW = '  <ellipse cx="128" cy="236" rx="80" ry="12" fill="#2a1606" opacity="0.25"/>\n'

icon("icon_star", SHADOW +
     f'  <polygon points="{points_text(star_points(128, 128, 112, 50))}" fill="url(#gold)" stroke="#a8610c" stroke-width="10" stroke-linejoin="round"/>\n'
     f'  <polygon points="{points_text(star_points(118, 110, 44, 20))}" fill="#ffffff" opacity="0.35"/>\n',
     radial_gradient("gold", [(0, "#fff3b0"), (0.55, "#ffdf6e"), (1, "#e0961a")], 0.4, 0.35, 0.7))
# A star not earned yet: a recessed socket in the panel's tan, so a row shows
# how many levels are left without reading as a gold star.
icon("icon_star_empty",
     f'  <polygon points="{points_text(star_points(128, 128, 112, 50))}" fill="#c9a46a" fill-opacity="0.45" stroke="#a07840" stroke-width="10" stroke-linejoin="round"/>\n'
     f'  <polygon points="{points_text(star_points(128, 140, 84, 38))}" fill="#7a5a2e" opacity="0.18"/>\n')
icon("icon_energy", SHADOW +
     '  <path d="M150 16 L52 142 H118 L98 240 L204 104 H136 Z" fill="url(#bolt)" stroke="#0a6fb0" stroke-width="10" stroke-linejoin="round"/>\n'
     '  <path d="M140 40 L82 124 H108 Z" fill="#ffffff" opacity="0.45"/>\n',
     linear_gradient("bolt", [(0, "#e9fbff"), (0.45, "#7fe7ff"), (1, "#20b8f0")]))
SHIELD = "M128 18 C170 40 206 44 226 44 C226 140 196 204 128 240 C60 204 30 140 30 44 C50 44 86 40 128 18 Z"
icon("icon_shield", SHADOW +
     f'  <path d="{SHIELD}" fill="url(#sh)" stroke="#27398f" stroke-width="10" stroke-linejoin="round"/>\n'
     '  <path d="M128 52 C154 66 176 70 190 70 C188 132 168 176 128 202 Z" fill="#27398f" opacity="0.18"/>\n'
     '  <path d="M128 34 C96 52 70 56 52 58 C54 84 58 104 66 124 C80 90 104 66 128 52 Z" fill="#ffffff" opacity="0.4"/>\n',
     linear_gradient("sh", [(0, "#e8f0ff"), (0.4, "#9db8ff"), (1, "#4b6fd8")]))
icon("icon_shield_empty",
     f'  <path d="{SHIELD}" fill="#27398f" fill-opacity="0.25" stroke="#9db8ff" stroke-width="10" stroke-dasharray="26 14" stroke-linejoin="round"/>\n')


def arrow(name, rotate):
    icon(name,
         SHADOW +
         '  <circle cx="128" cy="124" r="104" fill="url(#b)" stroke="#1f5fa8" stroke-width="10"/>\n'
         '  <ellipse cx="104" cy="70" rx="54" ry="24" fill="#ffffff" opacity="0.35"/>\n'
         f'  <g transform="rotate({rotate} 128 124)">\n'
         '    <path d="M128 58 L190 128 H150 V186 H106 V128 H66 Z" fill="#0f3a6e" opacity="0.3" transform="translate(0 6)"/>\n'
         '    <path d="M128 58 L190 128 H150 V186 H106 V128 H66 Z" fill="#ffffff" stroke="#1f5fa8" stroke-width="6" stroke-linejoin="round"/>\n'
         '  </g>\n',
         radial_gradient("b", [(0, "#a8e4ff"), (0.6, "#3aa6f0"), (1, "#1f5fa8")], 0.4, 0.35, 0.7))


arrow("icon_arrow_up", 0)
arrow("icon_arrow_down", 180)
arrow("icon_arrow_right", 90)
icon("icon_lock", SHADOW +
     '  <path d="M80 112 V82 a48 48 0 0 1 96 0 V112" fill="none" stroke="#6b6b6b" stroke-width="24" stroke-linecap="round"/>\n'
     '  <path d="M80 112 V82 a48 48 0 0 1 96 0 V112" fill="none" stroke="#e3e3e3" stroke-width="10" stroke-linecap="round"/>\n'
     '  <rect x="44" y="106" width="168" height="124" rx="28" fill="url(#g)" stroke="#a8610c" stroke-width="10"/>\n'
     '  <rect x="64" y="118" width="128" height="18" rx="9" fill="#ffffff" opacity="0.4"/>\n'
     '  <circle cx="128" cy="162" r="18" fill="#5a3406"/><rect x="120" y="166" width="16" height="36" rx="8" fill="#5a3406"/>\n',
     linear_gradient("g", [(0, "#fff3b0"), (0.5, "#ffc93c"), (1, "#e0961a")]))
icon("icon_video", SHADOW +
     '  <rect x="20" y="44" width="216" height="164" rx="40" fill="url(#v)" stroke="#4d2391" stroke-width="10"/>\n'
     '  <rect x="44" y="58" width="168" height="22" rx="11" fill="#ffffff" opacity="0.35"/>\n'
     '  <path d="M104 90 L172 126 L104 162 Z" fill="#ffffff" stroke="#4d2391" stroke-width="6" stroke-linejoin="round"/>\n',
     linear_gradient("v", [(0, "#f2e0ff"), (0.45, "#c08bff"), (1, "#8a4fe0")]))
icon("badge_dot",
     '  <circle cx="128" cy="134" r="104" fill="#8c1f16" opacity="0.35"/>\n'
     '  <circle cx="128" cy="124" r="104" fill="url(#r)" stroke="#c41e3a" stroke-width="12"/>\n'
     '  <ellipse cx="100" cy="70" rx="50" ry="22" fill="#ffffff" opacity="0.4"/>\n'
     '  <rect x="110" y="58" width="36" height="92" rx="18" fill="#ffffff"/>\n'
     '  <circle cx="128" cy="182" r="20" fill="#ffffff"/>\n',
     radial_gradient("r", [(0, "#ff8a7a"), (0.6, "#ff5a5a"), (1, "#c41e3a")], 0.4, 0.35, 0.7))
icon("icon_menu",
     '  <rect x="16" y="20" width="224" height="216" rx="56" fill="#2a1606" opacity="0.3"/>\n'
     '  <rect x="16" y="12" width="224" height="216" rx="56" fill="url(#m)" stroke="#2f8f1a" stroke-width="10"/>\n'
     '  <rect x="44" y="26" width="168" height="22" rx="11" fill="#ffffff" opacity="0.4"/>\n'
     + "".join(f'  <rect x="62" y="{y}" width="132" height="24" rx="12" fill="#ffffff" stroke="#2f8f1a" stroke-width="4"/>\n'
               for y in (66, 108, 150)),
     linear_gradient("m", [(0, "#b8f56a"), (0.5, "#5ecb2f"), (1, "#2f8f1a")]))

# gear: a toothed wheel
teeth = []
for i in range(8):
    a = math.radians(i * 45)
    teeth.append(f'<rect x="108" y="14" width="40" height="56" rx="10" transform="rotate({i * 45} 128 128)"/>')
icon("icon_gear", SHADOW +
     '  <g fill="url(#gear)" stroke="#4b4b4b" stroke-width="8">' + "".join(teeth) + '</g>\n'
     '  <circle cx="128" cy="128" r="84" fill="url(#gear)" stroke="#4b4b4b" stroke-width="8"/>\n'
     '  <circle cx="128" cy="128" r="34" fill="#3aa6f0" stroke="#4b4b4b" stroke-width="8"/>\n'
     '  <path d="M70 104 a62 62 0 0 1 70 -40" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.55"/>\n',
     linear_gradient("gear", [(0, "#ffffff"), (0.5, "#e3e3e3"), (1, "#a9a9a9")]))
icon("icon_map", SHADOW +
     '  <path d="M24 60 L90 36 L166 60 L232 36 V196 L166 220 L90 196 L24 220 Z" fill="url(#p)" stroke="#7a5a2e" stroke-width="10" stroke-linejoin="round"/>\n'
     '  <path d="M90 36 V196 M166 60 V220" stroke="#7a5a2e" stroke-width="6" opacity="0.6"/>\n'
     '  <path d="M90 36 L166 60 V220 L90 196 Z" fill="#c9a46a" opacity="0.35"/>\n'
     '  <path d="M48 160 C80 130 110 170 140 120 S190 96 206 84" fill="none" stroke="#e0452b" stroke-width="8" stroke-dasharray="14 10" stroke-linecap="round"/>\n'
     '  <path d="M192 70 l20 20 m0 -20 l-20 20" stroke="#e0452b" stroke-width="10" stroke-linecap="round"/>\n',
     linear_gradient("p", [(0, "#fff8e8"), (1, "#f4e2bf")]))
icon("icon_hammer", SHADOW +
     '  <rect x="112" y="84" width="34" height="156" rx="14" fill="url(#h)" stroke="#5a3406" stroke-width="8" transform="rotate(-30 128 160)"/>\n'
     '  <g transform="rotate(-30 128 80)">\n'
     '    <rect x="50" y="40" width="156" height="76" rx="18" fill="url(#steel)" stroke="#3b3b4b" stroke-width="10"/>\n'
     '    <rect x="66" y="50" width="124" height="16" rx="8" fill="#ffffff" opacity="0.5"/>\n'
     '  </g>\n',
     linear_gradient("h", [(0, "#ffc27a"), (1, "#a8610c")], x2=1, y2=0) + linear_gradient("steel", [(0, "#e8f0ff"), (0.5, "#a9b3c9"), (1, "#6b7590")]))
icon("icon_document", SHADOW +
     '  <path d="M56 20 H160 L208 68 V228 H56 Z" fill="url(#d)" stroke="#27398f" stroke-width="10" stroke-linejoin="round"/>\n'
     '  <path d="M160 20 V68 H208" fill="#9db8ff" stroke="#27398f" stroke-width="8" stroke-linejoin="round"/>\n'
     + "".join(f'  <rect x="82" y="{y}" width="{w}" height="14" rx="7" fill="#9db8ff"/>\n' for y, w in ((92, 100), (120, 100), (148, 70)))
     + f'  <g transform="translate(120 132) scale(0.42)"><path d="{SHIELD}" fill="#5ecb2f" stroke="#2f8f1a" stroke-width="16"/>'
       '<path d="M80 130 L118 168 L180 96" fill="none" stroke="#ffffff" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/></g>\n',
     linear_gradient("d", [(0, "#ffffff"), (1, "#e8f0ff")]))

# ---- effects (128 x 128, white-ish so a tint colours them)
write("fx_sparkle", svg_document(128, 128,
    '  <circle cx="64" cy="64" r="40" fill="url(#glow)"/>\n'
    '  <path d="M64 4 C70 50 78 58 124 64 C78 70 70 78 64 124 C58 78 50 70 4 64 C50 58 58 50 64 4 Z" fill="#fff3b0" stroke="#ffc93c" stroke-width="3"/>\n',
    radial_gradient("glow", [(0, "#ffffff", 0.9), (1, "#fff3b0", 0)])))
write("fx_smoke", svg_document(128, 128,
    '  <circle cx="64" cy="64" r="60" fill="url(#s)"/>\n'
    '  <circle cx="48" cy="56" r="30" fill="#ffffff" opacity="0.35"/>\n'
    '  <circle cx="78" cy="70" r="34" fill="#d9d2c8" opacity="0.4"/>\n',
    radial_gradient("s", [(0, "#c8c0b4", 0.8), (0.7, "#a9a093", 0.45), (1, "#a9a093", 0)])))
write("fx_confetti", svg_document(64, 96,
    '  <rect x="8" y="6" width="48" height="84" rx="8" fill="#ffffff" stroke="#c9c9c9" stroke-width="3"/>\n'
    '  <rect x="14" y="12" width="12" height="72" rx="6" fill="#ffffff" opacity="0.8"/>\n'))

# ---- bands between the screens (1080 x 1400, stretched across)
clouds = "".join(
    f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="{o}"/>\n'
    for x, y, r, o in ((60, 760, 170, 1), (250, 700, 200, 1), (470, 760, 180, 1), (690, 690, 210, 1),
                       (900, 750, 190, 1), (1060, 720, 170, 1), (160, 560, 110, 0.85), (820, 540, 120, 0.85),
                       (540, 600, 130, 0.9)))
write("band_game_slot", svg_document(1080, 1400,
    '  <rect x="0" y="0" width="1080" height="1400" fill="url(#sky)"/>\n'
    + clouds +
    '  <rect x="0" y="820" width="1080" height="580" fill="#ffffff"/>\n'
    + "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#f2f9ff"/>\n'
              for x, y, r in ((120, 900, 120), (420, 880, 140), (760, 900, 130), (1000, 880, 120)))
    + '  <rect x="0" y="1200" width="1080" height="200" fill="url(#fade)"/>\n',
    linear_gradient("sky", [(0, "#2e6fd6"), (0.5, "#6cb8ff"), (1, "#bfe4ff")])
    + linear_gradient("fade", [(0, "#ffffff"), (1, "#9fdc6a")])))

stars = "".join(
    f'  <polygon points="{points_text(star_points(x, y, r, r * 0.45))}" fill="#fff3b0" opacity="{o}"/>\n'
    for x, y, r, o in ((90, 210, 18, 0.9), (300, 120, 12, 0.8), (520, 260, 20, 1), (760, 150, 14, 0.85),
                       (980, 240, 16, 0.9), (200, 420, 10, 0.7), (660, 400, 12, 0.75), (880, 470, 10, 0.7),
                       (420, 520, 8, 0.6), (1020, 600, 9, 0.6), (60, 640, 9, 0.6)))
dots = "".join(f'  <circle cx="{(i * 197) % 1080}" cy="{(i * 131) % 760}" r="{2 + i % 3}" fill="#ffffff" opacity="0.7"/>\n'
               for i in range(1, 40))
NIGHT = [(0, "#1a1240"), (0.55, "#3b2a7a"), (1, "#8a4fe0")]
write("band_slot_fortune", svg_document(1080, 1400,
    '  <rect x="0" y="0" width="1080" height="1400" fill="url(#night)"/>\n'
    + dots + stars +
    '  <circle cx="860" cy="330" r="90" fill="#fff3b0"/>\n'
    '  <circle cx="900" cy="300" r="84" fill="url(#night_sky)"/>\n'
    + "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#f2e0ff" opacity="0.9"/>\n'
              for x, y, r in ((80, 1180, 180), (330, 1130, 210), (600, 1190, 190), (860, 1120, 220), (1080, 1170, 180)))
    + '  <rect x="0" y="1240" width="1080" height="160" fill="#f2e0ff"/>\n',
    linear_gradient("night", NIGHT)
    # The same sky in picture units: what the moon's shadow is cut from.
    + linear_gradient("night_sky", NIGHT, y2=1400, user_space=True)))
OUT.report("kit and shell pictures")
