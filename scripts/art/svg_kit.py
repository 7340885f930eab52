"""Small SVG composer shared by the village art generators.

A Doc collects shapes and the gradients they use; every shape gets a vertical
gradient from a lighter to a darker tone of its colour, an outline of its own
hue (darker) and rounded joins, as the art direction asks. Only features the
game's SVG rasteriser draws are used: paths, basic shapes, linear and radial
gradients, opacity and transforms.
"""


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
    def vgrad(self, top, bottom):
        key = ("v", top, bottom)
        if key not in self._grads:
            gid = "g%d" % len(self._grads)
            self._grads[key] = gid
            self.defs.append(
                '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                % (gid, top, bottom))
        return "url(#%s)" % self._grads[key]

    def hgrad(self, left, right):
        key = ("h", left, right)
        if key not in self._grads:
            gid = "g%d" % len(self._grads)
            self._grads[key] = gid
            self.defs.append(
                '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                % (gid, left, right))
        return "url(#%s)" % self._grads[key]

    def rgrad(self, inner, outer, inner_opacity=1.0, outer_opacity=1.0):
        key = ("r", inner, outer, inner_opacity, outer_opacity)
        if key not in self._grads:
            gid = "g%d" % len(self._grads)
            self._grads[key] = gid
            self.defs.append(
                '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%">'
                '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
                % (gid, inner, fmt(inner_opacity), outer, fmt(outer_opacity)))
        return "url(#%s)" % self._grads[key]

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
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                                  "\n".join(self.body)))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
