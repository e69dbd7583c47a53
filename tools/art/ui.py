"""Buttons, panels, rows, bars, toggles, stars, badges, avatar frames, the logo and small bits.

Sliced sprites keep their rounded corners (and the darker lip at the bottom) inside the slice
borders, so the renderer can stretch them to any size.
"""
import math
from svg import *

BUTTON_COLOURS = {
    "green": GREEN, "blue": BLUE, "orange": ORANGE, "red": RED, "purple": PURPLE,
    "yellow": YELLOW, "pink": PINK, "grey": GREY, "white": WHITE,
}


def lipped(w, h, r, face, lip=14, outline=6, highlight=True):
    """A rounded slab with a darker lip underneath: the house look of buttons and cards."""
    o = outline
    body = rect(o / 2, o / 2, w - o, h - o, r=r + o / 2, fill=INK)
    body += rect(o, o, w - 2 * o, h - 2 * o, r=r, fill=shade(face, -0.22))
    body += rect(o, o, w - 2 * o, h - 2 * o - lip, r=r, fill=face)
    if highlight:
        body += rect(o + r * 0.5, o + 8, w - 2 * o - r, 18, r=9, fill=WHITE, opacity=0.28)
    return body


def button_svg(colour):
    w, h = 240, 140
    return doc(w, h, lipped(w, h, 42, colour)), w, h, (56, 52, 56, 64)


def round_button_svg(colour):
    s = 160
    body = circle(80, 82, 76, fill=INK) + circle(80, 82, 70, fill=shade(colour, -0.22))
    body += circle(80, 74, 70, fill=colour) + ellipse(80, 30, 36, 12, fill=WHITE, opacity=0.3)
    return doc(s, s, body), s, s


def panel_card_svg():
    w = h = 200
    return doc(w, h, lipped(w, h, 40, WHITE, lip=12, highlight=False)), w, h, (56, 56, 56, 64)


def panel_plain_svg(face, opacity=1.0, outline=True):
    w = h = 160
    body = ""
    if outline:
        body += rect(3, 3, w - 6, h - 6, r=38, fill=INK, opacity=opacity)
        body += rect(9, 9, w - 18, h - 18, r=32, fill=face, opacity=opacity)
    else:
        body += rect(0, 0, w, h, r=40, fill=face, opacity=opacity)
    return doc(w, h, body), w, h, (48, 48, 48, 48)


def row_svg(face, ring=None):
    w, h = 200, 200
    body = lipped(w, h, 34, face, lip=10, highlight=False)
    if ring:
        body += rect(12, 12, w - 24, h - 34, r=28, stroke=ring, sw=10)
    return doc(w, h, body), w, h, (52, 52, 52, 60)


def ring_svg(colour, w=200, h=200, r=40):
    body = rect(6, 6, w - 12, h - 12, r=r, stroke=INK, sw=18) + rect(6, 6, w - 12, h - 12, r=r, stroke=colour, sw=10)
    return doc(w, h, body), w, h, (56, 56, 56, 56)


def ribbon_svg(colour):
    w, h = 480, 150
    dark = shade(colour, -0.3)
    body = ""
    for sgn in (-1, 1):
        x = 0 if sgn < 0 else w
        tail = [(x, 40), (x - sgn * 96, 40), (x - sgn * 96, 140), (x, 140), (x - sgn * -0 + sgn * -34, 90)]
        tail = [(x + sgn * -4, 40), (x - sgn * 100, 40), (x - sgn * 100, 138), (x + sgn * -4, 138),
                (x - sgn * 36, 89)]
        body += poly(tail, fill=dark, stroke=INK, sw=6)
    body += rect(60, 12, w - 120, 112, r=22, fill=colour, stroke=INK, sw=6)
    body += rect(84, 24, w - 168, 14, r=7, fill=WHITE, opacity=0.28)
    return doc(w, h, body), w, h, (120, 0, 120, 0)


def progress_frame_svg():
    w, h = 200, 64
    body = rect(3, 3, w - 6, h - 6, r=29, fill=INK) + rect(9, 9, w - 18, h - 18, r=23, fill="#3A4160")
    return doc(w, h, body), w, h, (32, 31, 32, 31)


