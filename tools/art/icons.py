"""Icons, 128x128: white glyphs with a dark outline so they read on any button and tint cleanly.

Each glyph is a function of (colour, extra): it is drawn once in ink with `extra` added to every
stroke (the outline), then again in white with no extra, so overlapping parts share one outline.
"""
import math
from svg import *

S = 128
OUT = 12  # outline: 6 px each side


def sticker(glyph):
    return glyph(INK, OUT) + glyph(WHITE, 0)


def shape(fn, c, e, *a, **kw):
    if e:
        kw.update(stroke=c, sw=e)
    return fn(*a, fill=c, **kw)


def stroke_line(d, c, e, w):
    return path(d, stroke=c, sw=w + e)


def g_play(c, e):
    return shape(poly, c, e, [(46, 28), (104, 64), (46, 100)])


def g_pause(c, e):
    return shape(rect, c, e, 30, 22, 24, 84, r=8) + shape(rect, c, e, 74, 22, 24, 84, r=8)


def g_close(c, e):
    return (group(shape(rect, c, e, 54, 16, 20, 96, r=10), transform="rotate(45 64 64)") +
            group(shape(rect, c, e, 54, 16, 20, 96, r=10), transform="rotate(-45 64 64)"))


def g_settings(c, e):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 6)
        r = 54 if (i % 4) in (0, 1) else 40
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    hole = circle(64, 64, 15, fill=INK) if not e else ""
    return shape(poly, c, e, pts) + hole


def g_shop(c, e):
    # a shopping cart: handle, basket, two wheels
    body = stroke_line("M10,26 L26,26 L36,40", c, e, 10)
    body += shape(poly, c, e, [(30, 40), (116, 40), (104, 84), (42, 84)])
    body += shape(circle, c, e, 48, 104, 11) + shape(circle, c, e, 96, 104, 11)
    if not e:
        body += line(58, 52, 60, 72, stroke=INK, sw=5) + line(78, 52, 78, 72, stroke=INK, sw=5)
        body += line(98, 52, 94, 72, stroke=INK, sw=5)
    return body


def g_leaderboard(c, e):
    body = (shape(rect, c, e, 14, 62, 32, 46, r=6) + shape(rect, c, e, 48, 38, 32, 70, r=6) +
            shape(rect, c, e, 82, 76, 32, 32, r=6))
    body += shape(poly, c, e, star_points(64, 18, 14, 6))
    if not e:
        body += text(64, 82, "1", 26, fill=INK)
    return body


def speaker(c, e):
    return shape(poly, c, e, [(18, 50), (40, 50), (66, 26), (66, 102), (40, 78), (18, 78)])


def g_sound_on(c, e):
    return (speaker(c, e) + stroke_line("M82,48 Q92,64 82,80", c, e, 9) +
            stroke_line("M96,34 Q116,64 96,94", c, e, 9))


def g_sound_off(c, e):
    return speaker(c, e) + stroke_line("M82,48 L110,80 M110,48 L82,80", c, e, 10)


def phone(c, e):
    body = shape(rect, c, e, 42, 18, 44, 92, r=10)
    if not e:
        body += rect(50, 30, 28, 60, r=4, fill=INK, opacity=0.25) + circle(64, 100, 4, fill=INK)
    return body


def g_haptics_on(c, e):
    return (phone(c, e) + stroke_line("M28,40 L18,52 L28,64 L18,76 L28,88", c, e, 7) +
            stroke_line("M100,40 L110,52 L100,64 L110,76 L100,88", c, e, 7))


def g_haptics_off(c, e):
    return phone(c, e) + stroke_line("M22,22 L106,106", c, e, 10)


def g_motion(c, e):
    # a ball flying, streaks behind it
    return (shape(circle, c, e, 82, 64, 30) + stroke_line("M16,42 L46,42", c, e, 10) +
            stroke_line("M10,64 L40,64", c, e, 10) + stroke_line("M16,86 L46,86", c, e, 10))


def g_lock(c, e):
    body = stroke_line("M42,60 L42,44 Q42,20 64,20 Q86,20 86,44 L86,60", c, e, 12)
    body += shape(rect, c, e, 26, 54, 76, 58, r=12)
    if not e:
        body += circle(64, 78, 8, fill=INK) + rect(60, 80, 8, 18, r=3, fill=INK)
    return body


def g_home(c, e):
    body = shape(poly, c, e, [(64, 16), (114, 60), (100, 60), (100, 110), (28, 110), (28, 60), (14, 60)])
    if not e:
        body += rect(54, 76, 20, 34, r=4, fill=INK)
    return body


def g_video(c, e):
    body = shape(rect, c, e, 12, 36, 76, 56, r=14) + shape(poly, c, e, [(90, 64), (116, 42), (116, 86)])
    if not e:
        body += poly([(40, 50), (62, 64), (40, 78)], fill=INK)
    return body


def g_check(c, e):
    return stroke_line("M24,66 L52,94 L104,36", c, e, 18)


