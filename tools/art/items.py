"""Balls (with spin frames and a miss burst each) and the player's rackets."""
import math
import random
from svg import *

BALL = 128
BR = 56          # ball radius
FRAMES = 3


def seam(colour, sw=7):
    # the two curves of a tennis ball seam, centred on the ball
    return (path("M20,30 Q64,64 20,98", stroke=colour, sw=sw) +
            path("M108,30 Q64,64 108,98", stroke=colour, sw=sw))


def flames():
    return (path("M30,96 Q24,60 46,40 Q44,62 58,66 Q56,38 76,22 Q78,52 94,58 Q100,44 98,34 "
                 "Q118,62 100,98 Z", fill=YELLOW) +
            path("M50,100 Q46,78 60,66 Q62,80 72,82 Q72,66 84,58 Q96,80 84,102 Z", fill="#FFF3B0"))


def facets():
    pts = [(64, 8), (112, 40), (104, 96), (64, 120), (22, 96), (14, 40)]
    g = ""
    for i, p in enumerate(pts):
        q = pts[(i + 1) % len(pts)]
        g += poly([(64, 64), p, q], fill=WHITE if i % 2 else "#D8F3FF", opacity=0.55)
        g += line(64, 64, p[0], p[1], stroke=WHITE, sw=3)
    return g


def leaf():
    return (path("M26,98 Q18,34 98,24 Q108,92 26,98 Z", fill="#3E9A34") +
            path("M30,94 Q62,62 92,30", stroke="#C9F29B", sw=5) +
            path("M52,74 L44,52 M66,60 L60,40 M62,70 L84,66 M46,84 L70,84", stroke="#C9F29B", sw=4))


def stars():
    g = ""
    for cx, cy, r in ((44, 44, 20), (86, 78, 16), (40, 92, 10), (92, 34, 9)):
        g += poly(star_points(cx, cy, r, r * 0.45), fill=YELLOW)
    return g


def candy():
    g = ""
    for i in range(6):
        a = i * 60
        g += group(path("M64,64 Q84,10 64,0 L84,0 Q108,24 64,64 Z", fill=PINK),
                   transform=f"rotate({a} 64 64)")
    return g


def craters():
    return (circle(44, 42, 14, fill="#A9ADBB") + circle(86, 56, 10, fill="#A9ADBB") +
            circle(58, 90, 18, fill="#A9ADBB") + circle(96, 92, 7, fill="#A9ADBB") +
            circle(40, 42, 9, fill="#B9BDC9"))


def gold():
    return seam("#FFF1B8", 8) + poly(star_points(88, 40, 12, 4, n=4), fill=WHITE)


def beach():
    cols = [RED, WHITE, BLUE, WHITE, YELLOW, WHITE]
    g = ""
    for i, c in enumerate(cols):
        a0, a1 = math.radians(i * 60), math.radians(i * 60 + 60)
        g += path(f"M64,64 L{64 + 90 * math.cos(a0):.1f},{64 + 90 * math.sin(a0):.1f} "
                  f"L{64 + 90 * math.cos(a1):.1f},{64 + 90 * math.sin(a1):.1f} Z", fill=c)
    return g + circle(64, 64, 12, fill=WHITE, stroke=INK, sw=3)


def melon():
    g = ""
    for x in (20, 46, 72, 98):
        g += path(f"M{x},0 Q{x - 10},32 {x + 4},64 Q{x - 10},96 {x},128", stroke="#1E6B2F", sw=10)
    return g


def football():
    g = poly([(64 + 18 * math.cos(math.radians(a)), 64 + 18 * math.sin(math.radians(a)))
              for a in range(-90, 270, 72)], fill=INK)
    for a in range(-90, 270, 72):
        x, y = 64 + 54 * math.cos(math.radians(a)), 64 + 54 * math.sin(math.radians(a))
        g += circle(x, y, 14, fill=INK)
        g += line(64 + 18 * math.cos(math.radians(a)), 64 + 18 * math.sin(math.radians(a)), x, y, sw=4)
    return g


def eyeball():
    # a cheeky ball with a face: the pet-shop favourite
    return (ellipse(48, 56, 9, 12, fill=INK) + ellipse(80, 56, 9, 12, fill=INK) +
            circle(51, 52, 3, fill=WHITE) + circle(83, 52, 3, fill=WHITE) +
            path("M48,80 Q64,96 80,80", stroke=INK, sw=5) +
            ellipse(36, 76, 8, 5, fill=PINK, opacity=0.7) + ellipse(92, 76, 8, 5, fill=PINK, opacity=0.7))


