"""The opponent cats: five coat looks, each in five poses, plus head avatars and the cat's racket.

A cat faces the player. Its right paw (on the viewer's left) holds the racket, which is a separate
sprite (cat_racket) so the game can swing it; every pose records where that paw is.
"""
import math
from svg import *

W, H = 400, 440
SW = 6                      # outline width
SHOULDER = (118, 268)       # racket arm pivot
ARM_LEN = 100

LOOKS = {
    "ginger": dict(base="#FF9F45", belly=CREAM, muzzle=CREAM, paw=CREAM, stripe="#D46A12",
                   eye=None, band=BLUE, pattern="tabby", name="Ginger"),
    "tuxedo": dict(base="#34384B", belly=WHITE, muzzle=WHITE, paw=WHITE, stripe=None,
                   eye="#A6E05A", band=RED, pattern="tuxedo", name="Tuxedo"),
    "grey": dict(base="#9AA3B5", belly="#DDE2EB", muzzle="#DDE2EB", paw="#DDE2EB", stripe="#7D879A",
                 eye="#FFC44D", band=GREEN, pattern="tabby", name="Smokey"),
    "calico": dict(base="#FFF8EE", belly=WHITE, muzzle=WHITE, paw=WHITE, stripe=None,
                   eye=None, band=PURPLE, pattern="calico", name="Calico"),
    "black": dict(base="#2C2F3D", belly="#3B3F52", muzzle="#3B3F52", paw="#2C2F3D", stripe=None,
                  eye="#FFD23F", band=ORANGE, pattern="plain", name="Shadow"),
    "white": dict(base="#FBFBFD", belly=WHITE, muzzle=WHITE, paw=WHITE, stripe=None,
                  eye=("#5BB8FF", "#FFC44D"), band=TEAL, pattern="plain", name="Snowy"),
    "bengal": dict(base="#E9A94B", belly="#FBE3B8", muzzle="#FBE3B8", paw="#FBE3B8", stripe="#6B3F1D",
                   eye="#9BE564", band=RED, pattern="bengal", name="Tiger"),
    "siamese": dict(base="#F3E3C7", belly="#FBF3E4", muzzle="#FBF3E4", paw="#6B4A3A", stripe=None,
                    eye="#5BB8FF", band=PINK, pattern="siamese", name="Siamese"),
}
CALICO_ORANGE = "#FF9F45"
CALICO_BLACK = "#3A3D4D"
SIAMESE_POINT = "#6B4A3A"

# pose -> (racket arm angle in degrees, positive = away from the body; expression)
POSES = {
    "idle": (22, "calm"),
    "ready": (135, "focus"),
    "swing": (-62, "squint"),
    "swing2": (178, "shout"),
    "follow": (-105, "happy"),
}


def paw_point(angle):
    a = math.radians(angle)
    return (round(SHOULDER[0] - ARM_LEN * math.sin(a)), round(SHOULDER[1] + ARM_LEN * math.cos(a)))


HEAD = (200, 150, 135, 112)
BODY = (200, 322, 92, 96)


def ears(look):
    L = LOOKS[look]
    out = []
    ear_fill = SIAMESE_POINT if look == "siamese" else L["base"]
    for sgn in (-1, 1):
        ox = 200 + sgn * 110
        tip = (200 + sgn * 98, 12)
        inner = (200 + sgn * 28, 62)
        pts = [(ox, 128), tip, inner]
        fill = ear_fill
        if look == "calico":
            fill = CALICO_ORANGE if sgn < 0 else CALICO_BLACK
        out.append(poly(pts, fill=fill, stroke=INK, sw=SW))
        ipts = [(200 + sgn * 100, 108), (200 + sgn * 95, 36), (200 + sgn * 52, 72)]
        out.append(poly(ipts, fill=PINK, opacity=0.9))
    return "".join(out)