def progress_fill_svg(colour):
    w, h = 160, 46
    body = rect(0, 0, w, h, r=23, fill=colour) + rect(14, 6, w - 28, 10, r=5, fill=WHITE, opacity=0.4)
    body += rect(0, h - 10, w, 10, r=5, fill=INK, opacity=0.12)
    return doc(w, h, body), w, h, (24, 22, 24, 22)


def toggle_svg(on):
    w, h = 200, 110
    track = GREEN if on else GREY
    body = rect(3, 3, w - 6, h - 6, r=52, fill=INK) + rect(9, 9, w - 18, h - 18, r=46, fill=track)
    kx = w - 56 if on else 56
    body += circle(kx, 55, 38, fill=WHITE, stroke=INK, sw=5)
    body += circle(kx - 10, 44, 10, fill=WHITE) + circle(kx, 55, 30, stroke=GREY_LIGHT, sw=4)
    if on:
        body += path("M48,56 L62,70 L88,42", stroke=WHITE, sw=10)
    else:
        body += path("M124,42 L152,70 M152,42 L124,70", stroke=WHITE, sw=10)
    return doc(w, h, body), w, h


def star_svg(filled):
    s = 128
    pts = star_points(64, 68, 58, 27)
    if filled:
        body = poly(pts, fill=YELLOW, stroke=INK, sw=7)
        body += poly(star_points(64, 68, 38, 18), fill="#FFE680")
        body += path("M40,58 L56,46", stroke=WHITE, sw=7, opacity=0.8)
    else:
        body = poly(pts, fill="#4A5270", stroke=INK, sw=7) + poly(star_points(64, 68, 38, 18), fill="#5A6382")
    return doc(s, s, body)


def badge_svg(kind):
    s = 96
    if kind == "empty":
        body = circle(48, 48, 40, fill=INK, opacity=0.25) + circle(48, 48, 40, stroke=GREY_LIGHT, sw=5).replace(
            "/>", ' stroke-dasharray="12 9"/>')
    else:
        c = GREEN if kind == "win" else RED
        body = circle(48, 50, 44, fill=INK) + circle(48, 50, 39, fill=shade(c, -0.25))
        body += circle(48, 46, 39, fill=c) + ellipse(48, 22, 20, 7, fill=WHITE, opacity=0.35)
    return doc(s, s, body)


def avatar_frame_svg(kind):
    s = 256
    colours = {"normal": GREY_LIGHT, "rare": PURPLE, "legend": YELLOW, "selected": "#FFF06A"}
    c = colours[kind]
    body = circle(128, 128, 116, stroke=INK, sw=26) + circle(128, 128, 116, stroke=c, sw=14)
    body += circle(128, 128, 116, stroke=WHITE, sw=3, opacity=0.5).replace("/>", ' stroke-dasharray="40 330"/>')
    if kind == "legend":
        crown = [(92, 36), (100, 4), (116, 22), (128, 0), (140, 22), (156, 4), (164, 36)]
        body += poly(crown, fill=YELLOW, stroke=INK, sw=5)
    if kind == "selected":
        body = circle(128, 128, 124, stroke="#FFF06A", sw=8, opacity=0.5) + body
    return doc(s, s, body)


def cell_svg(face):
    w, h = 240, 300
    body = lipped(w, h, 40, face, lip=12)
    return doc(w, h, body), w, h, (56, 56, 56, 64)


def logo_svg():
    w, h = 960, 420
    body = ""
    # a ball's flight under the word
    swoosh = "M60,318 Q480,410 860,292"
    body += path(swoosh, stroke=INK, sw=38) + path(swoosh, stroke=YELLOW, sw=22)
    # two cat ears peeking over the C, and the ball at the end of its flight
    body += poly([(62, 176), (72, 100), (122, 152)], fill=ORANGE, stroke=INK, sw=9)
    body += poly([(124, 150), (166, 98), (184, 170)], fill=ORANGE, stroke=INK, sw=9)
    body += text(462, 262, "Courtside", 148, fill=INK, stroke=INK, sw=30)
    body += text(462, 256, "Courtside", 148, fill=WHITE)
    cx, cy = 880, 286
    body += circle(cx, cy, 56, fill="#D7F04A", stroke=INK, sw=10)
    body += path(f"M{cx - 38},{cy - 32} Q{cx - 8},{cy} {cx - 38},{cy + 32}", stroke=WHITE, sw=8)
    body += path(f"M{cx + 38},{cy - 32} Q{cx + 8},{cy} {cx + 38},{cy + 32}", stroke=WHITE, sw=8)
    return doc(w, h, body)


