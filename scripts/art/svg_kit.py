"""The shared kit of the picture generators (scripts/art/gen_*.py).

What every generator uses: where it writes (the repository, or the same paths
under `--into DIR`), the SVG document, gradients in one form, star shapes,
and the Doc composer of the village art. A Doc collects shapes and the
gradients they use; every shape gets a vertical gradient from a lighter to a
darker tone of its colour, an outline of its own hue (darker) and rounded
joins, as the art direction asks. Only features the game's SVG rasteriser
draws are used: paths, basic shapes, linear and radial gradients, opacity and
transforms.

Gradients are written the standard way: bounding-box coordinates as plain
fractions (x2="1", cx="0.5"), or pixels with gradientUnits="userSpaceOnUse".
The game rewrites the fractions into percentages when it loads a picture
(engine/platform/svg_gradient_units.h), which is what its rasteriser reads.
"""

import argparse
import math
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PICTURES = os.path.join("assets", "pictures")


def repo_path(relative):
    """An input of the generators (e.g. assets/settings.json): always the repository's."""
    return os.path.join(REPO, relative)


class Output:
    """Where a generator writes: into the repository, or under --into DIR at the
    same relative paths (scripts/gen-art --check compares the two)."""

    def __init__(self, description):
        parser = argparse.ArgumentParser(description=description)
        parser.add_argument("--into", metavar="DIR",
                            help="write under DIR, at the paths the files have in the repository")
        args = parser.parse_args()
        self.root = os.path.abspath(args.into) if args.into else REPO
        self.written = 0

    def path(self, relative):
        full = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def write(self, relative, text):
        with open(self.path(relative), "w") as f:
            f.write(text)
        self.written += 1

    def picture(self, name, text):
        self.write(os.path.join(PICTURES, name + ".svg"), text)

    def report(self, what):
        print("wrote %d %s under %s" % (self.written, what, self.root))


def num(v):
    """A number as SVG text: up to four decimals, no trailing zeros."""
    text = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def svg_document(w, h, body, defs=""):
    """A picture of w x h units; `body` ends with a line break."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '<defs>%s</defs>\n%s</svg>\n' % (num(w), num(h), num(w), num(h), defs, body))


def _stops(stops):
    """(offset, colour) or (offset, colour, opacity) as <stop> elements."""
    out = ""
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        extra = "" if opacity is None else ' stop-opacity="%s"' % num(opacity)
        out += '<stop offset="%s" stop-color="%s"%s/>' % (num(offset), colour, extra)
    return out


def _units(user_space):
    return ' gradientUnits="userSpaceOnUse"' if user_space else ""


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1, user_space=False):
    """Top to bottom by default; coordinates are fractions of the shape's box,
    or pixels with user_space."""
    return '<linearGradient id="%s"%s x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        gid, _units(user_space), num(x1), num(y1), num(x2), num(y2), _stops(stops))


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5, user_space=False):
    """Centred in the shape's box by default; fractions, or pixels with user_space."""
    return '<radialGradient id="%s"%s cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
        gid, _units(user_space), num(cx), num(cy), num(r), _stops(stops))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    """The corners of an n-pointed star, the first at angle `rot` (degrees)."""
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def points_text(points):
    """Points as a polygon's points attribute."""
    return " ".join("%.1f,%.1f" % p for p in points)


def star_path(cx, cy, r_out, r_in, n=5, rot=-90.0):
    """A star as path data."""
    return "M" + " L".join("%.1f,%.1f" % p for p in star_points(cx, cy, r_out, r_in, n, rot)) + " Z"


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def shade(colour, f):
    """f < 0 darkens towards black, f > 0 lightens towards white."""
    r = _rgb(colour)
    if f < 0:
        return _hex(tuple(c * (1 + f) for c in r))
    return _hex(tuple(c + (255 - c) * f for c in r))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._grads = {}

    # ---- gradients
    def _gradient(self, key, make):
        if key not in self._grads:
            gid = "g%d" % len(self._grads)
            self._grads[key] = gid
            self.defs.append(make(gid))
        return "url(#%s)" % self._grads[key]

    def vgrad(self, top, bottom):
        return self._gradient(("v", top, bottom), lambda gid: linear_gradient(gid, [(0, top), (1, bottom)]))

    def hgrad(self, left, right):
        return self._gradient(("h", left, right),
                              lambda gid: linear_gradient(gid, [(0, left), (1, right)], x2=1, y2=0))

    def rgrad(self, inner, outer, inner_opacity=1.0, outer_opacity=1.0):
        # Opacities to one decimal, as the village art has always been drawn.
        stops = [(0, inner, float(fmt(inner_opacity))), (1, outer, float(fmt(outer_opacity)))]
        return self._gradient(("r", inner, outer, inner_opacity, outer_opacity),
                              lambda gid: radial_gradient(gid, stops))

    def fill(self, colour):
        """The standard shape fill: lighter at the top, the colour at the bottom."""
        return self.vgrad(shade(colour, 0.28), shade(colour, -0.08))

    # ---- raw elements
    def add(self, element):
        self.body.append(element)

    def group(self, elements, transform):
        self.body.append('<g transform="%s">' % transform)
        self.body.extend(elements)
        self.body.append("</g>")

    def _stroke(self, colour, width):
        if width <= 0:
            return ""
        return ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            shade(colour, -0.45), fmt(width))

    def rect(self, x, y, w, h, colour, r=6, stroke=5, flat=False, opacity=1.0):
        fill = colour if flat else self.fill(colour)
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, self._stroke(colour, stroke), op))

    def poly(self, points, colour, stroke=5, flat=False, opacity=1.0):
        fill = colour if flat else self.fill(colour)
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
        self.add('<polygon points="%s" fill="%s"%s%s/>' % (pts, fill, self._stroke(colour, stroke), op))

    def path(self, d, colour, stroke=5, flat=False, opacity=1.0, fill=None):
        f = fill if fill is not None else (colour if flat else self.fill(colour))
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        self.add('<path d="%s" fill="%s"%s%s/>' % (d, f, self._stroke(colour, stroke), op))

    def line(self, x1, y1, x2, y2, colour, width=5, opacity=1.0):
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>' % (
            fmt(x1), fmt(y1), fmt(x2), fmt(y2), colour, fmt(width), op))

    def polyline(self, points, colour, width=5, opacity=1.0):
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
        self.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round"%s/>' % (pts, colour, fmt(width), op))

    def circle(self, cx, cy, r, colour, stroke=5, flat=False, opacity=1.0, fill=None):
        f = fill if fill is not None else (colour if flat else self.fill(colour))
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (
            fmt(cx), fmt(cy), fmt(r), f, self._stroke(colour, stroke), op))

    def ellipse(self, cx, cy, rx, ry, colour, stroke=0, flat=True, opacity=1.0, fill=None):
        f = fill if fill is not None else (colour if flat else self.fill(colour))
        op = '' if opacity >= 1 else ' opacity="%s"' % fmt(opacity)
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), f, self._stroke(colour, stroke), op))

    def highlight(self, x, y, w, h, r=4, opacity=0.35):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff" opacity="%s"/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fmt(opacity)))

    def svg(self):
        return svg_document(self.w, self.h, "\n".join(self.body) + "\n", "".join(self.defs))