def g_prev(c, e):
    return stroke_line("M80,22 L40,64 L80,106", c, e, 18)


def g_next(c, e):
    return stroke_line("M48,22 L88,64 L48,106", c, e, 18)


def g_replay(c, e):
    return (stroke_line("M96,72 A34,34 0 1 1 84,38", c, e, 14) +
            shape(poly, c, e, [(72, 18), (106, 30), (82, 56)]))


def g_wifi_off(c, e):
    return (stroke_line("M16,50 Q64,10 112,50", c, e, 10) + stroke_line("M32,68 Q64,40 96,68", c, e, 10) +
            stroke_line("M48,86 Q64,72 80,86", c, e, 10) + shape(circle, c, e, 64, 104, 8) +
            stroke_line("M24,18 L104,110", c, e, 10))


def g_ball(c, e):
    body = shape(circle, c, e, 64, 64, 46)
    if not e:
        body += path("M30,34 Q56,64 30,94", stroke=INK, sw=6) + path("M98,34 Q72,64 98,94", stroke=INK, sw=6)
    return body


def g_racket(c, e):
    body = group(stroke_line("M64,70 L64,118", c, e, 14) + shape(ellipse, c, e, 64, 44, 32, 38),
                 transform="rotate(35 64 64)")
    if not e:
        g = ""
        for x in range(40, 90, 12):
            g += line(x, 12, x, 78, stroke=INK, sw=3, opacity=0.5)
        for y in range(14, 80, 12):
            g += line(30, y, 98, y, stroke=INK, sw=3, opacity=0.5)
        body += group(group(g, clip="rk"), transform="rotate(35 64 64)")
    return body


def g_tap(c, e):
    return (shape(circle, c, e, 64, 64, 18) + stroke_line("M64,22 A42,42 0 1 1 63.9,22", c, e, 7))


def g_plus(c, e):
    return stroke_line("M64,24 L64,104 M24,64 L104,64", c, e, 18)


def g_info(c, e):
    body = shape(circle, c, e, 64, 64, 50)
    if not e:
        body += text(64, 88, "i", 66, fill=INK, family="DejaVu Serif")
    return body


GLYPHS = {
    "play": g_play, "close": g_close, "settings": g_settings, "shop": g_shop,
    "leaderboard": g_leaderboard, "sound_on": g_sound_on, "sound_off": g_sound_off,
    "haptics_on": g_haptics_on, "haptics_off": g_haptics_off, "motion": g_motion, "lock": g_lock, "home": g_home,
    "video": g_video, "check": g_check, "prev": g_prev, "next": g_next, "replay": g_replay,
    "wifi_off": g_wifi_off, "ball": g_ball, "racket": g_racket, "tap": g_tap, "plus": g_plus,
    "info": g_info, "pause": g_pause,
}


def reward_svg():
    body = rect(22, 58, 84, 56, r=8, fill=RED, stroke=INK, sw=6)
    body += rect(14, 40, 100, 24, r=8, fill=RED, stroke=INK, sw=6)
    body += rect(56, 40, 16, 74, fill=YELLOW, stroke=INK, sw=4)
    body += path("M64,40 Q40,4 30,26 Q26,40 64,40 Z", fill=YELLOW, stroke=INK, sw=5)
    body += path("M64,40 Q88,4 98,26 Q102,40 64,40 Z", fill=YELLOW, stroke=INK, sw=5)
    body += rect(28, 66, 20, 8, r=4, fill=WHITE, opacity=0.5)
    return doc(S, S, body)


def trophy_svg():
    body = path("M30,30 Q8,30 14,52 Q20,70 40,70", stroke=INK, sw=14) + \
        path("M98,30 Q120,30 114,52 Q108,70 88,70", stroke=INK, sw=14)
    body += path("M30,30 Q8,30 14,52 Q20,70 40,70", stroke=YELLOW, sw=6) + \
        path("M98,30 Q120,30 114,52 Q108,70 88,70", stroke=YELLOW, sw=6)
    body += path("M30,18 L98,18 L94,50 Q90,84 64,86 Q38,84 34,50 Z", fill=YELLOW, stroke=INK, sw=6)
    body += rect(56, 84, 16, 16, fill=YELLOW_DARK, stroke=INK, sw=5)
    body += rect(36, 98, 56, 18, r=6, fill=BROWN, stroke=INK, sw=6)
    body += path("M44,28 L44,50", stroke=WHITE, sw=7, opacity=0.6)
    body += poly(star_points(68, 46, 12, 5), fill=WHITE, opacity=0.85)
    return doc(S, S, body)


def register(reg):
    for name, g in GLYPHS.items():
        defs = ""
        if name == "racket":
            defs = clip_path("rk", ellipse(64, 44, 28, 34, fill=WHITE))
        reg.add(f"icon_{name}", "icons", doc(S, S, sticker(g), defs=defs), S, S)
    reg.add("icon_reward", "icons", reward_svg(), S, S)
    reg.add("icon_trophy", "icons", trophy_svg(), S, S)