# id -> (base colour, pattern drawer, burst colours, display name)
BALLS = {
    "classic": ("#D7F04A", lambda: seam(WHITE), ("#D7F04A", "#F5FFB8"), "Classic"),
    "fire": ("#FF6B2C", flames, ("#FF6B2C", YELLOW), "Fireball"),
    "ice": ("#8FD8FF", facets, ("#8FD8FF", WHITE), "Ice"),
    "leaf": ("#79CF55", leaf, ("#3E9A34", "#C9F29B"), "Leaf"),
    "star": ("#6E4BD8", stars, ("#6E4BD8", YELLOW), "Star"),
    "candy": ("#FFFFFF", candy, (PINK, WHITE), "Candy"),
    "moon": ("#CDD1DC", craters, ("#A9ADBB", "#F0F2F7"), "Moon"),
    "gold": ("#FFC83D", gold, ("#FFC83D", "#FFF1B8"), "Gold"),
    "beach": ("#FFFFFF", beach, (BLUE, RED), "Beach"),
    "melon": ("#5CC45A", melon, ("#EF476F", "#5CC45A"), "Melon"),
    "soccer": ("#FFFFFF", football, (WHITE, INK), "Soccer"),
    "smile": ("#FFD23F", eyeball, (YELLOW, "#FFF3B0"), "Smiley"),
}


def ball_svg(bid, frame):
    base, pattern, _, _ = BALLS[bid]
    cid = f"b_{bid}_{frame}"
    defs = clip_path(cid, circle(64, 64, BR, fill=WHITE))
    angle = frame * 360 / FRAMES
    inner = rect(0, 0, BALL, BALL, fill=base) + group(pattern(), transform=f"rotate({angle:.0f} 64 64)")
    # fixed light from the top left: the pattern turns under it, so the frames read as spin
    light = (path("M30,50 A38,38 0 0 1 64,22", stroke=WHITE, sw=9, opacity=0.75) +
             path("M64,120 A56,56 0 0 0 120,64 L128,128 Z", fill=INK, opacity=0) +
             circle(64, 64, BR, fill=INK, opacity=0.0))
    shadow = path(f"M{64 + BR},{64} A{BR},{BR} 0 0 1 64,{64 + BR} A{BR * 0.8:.0f},{BR * 0.8:.0f} 0 0 0 {64 + BR},64 Z",
                  fill=INK, opacity=0.18)
    body = (group(inner, clip=cid) + group(shadow, clip=cid) + light +
            circle(64, 64, BR, stroke=INK, sw=5))
    return doc(BALL, BALL, body, defs=defs)


def burst_svg(main, light, seed):
    rnd = random.Random(seed)
    c = 128
    outer = []
    for i in range(24):
        a = math.radians(i * 15)
        r = (100 if i % 2 == 0 else 58) + rnd.uniform(-8, 4)
        outer.append((c + r * math.cos(a), c + r * math.sin(a)))
    inner = [(c + (x - c) * 0.55, c + (y - c) * 0.55) for x, y in outer]
    body = poly(outer, fill=main, stroke=INK, sw=6) + poly(inner, fill=light)
    for i in range(6):
        a = math.radians(30 + i * 60 + rnd.uniform(-10, 10))
        r = rnd.uniform(108, 112)
        body += circle(c + r * math.cos(a), c + r * math.sin(a), rnd.uniform(6, 9), fill=main,
                       stroke=INK, sw=3)
    body += circle(c, c, 22, fill=WHITE, opacity=0.85)
    return doc(256, 256, body)


# --- rackets --------------------------------------------------------------------------------
RW, RH = 220, 380
HEAD = (110, 128, 92, 112)

RACKETS = {
    "wood": dict(frame="#C98A4B", edge=BROWN_DARK, strings=CREAM, grip="#8C5A33", deco="grain",
                 name="Wooden"),
    "blue": dict(frame=BLUE, edge=BLUE_DARK, strings=WHITE, grip=INK, deco=None, name="Blue Ace"),
    "red": dict(frame=RED, edge=RED_DARK, strings=WHITE, grip=WHITE, deco=None, name="Red Dash"),
    "neon": dict(frame="#B6F23A", edge="#6FA80E", strings="#FF5CC8", grip="#2B2D42", deco="glow",
                 name="Neon"),
    "pro": dict(frame="#2B2F3F", edge=INK, strings=WHITE, grip=YELLOW, deco="stripes", name="Pro"),
    "candy": dict(frame=WHITE, edge=PINK_DARK, strings="#FFD1E3", grip=PINK, deco="candy",
                  name="Candy Cane"),
    "gold": dict(frame="#FFC83D", edge=YELLOW_DARK, strings="#FFF6D6", grip="#8C5A33",
                 deco="sparkle", name="Golden"),
    "galaxy": dict(frame="#3B1F7A", edge="#1C0F3D", strings="#7FE7FF", grip="#7FE7FF",
                   deco="galaxy", name="Galaxy"),
    "leaf": dict(frame=GREEN, edge=GREEN_DARK, strings="#E9FFD9", grip=BROWN, deco=None,
                 name="Green Leaf"),
    "ice": dict(frame="#8FD8FF", edge="#3C9BD1", strings=WHITE, grip="#3C9BD1", deco="sparkle",
                name="Ice Crystal"),
}


