"""Court backgrounds, 1080x1920 portrait, one per court theme.

The court is drawn in mild perspective: the far baseline (where the cat stands) is narrower than
the near one. The net sits at the vertical centre of the canvas.
"""
import random
from svg import *

W, H = 1080, 1920
Y_FAR, Y_NEAR = 470, 1830
W_FAR, W_NEAR = 600, 1010
# projective depth mapping: t = 0 at the far baseline, 1 at the near one
D_FAR = W_NEAR / W_FAR
C = (Y_NEAR - Y_FAR) / (1 - 1 / D_FAR)
Y_H = Y_NEAR - C


def y_at(t):
    return Y_H + C / (D_FAR - t * (D_FAR - 1))


def half_width(y, k=1.0):
    return k * W_NEAR / 2 * (y - Y_H) / (Y_NEAR - Y_H)


def pt(u, t):
    """u in [-1, 1] across the doubles court, t in [0, 1] along it."""
    y = y_at(t)
    return (W / 2 + u * half_width(y), y)


def quad(u0, u1, t0, t1):
    return [pt(u0, t0), pt(u1, t0), pt(u1, t1), pt(u0, t1)]


# court proportions (doubles width 10.97, singles 8.23, length 23.77, service line 6.40 from the net)
SINGLES = 8.23 / 10.97
SERVICE = 0.5 - 6.40 / 23.77

THEMES = {
    "hard": dict(surround="#2FA57A", surface="#3D7DDB", outer="#2E9A70", line=WHITE,
                 wall="#1F6E8C", sky="#9ED8F5", crowd=True, stripes=None),
    "clay": dict(surround="#D9693A", surface="#E8804A", outer="#CF5E32", line=WHITE,
                 wall="#2D6A4F", sky="#B8E1F2", crowd=True, stripes=None),
    "grass": dict(surround="#4DA94A", surface="#63BF55", outer="#439B41", line=WHITE,
                  wall="#2F5D3A", sky="#BDE6F6", crowd=True, stripes="#58B24C"),
    "night": dict(surround="#2A2350", surface="#5B3FB5", outer="#352B66", line="#F4F1FF",
                  wall="#15112B", sky="#0D0B1F", crowd=True, stripes=None, night=True),
    "sand": dict(surround="#EBC77F", surface="#F2D594", outer="#E4BB6C", line="#1F7FB8",
                 wall="#4FB3E0", sky="#A9E3FA", crowd=False, stripes=None, beach=True),
    "ice": dict(surround="#CFE8F5", surface="#6FB7E6", outer="#A6D3EE", line=WHITE,
                wall="#5C8FB8", sky="#E4F3FB", crowd=True, stripes=None, snow=True),
}


def backdrop(th, rnd):
    out = [rect(0, 0, W, H, fill=th["surround"])]
    top = Y_FAR - 90
    out.append(rect(0, 0, W, top, fill=th["sky"]))
    if th.get("night"):
        for _ in range(60):
            out.append(circle(rnd.uniform(0, W), rnd.uniform(0, top - 140), rnd.uniform(1.5, 4),
                              fill=WHITE, opacity=round(rnd.uniform(0.4, 1), 2)))
        out.append(circle(880, 90, 46, fill="#FFF3C4") + circle(902, 76, 40, fill=th["sky"]))
    elif th.get("beach"):
        out.append(rect(0, top - 150, W, 150, fill="#2E9AD6"))
        for i in range(7):
            x = i * 170 - 40
            out.append(path(f"M{x},{top - 150} q40,-22 85,0 t85,0", stroke=WHITE, sw=6, opacity=0.7))
        out.append(circle(170, 110, 60, fill=YELLOW))
    else:
        for cx, cy, k in ((180, 110, 1.0), (760, 70, 0.8), (980, 160, 0.6)):
            out.append(cloud(cx, cy, k))
    if th["crowd"]:
        stand_top = top - 210
        out.append(rect(0, stand_top, W, 210, fill=shade(th["wall"], -0.25)))
        cols = ["#FF8FB1", "#FFD23F", "#8ED1FC", "#FF9F45", "#B59CF7", "#7DDBA3", "#F5F5F5"]
        for row in range(4):
            y = stand_top + 30 + row * 46
            x = 18 + (row % 2) * 26
            while x < W:
                c = rnd.choice(cols)
                if th.get("night"):
                    c = shade(c, -0.45)
                out.append(circle(x, y, 17, fill=c))
                out.append(ellipse(x, y + 30, 24, 16, fill=c))
                x += 52 + rnd.randint(-4, 4)
        if th.get("snow"):
            for _ in range(40):
                out.append(circle(rnd.uniform(0, W), rnd.uniform(0, top), rnd.uniform(3, 6), fill=WHITE, opacity=0.9))
    # the back wall with a sponsor-free band
    out.append(rect(0, top, W, 64, fill=th["wall"]))
    out.append(rect(0, top + 64, W, 8, fill=shade(th["wall"], -0.3)))
    if th.get("night"):
        for x in (120, 960):
            out.append(rect(x - 8, top - 330, 16, 330, fill="#3B3560"))
            out.append(rect(x - 50, top - 370, 100, 54, r=10, fill="#FFF6C8", stroke="#3B3560", sw=6))
            out.append(poly([(x - 46, top - 316), (x + 46, top - 316), (x + 260, H), (x - 260, H)],
                            fill="#FFF6C8", opacity=0.07))
    return "".join(out)


