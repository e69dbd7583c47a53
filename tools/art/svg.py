"""Small helpers for writing flat SVG art by hand in Python.

Every sprite is drawn in its own pixel space (viewBox = raster size), so the rasteriser
renders it 1:1 and the numbers below read as pixels.
"""
import math

# One palette for the whole game. Ink is the outline colour of every shape.
INK = "#1F2541"
WHITE = "#FFFFFF"
CREAM = "#FFF4E0"
PINK = "#FF8FB1"
PINK_DARK = "#E0608A"
RED = "#EF476F"
RED_DARK = "#C22F55"
ORANGE = "#FF9F1C"
ORANGE_DARK = "#E07B00"
YELLOW = "#FFD23F"
YELLOW_DARK = "#E8A900"
LIME = "#C8E64A"
GREEN = "#3CC47C"
GREEN_DARK = "#23915A"
TEAL = "#1FB5A8"
BLUE = "#3A86FF"
BLUE_DARK = "#2563C9"
SKY = "#8ED1FC"
PURPLE = "#8A5CF6"
PURPLE_DARK = "#5F3DC4"
BROWN = "#A8643A"
BROWN_DARK = "#7A4324"
GREY = "#9AA3B5"
GREY_DARK = "#5E6678"
GREY_LIGHT = "#DCE1EA"


def doc(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}{body}\n</svg>\n')


def attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    out = []
    out.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        out.append(f'stroke="{stroke}" stroke-width="{sw or 4}" stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        out.append(f'opacity="{opacity}"')
    if extra:
        out.append(extra)
    return " ".join(out)


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" ry="{f(r)}" '
            f'{attrs(**kw)}/>')


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def poly(points, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=4, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linecap="round"{op}/>')


def group(body, transform=None, clip=None, opacity=None):
    a = ""
    if transform:
        a += f' transform="{transform}"'
    if clip:
        a += f' clip-path="url(#{clip})"'
    if opacity is not None:
        a += f' opacity="{opacity}"'
    return f"<g{a}>{body}</g>"


def clip_path(cid, body):
    return f'<clipPath id="{cid}">{body}</clipPath>'


def text(x, y, s, size, fill=WHITE, weight="bold", anchor="middle", stroke=None, sw=0, family="DejaVu Sans"):
    st = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else "")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{size}" text-anchor="{anchor}" fill="{fill}"{st}>{s}</text>')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


def shade(hex_colour, k):
    """Mix a colour towards black (k < 0) or white (k > 0)."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if k >= 0:
        r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + k)) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"