def racket_svg(rid):
    R = RACKETS[rid]
    cx, cy, rx, ry = HEAD
    cid = f"r_{rid}"
    defs = clip_path(cid, ellipse(cx, cy, rx - 8, ry - 8, fill=WHITE))
    body = ""
    # handle with grip wrap and butt cap
    body += rect(cx - 17, 262, 34, 110, r=12, fill=R["grip"], stroke=INK, sw=6)
    wrap = "#FFFFFF" if R["grip"] in (INK, "#2B2D42", "#8C5A33", BROWN) else INK
    for y in range(276, 360, 16):
        body += line(cx - 15, y, cx + 15, y + 9, stroke=wrap, sw=4, opacity=0.45)
    body += rect(cx - 21, 354, 42, 20, r=8, fill=R["edge"], stroke=INK, sw=5)
    # throat
    throat = f"M{cx - 46},{cy + 92} L{cx - 12},{266} M{cx + 46},{cy + 92} L{cx + 12},{266}"
    body += path(throat, stroke=INK, sw=24) + path(throat, stroke=R["frame"], sw=13)
    # string bed
    g = ellipse(cx, cy, rx, ry, fill=WHITE, opacity=0.18)
    for x in range(cx - rx, cx + rx + 1, 15):
        g += line(x, cy - ry, x, cy + ry, stroke=R["strings"], sw=3.5)
    for y in range(cy - ry, cy + ry + 1, 15):
        g += line(cx - rx, y, cx + rx, y, stroke=R["strings"], sw=3.5)
    body += group(g, clip=cid)
    # frame: dark outline, colour, then decoration
    body += ellipse(cx, cy, rx, ry, stroke=INK, sw=26) + ellipse(cx, cy, rx, ry, stroke=R["frame"], sw=15)
    deco = R["deco"]
    if deco == "grain":
        body += ellipse(cx, cy, rx - 3, ry - 3, stroke=R["edge"], sw=2).replace(
            "/>", ' stroke-dasharray="28 18"/>')
        body += ellipse(cx, cy, rx + 3, ry + 3, stroke=R["edge"], sw=2).replace(
            "/>", ' stroke-dasharray="14 26"/>')
    elif deco == "glow":
        body += ellipse(cx, cy, rx + 12, ry + 12, stroke="#B6F23A", sw=5, opacity=0.4)
    elif deco == "stripes":
        body += ellipse(cx, cy, rx, ry, stroke=YELLOW, sw=15).replace(
            "/>", ' stroke-dasharray="30 112" stroke-dashoffset="10"/>')
    elif deco == "candy":
        body += ellipse(cx, cy, rx, ry, stroke=RED, sw=15).replace("/>", ' stroke-dasharray="16 16"/>')
    elif deco == "sparkle":
        for sx, sy, r in ((cx - 60, cy - 84, 14), (cx + 70, cy - 50, 10), (cx + 50, cy + 90, 12)):
            body += poly(star_points(sx, sy, r, r * 0.3, n=4, rot=0), fill=WHITE, stroke=INK, sw=2)
    elif deco == "galaxy":
        rnd = random.Random(rid)
        for _ in range(14):
            a = rnd.uniform(0, 2 * math.pi)
            body += circle(cx + rx * math.cos(a), cy + ry * math.sin(a), rnd.uniform(1.5, 3.5), fill=WHITE)
    # highlight on the frame
    body += path(f"M{cx - rx + 12},{cy - 30} A{rx - 12},{ry - 12} 0 0 1 {cx - 20},{cy - ry + 12}",
                 stroke=WHITE, sw=4, opacity=0.6)
    return doc(RW, RH, body, defs=defs)


def register(reg):
    for bid, (_, _, (main, light), _) in BALLS.items():
        for fr in range(FRAMES):
            reg.add(f"ball_{bid}_{fr}", "balls", ball_svg(bid, fr), BALL, BALL, points={"pivot": (64, 64)})
        reg.alias(f"ball_{bid}", f"ball_{bid}_0")
        reg.add(f"burst_{bid}", "effects", burst_svg(main, light, bid), 256, 256, points={"pivot": (128, 128)})
    reg.add("burst_white", "effects", burst_svg(WHITE, "#E9ECF2", "white"), 256, 256, points={"pivot": (128, 128)})
    for rid in RACKETS:
        reg.add(f"racket_{rid}", "rackets", racket_svg(rid), RW, RH,
                points={"pivot": (110, 372), "head": (HEAD[0], HEAD[1])})