def cloud(cx, cy, k):
    return group(circle(0, 0, 44, fill=WHITE) + circle(50, 10, 36, fill=WHITE) +
                 circle(-48, 14, 32, fill=WHITE) + rect(-80, 10, 166, 36, r=18, fill=WHITE),
                 transform=f"translate({cx} {cy}) scale({k})")


def court(th):
    out = []
    margin_u, margin_t = 1.22, 0.07
    # run-off area around the lines, then the playing surface
    out.append(poly([pt(-margin_u, -margin_t), pt(margin_u, -margin_t),
                     pt(margin_u * 1.0, 1.0 + margin_t * 0.3), pt(-margin_u, 1.0 + margin_t * 0.3)],
                    fill=th["outer"]))
    out.append(poly(quad(-1, 1, 0, 1), fill=th["surface"]))
    if th["stripes"]:
        n = 12
        for i in range(0, n, 2):
            out.append(poly(quad(-margin_u, margin_u, i / n, (i + 1) / n), fill=th["stripes"]))
    lc, lw_far, lw_near = th["line"], 6, 12
    lines = []

    def seg(a, b, t):
        lw = lw_far + (lw_near - lw_far) * t
        lines.append(line(a[0], a[1], b[0], b[1], stroke=lc, sw=f"{lw:.0f}"))

    for u in (-1, -SINGLES, SINGLES, 1):
        seg(pt(u, 0), pt(u, 0.5), 0.25)
        seg(pt(u, 0.5), pt(u, 1), 0.75)
    for t in (0, 1):
        seg(pt(-1, t), pt(1, t), t)
    for t in (SERVICE, 1 - SERVICE):
        seg(pt(-SINGLES, t), pt(SINGLES, t), t)
    seg(pt(0, SERVICE), pt(0, 1 - SERVICE), 0.5)
    seg(pt(0, 0), pt(0, 0.02), 0)
    seg(pt(0, 0.985), pt(0, 1), 1)
    out.extend(lines)
    return "".join(out)


def net(th):
    y = y_at(0.5)
    hw = half_width(y) * 1.12
    top = y - 70
    x0, x1 = W / 2 - hw, W / 2 + hw
    out = [poly([(x0, y + 6), (x1, y + 6), (x1 + 10, y + 22), (x0 - 10, y + 22)], fill=INK, opacity=0.18)]
    mesh = ""
    x = x0
    while x <= x1:
        mesh += line(x, top, x, y, stroke=INK, sw=2, opacity=0.55)
        x += 16
    yy = top
    while yy <= y:
        mesh += line(x0, yy, x1, yy, stroke=INK, sw=2, opacity=0.55)
        yy += 14
    out.append(rect(x0, top, x1 - x0, y - top, fill=INK, opacity=0.12))
    out.append(mesh)
    out.append(rect(x0 - 4, top - 6, x1 - x0 + 8, 16, r=6, fill=WHITE, stroke=INK, sw=4))
    out.append(rect(W / 2 - 5, top, 10, y - top, fill=WHITE, opacity=0.9))
    for x in (x0, x1):
        out.append(rect(x - 9, top - 18, 18, y - top + 26, r=6, fill=shade(th["wall"], 0.2), stroke=INK, sw=4))
    return "".join(out)


def court_svg(name):
    th = THEMES[name]
    rnd = random.Random(name)
    body = backdrop(th, rnd) + court(th) + net(th)
    return doc(W, H, body)


def register(reg):
    net_y = round(y_at(0.5))
    for name in THEMES:
        reg.add(f"court_{name}", "courts", court_svg(name), W, H,
                points={"far": (W // 2, Y_FAR), "net": (W // 2, net_y), "near": (W // 2, Y_NEAR)})