def head_pattern(look):
    L = LOOKS[look]
    if L["pattern"] == "tabby":
        s = L["stripe"]
        p = [path("M172,44 Q170,66 178,88", stroke=s, sw=11),
             path("M200,38 L200,90", stroke=s, sw=11),
             path("M228,44 Q230,66 222,88", stroke=s, sw=11)]
        for sgn in (-1, 1):
            x0 = 200 + sgn * 138
            p.append(path(f"M{x0},140 L{x0 - sgn * 42},148", stroke=s, sw=10))
            p.append(path(f"M{x0},168 L{x0 - sgn * 36},170", stroke=s, sw=10))
        return "".join(p)
    if L["pattern"] == "bengal":
        s = L["stripe"]
        p = [path("M176,46 Q172,70 182,90", stroke=s, sw=9), path("M224,46 Q228,70 218,90", stroke=s, sw=9),
             ellipse(200, 60, 7, 14, fill=s)]
        for sgn in (-1, 1):
            for dx, dy, r in ((100, 110, 9), (118, 88, 7), (96, 146, 8), (120, 128, 6)):
                p.append(ellipse(200 + sgn * dx, dy, r + 3, r, fill=s))
        return "".join(p)
    if L["pattern"] == "tuxedo":
        return path("M200,96 L168,150 Q150,200 200,270 Q250,200 232,150 Z", fill=WHITE)
    if L["pattern"] == "calico":
        return (ellipse(92, 86, 84, 70, fill=CALICO_ORANGE) +
                ellipse(318, 100, 70, 62, fill=CALICO_BLACK) +
                ellipse(70, 230, 40, 34, fill=CALICO_BLACK))
    if L["pattern"] == "siamese":
        return ellipse(200, 168, 84, 74, fill=SIAMESE_POINT, opacity=0.9)
    return ""


DARK_FACES = ("black", "tuxedo")
LIGHT_MARK = "#F2F3F7"


def eyes(look, expr):
    L = LOOKS[look]
    mark = LIGHT_MARK if look in DARK_FACES else INK  # closed eyes and brows must show on a dark face
    out = []
    for sgn in (-1, 1):
        cx, cy = 200 + sgn * 52, 140
        if expr == "happy":
            out.append(path(f"M{cx - 20},{cy + 6} Q{cx},{cy - 20} {cx + 20},{cy + 6}", stroke=mark, sw=8))
            continue
        if expr in ("squint", "shout"):
            # > <: eyes pressed shut with effort
            d = (f"M{cx - sgn * 18},{cy - 16} L{cx + sgn * 14},{cy} L{cx - sgn * 18},{cy + 16}")
            out.append(path(d, stroke=mark, sw=8))
            continue
        if L["eye"]:
            iris = L["eye"][0 if sgn < 0 else 1] if isinstance(L["eye"], tuple) else L["eye"]
            out.append(ellipse(cx, cy, 24, 29, fill=iris, stroke=INK, sw=5))
            out.append(ellipse(cx, cy + 2, 9, 20, fill=INK))
        else:
            out.append(ellipse(cx, cy, 22, 28, fill=INK))
        out.append(circle(cx + 8, cy - 10, 8, fill=WHITE))
        out.append(circle(cx - 7, cy + 12, 4, fill=WHITE))
        if expr == "focus":
            # brows down towards the nose: ready to hit
            out.append(path(f"M{cx + sgn * 26},{cy - 48} L{cx - sgn * 18},{cy - 36}", stroke=mark, sw=7))
    return "".join(out)


def face(look, expr):
    L = LOOKS[look]
    out = []
    out.append(ellipse(178, 188, 32, 24, fill=L["muzzle"]))
    out.append(ellipse(222, 188, 32, 24, fill=L["muzzle"]))
    out.append(eyes(look, expr))
    for sgn in (-1, 1):
        out.append(ellipse(200 + sgn * 86, 192, 20, 11, fill=PINK, opacity=0.55))
    out.append(path("M187,170 L213,170 L200,184 Z", fill=PINK, stroke=INK, sw=4))
    if expr == "shout":
        out.append(path("M182,192 Q200,226 218,192 Z", fill=RED_DARK, stroke=INK, sw=4))
    else:
        mouth = LIGHT_MARK if look == "black" else INK
        out.append(path("M200,184 Q200,198 185,198 M200,184 Q200,198 215,198", stroke=mouth, sw=4))
    whisk = "#FFFFFF" if look in ("tuxedo", "black") else INK
    for sgn in (-1, 1):
        x0 = 200 + sgn * 62
        out.append(line(x0, 188, x0 + sgn * 66, 176, stroke=whisk, sw=3, opacity=0.8))
        out.append(line(x0, 198, x0 + sgn * 68, 202, stroke=whisk, sw=3, opacity=0.8))
    return "".join(out)


def head(look, expr, uid):
    cx, cy, rx, ry = HEAD
    L = LOOKS[look]
    cid = f"head_{uid}"
    defs = clip_path(cid, ellipse(cx, cy, rx, ry, fill=WHITE))
    body = (ears(look) +
            ellipse(cx, cy, rx, ry, fill=L["base"]) +
            group(head_pattern(look), clip=cid) +
            ellipse(cx, cy, rx, ry, stroke=INK, sw=SW) +
            face(look, expr))
    return defs, body


