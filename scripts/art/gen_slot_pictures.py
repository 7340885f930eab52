#!/usr/bin/env python3
"""Writes the slot screen's pictures (assets/pictures/slot_*.svg).

The six reel symbols, the six machine cabinets (one per map theme), the reel
window, strip and pay line, the spin and bet buttons, the bet banner, the
energy bar and the prize plate.

    scripts/art/gen_slot_pictures.py [--into DIR]

scripts/gen-art runs it with the other generators.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg_kit import Output, linear_gradient, radial_gradient, star_path, svg_document  # noqa: E402


def shadow(cx, cy, rx, ry, a=0.25):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#2a1a10" opacity="{a}"/>\n'


def highlight(cx, cy, rx, ry, rot=-30, a=0.5):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="{a}" '
            f'transform="rotate({rot} {cx} {cy})"/>\n')


# ---- reel symbols (256 x 256, read at about 150 units) ----------------------

def coin(cx, cy, r, gid_face, gid_rim, mark=True, sw=6):
    out = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid_rim})" stroke="#a8610c" stroke-width="{sw}"/>\n'
    out += f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78:.1f}" fill="url(#{gid_face})" stroke="#c97c12" stroke-width="{sw * 0.8:.1f}"/>\n'
    if mark:
        out += (f'<path d="{star_path(cx, cy, r * 0.46, r * 0.2)}" fill="#ffdf6e" stroke="#b86e0e" '
                f'stroke-width="{sw * 0.8:.1f}" stroke-linejoin="round"/>\n')
    out += highlight(cx - r * 0.32, cy - r * 0.38, r * 0.26, r * 0.11)
    return out


COIN_DEFS = (radial_gradient("face", [(0, "#fff3b0"), (0.55, "#ffc93c"), (1, "#e0961a")], 0.42, 0.38, 0.62)
             + linear_gradient("rim", [(0, "#ffdf6e"), (1, "#a8610c")]))


def symbol_little_coin():
    body = shadow(128, 214, 62, 12) + coin(128, 134, 72, "face", "rim")
    return svg_document(256, 256, body, COIN_DEFS)


def symbol_big_coin():
    # A pile of coins under a big crowned coin: taller, richer, unmistakably "more".
    body = shadow(128, 232, 112, 16)
    for x, y in [(58, 198), (198, 198), (92, 214), (164, 214), (128, 222)]:
        body += (f'<ellipse cx="{x}" cy="{y}" rx="46" ry="20" fill="url(#rim)" stroke="#a8610c" stroke-width="5"/>\n'
                 f'<ellipse cx="{x}" cy="{y - 6}" rx="40" ry="14" fill="#ffc93c" stroke="#c97c12" stroke-width="4"/>\n')
    body += coin(128, 122, 88, "face", "rim", mark=False, sw=7)
    # crown on the coin face
    body += ('<path d="M84 148 L76 94 L104 118 L128 84 L152 118 L180 94 L172 148 Z" fill="#ff8a3c" '
             'stroke="#8c1f16" stroke-width="6" stroke-linejoin="round"/>\n'
             '<rect x="84" y="142" width="88" height="16" rx="6" fill="#e0452b" stroke="#8c1f16" stroke-width="5"/>\n'
             '<circle cx="128" cy="112" r="8" fill="#7fe7ff" stroke="#0a6fb0" stroke-width="3"/>\n')
    body += highlight(92, 70, 24, 9)
    # sparkles
    for x, y, s in [(218, 52, 16), (34, 80, 11)]:
        body += f'<path d="{star_path(x, y, s, s * 0.3, 4, 0)}" fill="#ffffff" stroke="#ffdf6e" stroke-width="2"/>\n'
    return svg_document(256, 256, body, COIN_DEFS)


def symbol_energy():
    defs = (radial_gradient("disc", [(0, "#e9fbff"), (0.6, "#7fe7ff"), (1, "#20b8f0")], 0.42, 0.38, 0.62)
            + linear_gradient("bolt", [(0, "#fff3b0"), (0.5, "#ffdf6e"), (1, "#ffc93c")]))
    body = shadow(128, 222, 70, 12)
    body += '<circle cx="128" cy="124" r="96" fill="url(#disc)" stroke="#0a6fb0" stroke-width="7"/>\n'
    body += '<circle cx="128" cy="124" r="78" fill="none" stroke="#e9fbff" stroke-width="4" opacity="0.6"/>\n'
    body += ('<path d="M146 30 L72 136 L120 136 L104 220 L186 104 L138 104 Z" fill="url(#bolt)" '
             'stroke="#0a6fb0" stroke-width="8" stroke-linejoin="round"/>\n')
    body += highlight(92, 72, 26, 10, a=0.6)
    return svg_document(256, 256, body, defs)


def shield_path(cx, top, w, h):
    l, r, b = cx - w / 2, cx + w / 2, top + h
    return (f"M{cx} {top} C{cx + w * 0.25} {top + h * 0.1} {r - w * 0.08} {top + h * 0.08} {r} {top + h * 0.1} "
            f"C{r} {top + h * 0.55} {cx + w * 0.3} {top + h * 0.85} {cx} {b} "
            f"C{cx - w * 0.3} {top + h * 0.85} {l} {top + h * 0.55} {l} {top + h * 0.1} "
            f"C{l + w * 0.08} {top + h * 0.08} {cx - w * 0.25} {top + h * 0.1} {cx} {top} Z")


def symbol_protect():
    defs = (linear_gradient("sh", [(0, "#9db8ff"), (1, "#4b6fd8")])
            + linear_gradient("rimg", [(0, "#e8f0ff"), (1, "#9db8ff")]))
    body = shadow(128, 230, 66, 12)
    body += f'<path d="{shield_path(128, 22, 184, 206)}" fill="url(#rimg)" stroke="#27398f" stroke-width="8" stroke-linejoin="round"/>\n'
    body += f'<path d="{shield_path(128, 44, 144, 164)}" fill="url(#sh)" stroke="#27398f" stroke-width="5" stroke-linejoin="round"/>\n'
    body += f'<path d="{star_path(128, 118, 44, 19)}" fill="#ffdf6e" stroke="#a8610c" stroke-width="5" stroke-linejoin="round"/>\n'
    body += highlight(92, 70, 24, 10, rot=-35, a=0.55)
    return svg_document(256, 256, body, defs)


def symbol_attack():
    defs = (linear_gradient("head", [(0, "#ff8a3c"), (1, "#e0452b")])
            + linear_gradient("handle", [(0, "#e8b070"), (1, "#8a5a2a")], 0, 0, 1, 0))
    body = shadow(128, 230, 80, 12)
    body += '<g transform="rotate(-35 128 128)">\n'
    body += '<rect x="114" y="92" width="28" height="150" rx="12" fill="url(#handle)" stroke="#5a3414" stroke-width="7"/>\n'
    body += '<rect x="108" y="214" width="40" height="26" rx="10" fill="#8c1f16" stroke="#5a1010" stroke-width="5"/>\n'
    body += '<rect x="44" y="30" width="168" height="86" rx="22" fill="url(#head)" stroke="#8c1f16" stroke-width="8"/>\n'
    body += '<rect x="44" y="30" width="30" height="86" rx="12" fill="#8c1f16" opacity="0.35"/>\n'
    body += '<rect x="182" y="30" width="30" height="86" rx="12" fill="#8c1f16" opacity="0.35"/>\n'
    body += '<rect x="70" y="42" width="110" height="16" rx="8" fill="#ffe0c2" opacity="0.7"/>\n'
    body += '</g>\n'
    # impact sparks
    for d in ["M206 150 L236 140", "M204 172 L238 182", "M192 190 L212 216"]:
        body += f'<path d="{d}" stroke="#ffc93c" stroke-width="9" stroke-linecap="round"/>\n'
    return svg_document(256, 256, body, defs)


def symbol_raid():
    defs = (linear_gradient("mask", [(0, "#c08bff"), (1, "#8a4fe0")])
            + radial_gradient("bag", [(0, "#f2e0ff"), (0.6, "#c08bff"), (1, "#8a4fe0")], 0.42, 0.38, 0.62))
    body = shadow(128, 232, 86, 12)
    # a loot sack with a bandit's mask tied round it
    body += ('<path d="M98 70 C60 92 40 140 48 184 C56 222 200 222 208 184 C216 140 196 92 158 70 Z" '
             'fill="url(#bag)" stroke="#4d2391" stroke-width="8" stroke-linejoin="round"/>\n')
    body += ('<path d="M96 72 C110 56 146 56 160 72 L150 86 C140 78 116 78 106 86 Z" fill="#8a4fe0" '
             'stroke="#4d2391" stroke-width="6" stroke-linejoin="round"/>\n')
    body += ('<path d="M100 38 C116 52 140 52 156 38 L166 58 C144 70 112 70 90 58 Z" fill="#c08bff" '
             'stroke="#4d2391" stroke-width="6" stroke-linejoin="round"/>\n')
    body += ('<path d="M30 120 C70 100 186 100 226 120 C224 150 196 164 168 156 C150 150 140 140 128 140 '
             'C116 140 106 150 88 156 C60 164 32 150 30 120 Z" fill="#4d2391" stroke="#2a1050" stroke-width="6" '
             'stroke-linejoin="round"/>\n')
    body += '<ellipse cx="86" cy="128" rx="22" ry="13" fill="#f2e0ff"/>\n'
    body += '<ellipse cx="170" cy="128" rx="22" ry="13" fill="#f2e0ff"/>\n'
    body += '<circle cx="90" cy="129" r="7" fill="#2a1050"/><circle cx="166" cy="129" r="7" fill="#2a1050"/>\n'
    body += '<path d="M226 120 L246 106 M226 124 L244 136" stroke="#4d2391" stroke-width="8" stroke-linecap="round"/>\n'
    body += highlight(80, 178, 22, 9, rot=-20, a=0.45)
    return svg_document(256, 256, body, defs)


# ---- the machine's cabinet per map theme (1000 x 1040) ----------------------
# Laid out with the body (src/views/slot/slot_machine_visual_prefab.cpp): the crest
# with the shield sockets on top, the reel window from y 220 to 790, the deck
# with the energy bar below.

THEMES = {
    0: dict(name="meadow", body=("#8fdc6a", "#3f9a2e", "#1f5a18"), trim=("#ffe27a", "#d9a21e", "#8a5a0a"),
            accent="#ffffff", deco="meadow"),
    1: dict(name="harbor", body=("#6fd6d0", "#1f8a96", "#0f3a5a"), trim=("#ffffff", "#bcd6ea", "#2a4a70"),
            accent="#ffdf6e", deco="harbor"),
    2: dict(name="dunes", body=("#ffd99a", "#e0964a", "#8a4a1a"), trim=("#7ff0e0", "#1fb0a8", "#0a5a5a"),
            accent="#e0602b", deco="dunes"),
    3: dict(name="frostpeak", body=("#e6f6ff", "#8cc8f0", "#2f6a9a"), trim=("#ffffff", "#cfe8ff", "#4a7aa0"),
            accent="#2f8a5a", deco="frost"),
    4: dict(name="jungle", body=("#5ec86a", "#1f7a3a", "#0c3a1c"), trim=("#ffb06a", "#e07020", "#7a3a0a"),
            accent="#b8b0a0", deco="jungle"),
    5: dict(name="citadel", body=("#efe2ff", "#b9a0f0", "#5a4a9a"), trim=("#fff3b0", "#ffc93c", "#a8610c"),
            accent="#ffffff", deco="citadel"),
}

W, H = 1000, 1040


def cabinet(theme):
    b0, b1, b2 = theme["body"]
    t0, t1, t2 = theme["trim"]
    defs = (linear_gradient("bodyg", [(0, b0), (0.35, b1), (1, b1)])
            + linear_gradient("trimg", [(0, t0), (0.5, t1), (1, t2)])
            + linear_gradient("deckg", [(0, b1), (1, b2)])
            + linear_gradient("crestg", [(0, t0), (1, t1)])
            + linear_gradient("shine", [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    o = ""
    o += shadow(500, 1020, 470, 22, 0.3)
    # body: a rounded cabinet with a crest arch on top
    o += (f'<path d="M60 180 Q60 130 110 130 L300 130 Q340 20 500 14 Q660 20 700 130 L890 130 Q940 130 940 180 '
          f'L940 960 Q940 1010 890 1010 L110 1010 Q60 1010 60 960 Z" fill="url(#trimg)" stroke="{t2}" '
          f'stroke-width="10" stroke-linejoin="round"/>\n')
    o += (f'<path d="M84 196 Q84 156 124 156 L318 156 Q356 50 500 44 Q644 50 682 156 L876 156 Q916 156 916 196 '
          f'L916 946 Q916 986 876 986 L124 986 Q84 986 84 946 Z" fill="url(#bodyg)" stroke="{b2}" '
          f'stroke-width="6" stroke-linejoin="round"/>\n')
    # highlight band along the top of the body
    o += ('<path d="M100 200 Q100 172 130 172 L330 172 Q366 70 500 62 Q634 70 670 172 L870 172 Q900 172 900 200 '
          'L900 240 L100 240 Z" fill="url(#shine)"/>\n')
    # crest plate holding the three shield sockets
    o += f'<rect x="320" y="92" width="360" height="112" rx="56" fill="{b2}" opacity="0.55"/>\n'
    o += f'<rect x="320" y="92" width="360" height="112" rx="56" fill="none" stroke="{t1}" stroke-width="6"/>\n'
    # recess behind the reel window
    o += f'<rect x="92" y="212" width="816" height="586" rx="40" fill="{b2}" opacity="0.7"/>\n'
    # deck under the reels
    o += f'<rect x="120" y="826" width="760" height="136" rx="34" fill="url(#deckg)" stroke="{t2}" stroke-width="6"/>\n'
    o += f'<rect x="136" y="836" width="728" height="28" rx="14" fill="#ffffff" opacity="0.18"/>\n'
    # bolts on the corners of the deck
    for x in (150, 850):
        o += f'<circle cx="{x}" cy="894" r="12" fill="{t1}" stroke="{t2}" stroke-width="4"/>\n'
    o += DECOS[theme["deco"]](theme)
    return svg_document(W, H, o, defs)


def deco_meadow(t):
    o = ""
    # wheat sheaves on both shoulders and a daisy chain on the crest
    for x, flip in ((150, 1), (850, -1)):
        for i in range(4):
            dx = (i - 1.5) * 16 * flip
            o += (f'<path d="M{x + dx} 150 Q{x + dx * 1.6} 100 {x + dx * 2.2} 60" stroke="#c98a1a" '
                  f'stroke-width="6" fill="none" stroke-linecap="round"/>\n')
            o += (f'<ellipse cx="{x + dx * 2.2}" cy="58" rx="9" ry="20" fill="#ffdf6e" stroke="#a8610c" '
                  f'stroke-width="4" transform="rotate({dx} {x + dx * 2.2} 58)"/>\n')
    for x in (360, 640, 500):
        o += flower(x, 40 if x == 500 else 80, 22, "#ffffff", "#ffc93c")
    return o


def flower(x, y, r, petal, mid):
    o = ""
    for k in range(6):
        o += (f'<ellipse cx="{x}" cy="{y - r * 0.6}" rx="{r * 0.35}" ry="{r * 0.6}" fill="{petal}" '
              f'stroke="#c9a46a" stroke-width="3" transform="rotate({k * 60} {x} {y})"/>\n')
    return o + f'<circle cx="{x}" cy="{y}" r="{r * 0.38}" fill="{mid}" stroke="#a8610c" stroke-width="3"/>\n'


def deco_harbor(t):
    o = ""
    # white sails left and right, a wave band on the crest
    for x, flip in ((160, 1), (840, -1)):
        o += f'<path d="M{x} 150 L{x} 30" stroke="#7a5a2e" stroke-width="8" stroke-linecap="round"/>\n'
        o += (f'<path d="M{x + 6 * flip} 40 Q{x + 70 * flip} 90 {x + 6 * flip} 140 Z" fill="#ffffff" '
              f'stroke="#2a4a70" stroke-width="5" stroke-linejoin="round"/>\n')
        o += (f'<path d="M{x - 6 * flip} 70 L{x - 52 * flip} 140 L{x - 6 * flip} 140 Z" fill="#e8f0ff" '
              f'stroke="#2a4a70" stroke-width="5" stroke-linejoin="round"/>\n')
    wave = "M330 60 " + " ".join(f"q 22 -26 44 0" for _ in range(8))
    o += f'<path d="{wave}" stroke="#ffffff" stroke-width="8" fill="none" stroke-linecap="round"/>\n'
    o += '<circle cx="500" cy="34" r="20" fill="#ffdf6e" stroke="#a8610c" stroke-width="5"/>\n'
    return o


def deco_dunes(t):
    o = ""
    # terracotta domes with turquoise gems
    for x, s in ((160, 1.0), (840, 1.0), (500, 0.7)):
        y = 150 if x != 500 else 70
        o += (f'<path d="M{x - 60 * s} {y} Q{x - 60 * s} {y - 90 * s} {x} {y - 110 * s} Q{x + 60 * s} {y - 90 * s} '
              f'{x + 60 * s} {y} Z" fill="#e0602b" stroke="#8a2e10" stroke-width="6" stroke-linejoin="round"/>\n')
        o += f'<path d="M{x} {y - 110 * s} L{x} {y - 140 * s}" stroke="#8a2e10" stroke-width="6" stroke-linecap="round"/>\n'
        o += f'<circle cx="{x}" cy="{y - 146 * s}" r="{9 * s}" fill="#7ff0e0" stroke="#0a5a5a" stroke-width="4"/>\n'
        o += highlight(x - 24 * s, y - 70 * s, 12 * s, 24 * s, rot=20, a=0.35)
    return o


def deco_frost(t):
    o = ""
    # snowy peaks with pines on the shoulders, snowflakes on the crest
    for x, flip in ((170, 1), (830, -1)):
        o += (f'<path d="M{x - 90} 156 L{x} 30 L{x + 90} 156 Z" fill="#8cc8f0" stroke="#2f6a9a" stroke-width="6" '
              f'stroke-linejoin="round"/>\n')
        o += (f'<path d="M{x - 36} 80 L{x} 30 L{x + 36} 80 L{x + 14} 72 L{x} 86 L{x - 14} 72 Z" fill="#ffffff" '
              f'stroke="#2f6a9a" stroke-width="4" stroke-linejoin="round"/>\n')
        px = x + 70 * flip
        o += (f'<path d="M{px} 70 L{px + 26} 120 L{px + 12} 120 L{px + 32} 156 L{px - 32} 156 L{px - 12} 120 '
              f'L{px - 26} 120 Z" fill="#2f8a5a" stroke="#14502e" stroke-width="5" stroke-linejoin="round"/>\n')
    for x, y in ((420, 56), (580, 56), (500, 30)):
        for k in range(3):
            o += (f'<path d="M{x} {y - 18} L{x} {y + 18}" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
                  f'transform="rotate({k * 60} {x} {y})"/>\n')
    return o


def deco_jungle(t):
    o = ""
    # big leaves over the shoulders, a stone idol block on the crest
    for x, flip in ((150, 1), (850, -1)):
        for ang, col in ((-40, "#2f9a3a"), (-5, "#5ec86a"), (30, "#1f7a3a")):
            a = ang * flip
            o += (f'<path d="M{x} 150 Q{x - 40} 80 {x} 20 Q{x + 40} 80 {x} 150 Z" fill="{col}" stroke="#0c3a1c" '
                  f'stroke-width="5" stroke-linejoin="round" transform="rotate({a} {x} 150)"/>\n')
            o += (f'<path d="M{x} 146 L{x} 36" stroke="#0c3a1c" stroke-width="3" opacity="0.6" '
                  f'transform="rotate({a} {x} 150)"/>\n')
    o += '<rect x="456" y="8" width="88" height="76" rx="12" fill="#b8b0a0" stroke="#5a5448" stroke-width="6"/>\n'
    o += '<rect x="472" y="28" width="18" height="14" rx="3" fill="#ff8a3c"/><rect x="510" y="28" width="18" height="14" rx="3" fill="#ff8a3c"/>\n'
    o += '<rect x="478" y="56" width="44" height="10" rx="4" fill="#5a5448"/>\n'
    return o


def deco_citadel(t):
    o = ""
    # white towers with gold roofs on the shoulders, clouds on the crest
    for x in (160, 840):
        o += f'<rect x="{x - 40}" y="60" width="80" height="96" rx="6" fill="#ffffff" stroke="#8a7ab0" stroke-width="6"/>\n'
        o += (f'<path d="M{x - 52} 64 L{x} 0 L{x + 52} 64 Z" fill="#ffc93c" stroke="#a8610c" stroke-width="6" '
              f'stroke-linejoin="round"/>\n')
        o += f'<rect x="{x - 12}" y="92" width="24" height="36" rx="12" fill="#b9a0f0" stroke="#5a4a9a" stroke-width="4"/>\n'
    for x, y, s in ((380, 70, 1.0), (620, 70, 1.0), (500, 36, 0.8)):
        o += cloud(x, y, s)
    return o


def cloud(x, y, s):
    return (f'<path d="M{x - 60 * s} {y + 20 * s} Q{x - 70 * s} {y - 10 * s} {x - 34 * s} {y - 10 * s} '
            f'Q{x - 20 * s} {y - 40 * s} {x + 10 * s} {y - 26 * s} Q{x + 40 * s} {y - 40 * s} {x + 50 * s} {y - 6 * s} '
            f'Q{x + 76 * s} {y} {x + 60 * s} {y + 20 * s} Z" fill="#ffffff" stroke="#8a7ab0" stroke-width="5" '
            f'stroke-linejoin="round"/>\n')


DECOS = dict(meadow=deco_meadow, harbor=deco_harbor, dunes=deco_dunes, frost=deco_frost, jungle=deco_jungle,
             citadel=deco_citadel)


# ---- reels -----------------------------------------------------------------
# Three reels of 250 x 540 with gaps of 24: the window is 846 x 576.

REEL_W, REEL_H, GAP, BORDER = 250, 540, 24, 18


def reel_window():
    w = REEL_W * 3 + GAP * 2 + BORDER * 2
    h = REEL_H + BORDER * 2
    defs = (linear_gradient("frame", [(0, "#fff3b0"), (0.4, "#ffc93c"), (1, "#a8610c")])
            + linear_gradient("top", [(0, "#1a0e2a", 0.55), (1, "#1a0e2a", 0)])
            + linear_gradient("bottom", [(0, "#1a0e2a", 0), (1, "#1a0e2a", 0.55)])
            + linear_gradient("glass", [(0, "#ffffff", 0.38), (1, "#ffffff", 0)]))
    o = ""
    # the frame: an outer ring with three openings (even-odd fill)
    holes = ""
    for i in range(3):
        x = BORDER + i * (REEL_W + GAP)
        holes += f"M{x + 16} {BORDER} H{x + REEL_W - 16} Q{x + REEL_W} {BORDER} {x + REEL_W} {BORDER + 16} " \
                 f"V{BORDER + REEL_H - 16} Q{x + REEL_W} {BORDER + REEL_H} {x + REEL_W - 16} {BORDER + REEL_H} " \
                 f"H{x + 16} Q{x} {BORDER + REEL_H} {x} {BORDER + REEL_H - 16} V{BORDER + 16} Q{x} {BORDER} {x + 16} {BORDER} Z "
    outer = f"M28 0 H{w - 28} Q{w} 0 {w} 28 V{h - 28} Q{w} {h} {w - 28} {h} H28 Q0 {h} 0 {h - 28} V28 Q0 0 28 0 Z "
    o += f'<path d="{outer}{holes}" fill="url(#frame)" fill-rule="evenodd" stroke="#7a4a0a" stroke-width="6"/>\n'
    for i in range(3):
        x = BORDER + i * (REEL_W + GAP)
        # depth: the drum darkens towards its top and bottom edges
        o += f'<rect x="{x}" y="{BORDER}" width="{REEL_W}" height="120" fill="url(#top)"/>\n'
        o += f'<rect x="{x}" y="{BORDER + REEL_H - 120}" width="{REEL_W}" height="120" fill="url(#bottom)"/>\n'
        # glass highlight across the upper part
        o += (f'<path d="M{x + 14} {BORDER + 10} H{x + REEL_W - 14} L{x + REEL_W - 14} {BORDER + 90} '
              f'Q{x + REEL_W / 2} {BORDER + 130} {x + 14} {BORDER + 90} Z" fill="url(#glass)"/>\n')
        o += f'<rect x="{x + 3}" y="{BORDER + 3}" width="{REEL_W - 6}" height="{REEL_H - 6}" rx="14" fill="none" stroke="#7a4a0a" stroke-width="6"/>\n'
    # rivets along the frame
    for x in range(60, w - 30, 130):
        for y in (BORDER / 2, h - BORDER / 2):
            o += f'<circle cx="{x}" cy="{y}" r="5" fill="#fff3b0" stroke="#a8610c" stroke-width="2"/>\n'
    return svg_document(w, h, o, defs)


def reel_strip():
    defs = linear_gradient("drum", [(0, "#d8c8a8"), (0.18, "#fffaf0"), (0.5, "#ffffff"), (0.82, "#fffaf0"), (1, "#d8c8a8")],
               0, 0, 1, 0)
    o = f'<rect x="0" y="0" width="{REEL_W}" height="{REEL_H}" rx="16" fill="url(#drum)"/>\n'
    for y in (REEL_H / 2 - 85, REEL_H / 2 + 85):
        o += f'<rect x="20" y="{y - 2}" width="{REEL_W - 40}" height="4" rx="2" fill="#c9a46a" opacity="0.35"/>\n'
    return svg_document(REEL_W, REEL_H, o, defs)


def payline():
    w, h = 900, 80
    defs = linear_gradient("arrow", [(0, "#ff8a8a"), (1, "#c41e3a")])
    o = f'<rect x="40" y="{h / 2 - 3}" width="{w - 80}" height="6" rx="3" fill="#ff5a5a" opacity="0.45"/>\n'
    o += (f'<path d="M6 10 L54 40 L6 70 Q0 40 6 10 Z" fill="url(#arrow)" stroke="#7a0e1e" stroke-width="5" '
          f'stroke-linejoin="round"/>\n')
    o += (f'<path d="M{w - 6} 10 L{w - 54} 40 L{w - 6} 70 Q{w} 40 {w - 6} 10 Z" fill="url(#arrow)" '
          f'stroke="#7a0e1e" stroke-width="5" stroke-linejoin="round"/>\n')
    o += highlight(22, 28, 10, 4, rot=30, a=0.6) + highlight(w - 30, 28, 10, 4, rot=-30, a=0.6)
    return svg_document(w, h, o, defs)


# ---- controls --------------------------------------------------------------

def pill(w, h, c0, c1, c2, pressed, gid):
    depth = 10 if pressed else 22
    defs = linear_gradient(gid, [(0, c0), (0.55, c1), (1, c2)])
    r = min(h / 2 - depth / 2, 60)
    o = shadow(w / 2, h - 8, w / 2 - 20, 10, 0.3)
    o += f'<rect x="6" y="{depth + 4}" width="{w - 12}" height="{h - depth - 14}" rx="{r}" fill="{c2}"/>\n'
    top = 4 + (22 - depth)
    o += (f'<rect x="6" y="{top}" width="{w - 12}" height="{h - 14 - 22}" rx="{r}" fill="url(#{gid})" '
          f'stroke="{c2}" stroke-width="6"/>\n')
    o += (f'<rect x="{w * 0.1}" y="{top + 12}" width="{w * 0.8}" height="{(h - 36) * 0.28}" rx="{(h - 36) * 0.14}" '
          f'fill="#ffffff" opacity="{0.25 if pressed else 0.4}"/>\n')
    return svg_document(w, h, o, defs)


def spin_button(pressed):
    c = ("#8fd650", "#3fa82a", "#1f6a12") if pressed else ("#b8f56a", "#5ecb2f", "#2f8f1a")
    return pill(520, 240, *c, pressed, "btn")


def bet_button():
    return pill(280, 180, "#a8e4ff", "#3aa6f0", "#1f5fa8", False, "btn")


def bet_banner():
    w, h = 720, 170
    defs = (linear_gradient("rib", [(0, "#ff8a8a"), (1, "#c41e3a")]) + linear_gradient("plate", [(0, "#fff3b0"), (0.5, "#ffc93c"), (1, "#e0961a")]))
    o = shadow(w / 2, h - 10, w / 2 - 60, 10, 0.3)
    # ribbon tails
    o += f'<path d="M10 56 L120 56 L120 136 L10 136 L46 96 Z" fill="#a8182e" stroke="#5a0a14" stroke-width="6" stroke-linejoin="round"/>\n'
    o += f'<path d="M{w - 10} 56 L{w - 120} 56 L{w - 120} 136 L{w - 10} 136 L{w - 46} 96 Z" fill="#a8182e" stroke="#5a0a14" stroke-width="6" stroke-linejoin="round"/>\n'
    o += f'<rect x="80" y="24" width="{w - 160}" height="120" rx="30" fill="url(#rib)" stroke="#5a0a14" stroke-width="7"/>\n'
    o += f'<rect x="100" y="40" width="{w - 200}" height="88" rx="22" fill="none" stroke="url(#plate)" stroke-width="6"/>\n'
    o += f'<rect x="110" y="34" width="{w - 220}" height="26" rx="13" fill="#ffffff" opacity="0.3"/>\n'
    for x in (64, w - 64):
        o += f'<path d="{star_path(x, 30, 22, 9)}" fill="#ffdf6e" stroke="#a8610c" stroke-width="4" stroke-linejoin="round"/>\n'
    return svg_document(w, h, o, defs)


def energy_bar_frame():
    w, h = 720, 96
    defs = linear_gradient("track", [(0, "#0a2a48"), (1, "#14466e")]) + linear_gradient("rimf", [(0, "#e9fbff"), (1, "#0a6fb0")])
    o = f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{h / 2 - 3}" fill="url(#rimf)" stroke="#0a3a60" stroke-width="6"/>\n'
    o += f'<rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="{h / 2 - 14}" fill="url(#track)"/>\n'
    return svg_document(w, h, o, defs)


def energy_bar_fill():
    w, h = 692, 68
    defs = linear_gradient("fill", [(0, "#e9fbff"), (0.35, "#7fe7ff"), (1, "#20b8f0")])
    o = f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h / 2}" fill="url(#fill)"/>\n'
    o += f'<rect x="18" y="8" width="{w - 36}" height="16" rx="8" fill="#ffffff" opacity="0.55"/>\n'
    return svg_document(w, h, o, defs)


def last_prize_plate():
    w, h = 620, 150
    defs = linear_gradient("plate", [(0, "#fff8e8"), (1, "#f4e2bf")]) + linear_gradient("rimp", [(0, "#ffdf6e"), (1, "#a8610c")])
    o = shadow(w / 2, h - 8, w / 2 - 30, 9, 0.3)
    o += f'<rect x="4" y="4" width="{w - 8}" height="{h - 18}" rx="40" fill="url(#rimp)" stroke="#7a5a2e" stroke-width="6"/>\n'
    o += f'<rect x="22" y="20" width="{w - 44}" height="{h - 52}" rx="28" fill="url(#plate)" stroke="#c9a46a" stroke-width="4"/>\n'
    o += f'<rect x="40" y="26" width="{w - 80}" height="22" rx="11" fill="#ffffff" opacity="0.6"/>\n'
    return svg_document(w, h, o, defs)


def screen_bg():
    w, h = 1080, 1920
    defs = (linear_gradient("sky", [(0, "#3a1f6e"), (0.5, "#7a2f8e"), (1, "#c4527a")])
            + radial_gradient("glow", [(0, "#ffdf6e", 0.55), (1, "#ffdf6e", 0)])
            + linear_gradient("floor", [(0, "#4a1f5a"), (1, "#2a1038")]))
    o = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>\n'
    # light rays from behind the machine
    cx, cy = 540, 900
    for k in range(16):
        a0 = math.radians(k * 22.5)
        a1 = math.radians(k * 22.5 + 9)
        r = 1500
        o += (f'<path d="M{cx} {cy} L{cx + r * math.cos(a0):.0f} {cy + r * math.sin(a0):.0f} '
              f'L{cx + r * math.cos(a1):.0f} {cy + r * math.sin(a1):.0f} Z" fill="#ffffff" opacity="0.05"/>\n')
    o += f'<ellipse cx="{cx}" cy="{cy}" rx="640" ry="640" fill="url(#glow)"/>\n'
    o += f'<rect y="1460" width="{w}" height="460" fill="url(#floor)"/>\n'
    o += f'<ellipse cx="540" cy="1470" rx="620" ry="60" fill="#ffffff" opacity="0.08"/>\n'
    # scattered sparkles
    for x, y, s in ((120, 260, 14), (960, 330, 18), (70, 760, 10), (1010, 980, 12), (180, 1330, 9),
                    (900, 1380, 14), (520, 230, 8), (300, 420, 7), (780, 470, 9)):
        o += f'<path d="{star_path(x, y, s, s * 0.28, 4, 0)}" fill="#fff3b0" opacity="0.8"/>\n'
    return svg_document(w, h, o, defs)


def main():
    out = Output("Writes the slot screen's pictures.")
    files = {
        "slot_symbol_little_coin": symbol_little_coin(),
        "slot_symbol_big_coin": symbol_big_coin(),
        "slot_symbol_energy": symbol_energy(),
        "slot_symbol_protect": symbol_protect(),
        "slot_symbol_attack": symbol_attack(),
        "slot_symbol_raid": symbol_raid(),
        "slot_reel_window": reel_window(),
        "slot_reel_strip": reel_strip(),
        "slot_payline": payline(),
        "slot_spin_button": spin_button(False),
        "slot_spin_button_pressed": spin_button(True),
        "slot_bet_button": bet_button(),
        "slot_bet_banner": bet_banner(),
        "slot_energy_bar_frame": energy_bar_frame(),
        "slot_energy_bar_fill": energy_bar_fill(),
        "slot_last_prize_plate": last_prize_plate(),
        "slot_screen_bg": screen_bg(),
    }
    for index, theme in THEMES.items():
        files[f"slot_cabinet_{index}"] = cabinet(theme)
    for name, text in files.items():
        out.picture(name, text)
    out.report("slot pictures")


if __name__ == "__main__":
    main()