def app_icon_svg():
    # The logo's cat ears and ball on a square tile: reads at 32 pixels in a task bar.
    s = 256
    body = rect(8, 8, 240, 240, r=52, fill="#3A6FE0", stroke=INK, sw=10)
    body += path("M34,204 Q128,236 214,178", stroke=INK, sw=26) + path("M34,204 Q128,236 214,178", stroke=YELLOW, sw=14)
    body += poly([(40, 120), (52, 36), (108, 92)], fill=ORANGE, stroke=INK, sw=9)
    body += poly([(112, 90), (160, 32), (176, 112)], fill=ORANGE, stroke=INK, sw=9)
    cx, cy = 160, 150
    body += circle(cx, cy, 62, fill="#D7F04A", stroke=INK, sw=10)
    body += path(f"M{cx - 42},{cy - 36} Q{cx - 8},{cy} {cx - 42},{cy + 36}", stroke=WHITE, sw=9)
    body += path(f"M{cx + 42},{cy - 36} Q{cx + 8},{cy} {cx + 42},{cy + 36}", stroke=WHITE, sw=9)
    return doc(s, s, body)


def emo_angry_svg():
    s = 160
    body = ""
    # steam puffs
    for x, sgn in ((30, -1), (130, 1)):
        body += path(f"M{x},46 q{sgn * -10},-14 0,-26 q{sgn * 10},-12 0,-22", stroke=INK, sw=14)
        body += path(f"M{x},46 q{sgn * -10},-14 0,-26 q{sgn * 10},-12 0,-22", stroke=WHITE, sw=7)
    body += circle(80, 92, 62, fill=RED, stroke=INK, sw=7)
    body += ellipse(60, 58, 20, 9, fill=WHITE, opacity=0.35)
    for sgn in (-1, 1):
        cx = 80 + sgn * 24
        body += path(f"M{cx + sgn * 20},{66} L{cx - sgn * 14},{80}", stroke=INK, sw=9)
        body += ellipse(cx, 92, 8, 10, fill=INK)
    body += rect(52, 112, 56, 22, r=8, fill=WHITE, stroke=INK, sw=5)
    body += line(66, 113, 66, 133, sw=4) + line(80, 113, 80, 133, sw=4) + line(94, 113, 94, 133, sw=4)
    return doc(s, s, body)


def bg_svg(top, bottom, deco):
    w, h = 1080, 1920
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = rect(0, 0, w, h, fill="url(#g)")
    # big soft court-line shapes: friendly, never busy
    body += circle(980, 260, 220, fill=WHITE, opacity=0.07) + circle(80, 1500, 300, fill=WHITE, opacity=0.06)
    body += path("M-40,1240 Q540,1120 1120,1240", stroke=WHITE, sw=14, opacity=0.15)
    body += path("M-40,1320 Q540,1200 1120,1320", stroke=WHITE, sw=6, opacity=0.1)
    if deco:
        for x, y, r in ((160, 300, 30), (900, 700, 22), (260, 1100, 18), (820, 1650, 34)):
            body += circle(x, y, r, fill=WHITE, opacity=0.12)
    return doc(w, h, body, defs=defs)