def torso(look, uid):
    cx, cy, rx, ry = BODY
    L = LOOKS[look]
    cid = f"body_{uid}"
    defs = clip_path(cid, ellipse(cx, cy, rx, ry, fill=WHITE))
    pat = ellipse(200, 346, 56, 70, fill=L["belly"])
    if L["pattern"] == "tabby":
        s = L["stripe"]
        for y in (268, 300, 334):
            pat += path(f"M104,{y} Q122,{y + 6} 136,{y + 2}", stroke=s, sw=10)
            pat += path(f"M296,{y} Q278,{y + 6} 264,{y + 2}", stroke=s, sw=10)
    elif L["pattern"] == "bengal":
        s = L["stripe"]
        for x, y in ((122, 262), (140, 300), (116, 334), (278, 262), (260, 300), (284, 334), (150, 380), (250, 380)):
            pat += ellipse(x, y, 13, 10, stroke=s, sw=6) + ellipse(x, y, 5, 4, fill=s)
    elif L["pattern"] == "calico":
        pat += ellipse(124, 300, 52, 46, fill=CALICO_BLACK) + ellipse(282, 360, 48, 52, fill=CALICO_ORANGE)
    feet_fill = SIAMESE_POINT if look == "siamese" else L["paw"]
    tail_fill = {"siamese": SIAMESE_POINT, "calico": CALICO_ORANGE}.get(look, L["base"])
    tail_d = "M262,392 Q352,380 352,300 Q352,236 318,214"
    out = [path(tail_d, stroke=INK, sw=42), path(tail_d, stroke=tail_fill, sw=29)]
    if L["pattern"] in ("tabby", "bengal"):
        out.append(path(tail_d, stroke=L["stripe"], sw=29, opacity=1).replace(
            "/>", ' stroke-dasharray="16 22"/>'))
    if look == "tuxedo":
        out.append(circle(318, 214, 14, fill=WHITE))
    out.append(ellipse(cx, cy, rx, ry, fill=L["base"]))
    out.append(group(pat, clip=cid))
    out.append(ellipse(cx, cy, rx, ry, stroke=INK, sw=SW))
    for x in (152, 248):
        out.append(ellipse(x, 414, 44, 22, fill=feet_fill, stroke=INK, sw=SW))
        out.append(line(x - 12, 404, x - 12, 418, sw=3))
        out.append(line(x + 12, 404, x + 12, 418, sw=3))
    # the free arm rests on the belly
    out.append(arm(look, -18, (282, 268), band=False))
    return defs, "".join(out)


def arm(look, angle, pivot, band=True):
    L = LOOKS[look]
    sx, sy = pivot
    fill = L["base"]
    if look == "calico":
        fill = CALICO_ORANGE if pivot[0] < 200 else L["base"]
    paw = SIAMESE_POINT if look == "siamese" else L["paw"]
    g = rect(sx - 22, sy - 12, 44, ARM_LEN + 6, r=22, fill=fill, stroke=INK, sw=SW)
    if band:
        accent = L["band"]
        g += rect(sx - 24, sy + ARM_LEN - 48, 48, 20, r=6, fill=accent, stroke=INK, sw=4)
    g += circle(sx, sy + ARM_LEN, 27, fill=paw, stroke=INK, sw=SW)
    g += line(sx - 9, sy + ARM_LEN + 14, sx - 9, sy + ARM_LEN + 26, sw=3)
    g += line(sx + 9, sy + ARM_LEN + 14, sx + 9, sy + ARM_LEN + 26, sw=3)
    return group(g, transform=f"rotate({angle} {sx} {sy})")


def motion_lines(angle_from, angle_to):
    """A few arcs along the paw's path: the swing reads even in one frame."""
    out = []
    for i, r in enumerate((ARM_LEN + 34, ARM_LEN + 52, ARM_LEN + 70)):
        a0, a1 = math.radians(angle_from), math.radians(angle_to)
        x0, y0 = SHOULDER[0] - r * math.sin(a0), SHOULDER[1] + r * math.cos(a0)
        x1, y1 = SHOULDER[0] - r * math.sin(a1), SHOULDER[1] + r * math.cos(a1)
        sweep = 1 if angle_to < angle_from else 0
        out.append(path(f"M{x0:.0f},{y0:.0f} A{r},{r} 0 0 {sweep} {x1:.0f},{y1:.0f}",
                        stroke=WHITE, sw=8 - i * 2, opacity=0.85))
    return "".join(out)


def cat_svg(look, pose):
    angle, expr = POSES[pose]
    uid = f"{look}_{pose}"
    d1, b1 = torso(look, uid)
    d2, b2 = head(look, expr, uid)
    extra = ""
    if pose == "swing":
        extra = motion_lines(40, angle + 25)
    elif pose == "swing2":
        extra = motion_lines(110, angle - 20)
    elif pose == "follow":
        extra = motion_lines(-30, angle + 20)
    body = (ellipse(200, 428, 130, 12, fill=INK, opacity=0.18) + b1 + b2 + extra +
            arm(look, angle, SHOULDER))
    return doc(W, H, body, defs=d1 + d2)