def register(reg):
    for name, c in BUTTON_COLOURS.items():
        svg_, w, h, sl = button_svg(c)
        reg.add(f"button_{name}", "ui", svg_, w, h, slice_=sl)
        svg_, w, h = round_button_svg(c)
        reg.add(f"button_round_{name}", "ui", svg_, w, h)
    svg_, w, h, sl = panel_card_svg()
    reg.add("panel_card", "ui", svg_, w, h, slice_=sl)
    for name, face, op, ol in (("panel_dark", "#1F2541", 0.72, False), ("panel_light", "#EEF2F8", 1, True),
                               ("panel_blue", "#D8ECFF", 1, True)):
        svg_, w, h, sl = panel_plain_svg(face, op, ol)
        reg.add(name, "ui", svg_, w, h, slice_=sl)
    for name, face, ring in (("row_normal", "#E6EEF8", None), ("row_selected", "#FFF6CC", YELLOW_DARK),
                             ("row_ads", "#E9DEFF", None), ("row_owned", "#DDF5E6", None)):
        svg_, w, h, sl = row_svg(face, ring)
        reg.add(name, "ui", svg_, w, h, slice_=sl)
    svg_, w, h, sl = panel_plain_svg("#1F2541", 0.55, False)
    reg.add("row_over", "ui", svg_, w, h, slice_=sl)
    svg_, w, h, sl = ring_svg(YELLOW)
    reg.add("ring_selected", "ui", svg_, w, h, slice_=sl)
    # The keys' focus: white, so it never reads as the yellow "selected" ring beside it.
    svg_, w, h, sl = ring_svg(WHITE)
    reg.add("ring_focus", "ui", svg_, w, h, slice_=sl)
    for name, c in (("normal", "#DCE6F5"), ("rare", "#CDB8FF"), ("legend", "#FFE08A")):
        svg_, w, h, sl = cell_svg(c)
        reg.add(f"cell_{name}", "ui", svg_, w, h, slice_=sl)
    svg_, w, h, sl = ring_svg("#FFF06A", 240, 300, 44)
    reg.add("cell_selected", "ui", svg_, w, h, slice_=sl)
    for name, c in (("purple", PURPLE), ("blue", BLUE), ("red", RED), ("green", GREEN)):
        svg_, w, h, sl = ribbon_svg(c)
        reg.add(f"ribbon_{name}", "ui", svg_, w, h, slice_=sl)
    svg_, w, h, sl = progress_frame_svg()
    reg.add("progress_frame", "ui", svg_, w, h, slice_=sl)
    for name, c in (("green", GREEN), ("yellow", YELLOW), ("blue", SKY)):
        svg_, w, h, sl = progress_fill_svg(c)
        reg.add(f"progress_fill_{name}", "ui", svg_, w, h, slice_=sl)
    for on in (True, False):
        svg_, w, h = toggle_svg(on)
        reg.add("toggle_on" if on else "toggle_off", "ui", svg_, w, h)
    reg.add("star_filled", "ui", star_svg(True), 128, 128)
    reg.add("star_empty", "ui", star_svg(False), 128, 128)
    for kind in ("win", "lose", "empty"):
        reg.add(f"badge_{kind}", "ui", badge_svg(kind), 96, 96)
    for kind in ("normal", "rare", "legend", "selected"):
        reg.add(f"avatar_frame_{kind}", "avatars", avatar_frame_svg(kind), 256, 256)
    reg.add("logo_courtside", "ui", logo_svg(), 960, 420)
    reg.add("app_icon", "ui", app_icon_svg(), 256, 256)
    reg.add("emo_angry", "effects", emo_angry_svg(), 160, 160, points={"pivot": (80, 154)})
    reg.add("bg_menu", "backgrounds", bg_svg("#6FC3FF", "#3A6FE0", True), 1080, 1920)
    reg.add("bg_loading", "backgrounds", bg_svg("#8A5CF6", "#3A2A8C", False), 1080, 1920)
    reg.add("ui_white", "ui", doc(8, 8, rect(0, 0, 8, 8, fill=WHITE)), 8, 8)
    reg.add("shadow", "effects", doc(128, 48, ellipse(64, 24, 60, 20, fill=INK, opacity=0.3)), 128, 48)
    defs = ('<radialGradient id="gl"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    reg.add("glow", "effects", doc(256, 256, circle(128, 128, 128, fill="url(#gl)"), defs=defs), 256, 256)