def avatar_svg(look):
    """Head portrait on a coloured disc, for carousel cells, leaderboard rows and result boards."""
    L = LOOKS[look]
    d, b = head(look, "calm", f"{look}_avatar")
    disc = circle(128, 128, 124, fill=shade(L["band"], 0.55))
    inner = group(b, transform="translate(128 138) scale(0.74) translate(-200 -150)")
    return doc(256, 256, disc + inner, defs=d)


def player_avatar_svg():
    """The player: a friendly person with a sweatband."""
    skin, hair = "#F2C29B", "#5A3A29"
    body = circle(128, 128, 124, fill=shade(BLUE, 0.5))
    body += path("M52,256 Q56,186 128,182 Q200,186 204,256 Z", fill=BLUE, stroke=INK, sw=5)
    body += path("M104,184 L128,214 L152,184", stroke=WHITE, sw=6)
    body += circle(128, 116, 60, fill=skin, stroke=INK, sw=5)
    body += path("M68,112 Q70,50 128,50 Q188,50 190,112 Q168,86 128,86 Q90,86 68,112 Z",
                 fill=hair, stroke=INK, sw=5)
    body += rect(68, 88, 122, 18, r=8, fill=RED, stroke=INK, sw=4)
    for x in (106, 150):
        body += ellipse(x, 124, 8, 11, fill=INK) + circle(x + 3, 120, 3, fill=WHITE)
    body += path("M108,148 Q128,166 148,148", stroke=INK, sw=5)
    body += ellipse(86, 142, 10, 6, fill=PINK, opacity=0.6) + ellipse(170, 142, 10, 6, fill=PINK, opacity=0.6)
    return doc(256, 256, group(body, clip="pl"), defs=clip_path("pl", circle(128, 128, 124, fill=WHITE)))


def cat_racket_svg():
    w, h = 150, 260
    cx, cy, rx, ry = 75, 80, 62, 74
    body = rect(63, 150, 24, 104, r=10, fill=RED, stroke=INK, sw=5)
    for y in (170, 190, 210, 230):
        body += line(64, y, 86, y + 8, stroke=WHITE, sw=4, opacity=0.8)
    body += path(f"M{cx - 30},{cy + 64} L{cx},{cy + 84} L{cx + 30},{cy + 64}", stroke=INK, sw=16)
    body += path(f"M{cx - 30},{cy + 64} L{cx},{cy + 84} L{cx + 30},{cy + 64}", stroke=WHITE, sw=8)
    body += strings(cx, cy, rx - 6, ry - 6, "cr", "#FFE6EE")
    body += ellipse(cx, cy, rx, ry, stroke=INK, sw=18) + ellipse(cx, cy, rx, ry, stroke=WHITE, sw=9)
    body += paw_print(cx, cy + 4, 0.9, RED)
    return doc(w, h, body, defs=clip_path("cr", ellipse(cx, cy, rx - 6, ry - 6, fill=WHITE))), w, h


def strings(cx, cy, rx, ry, cid, colour, step=14, sw=3):
    g = ellipse(cx, cy, rx, ry, fill=WHITE, opacity=0.25)
    x = cx - rx
    while x <= cx + rx:
        g += line(x, cy - ry, x, cy + ry, stroke=colour, sw=sw)
        x += step
    y = cy - ry
    while y <= cy + ry:
        g += line(cx - rx, y, cx + rx, y, stroke=colour, sw=sw)
        y += step
    return group(g, clip=cid)


def paw_print(cx, cy, k, colour):
    g = ellipse(cx, cy + 10 * k, 16 * k, 13 * k, fill=colour)
    for dx, dy in ((-18, -8), (-7, -20), (7, -20), (18, -8)):
        g += ellipse(cx + dx * k, cy + dy * k, 6 * k, 7 * k, fill=colour)
    return g


def register(reg):
    for look in LOOKS:
        for pose in POSES:
            reg.add(f"cat_{look}_{pose}", "cats", cat_svg(look, pose), W, H,
                    points={"pivot": (200, 430), "paw": paw_point(POSES[pose][0])})
        reg.alias(f"cat_{look}", f"cat_{look}_idle")
        reg.add(f"avatar_{look}", "avatars", avatar_svg(look), 256, 256)
    reg.add("avatar_player", "avatars", player_avatar_svg(), 256, 256)
    svg_, w, h = cat_racket_svg()
    reg.add("cat_racket", "cats", svg_, w, h, points={"pivot": (75, 246)})
