#!/usr/bin/env python3
# Draws the ten place backdrops (384x568) and their menu thumbnails (150x65) as SVG files in art/.
# Python 3 standard library only; --sheet DIR also renders a contact sheet (needs rsvg-convert and montage).
"""Usage: tools/places-sheet.py [--sheet DIR]

Each place is drawn once; its thumbnail is the same drawing seen through a 150:65 crop window (plus a
few thumbnail-only props where the backdrop keeps its middle empty for the figure), so the two never
drift apart. Backdrop layout rules: the screen shows x 32..352, y 44..524 of the picture; the figure
covers roughly x 120..264 from y 120 down; floor or horizon lines sit near y 330..380.
"""

import math
import os
import random
import subprocess
import sys

from svgkit import Drawing, joined, num, rasterise, stop_list, svg_open

W, H = 384, 568
THUMB_W, THUMB_H = 150, 65
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "art")


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{num(v)}"')
    return " ".join(out)


def el(tag, **a):
    return f"<{tag} {attrs(a)}/>"


def R(x, y, w, h, fill, **a):
    return el("rect", x=x, y=y, width=w, height=h, fill=fill, **a)


def C(cx, cy, r, fill, **a):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **a)


def E(cx, cy, rx, ry, fill, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **a)


def P(pts, fill, **a):
    return el("polygon", points=" ".join(f"{num(float(x))},{num(float(y))}" for x, y in pts), fill=fill, **a)


def D(d, fill, **a):
    return el("path", d=d, fill=fill, **a)


def L(x1, y1, x2, y2, stroke, w=1, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=w, **a)


def G(items, **a):
    body = joined(items)
    return f"<g {attrs(a)}>{body}</g>" if a else f"<g>{body}</g>"


class Pic(Drawing):
    """Collects the defs and the drawing of one place."""

    def __init__(self, thumb):
        super().__init__()
        self.thumb = thumb

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        u = ' gradientUnits="userSpaceOnUse"' if user else ""
        return self.define("g", lambda i: f'<linearGradient id="{i}"{u} x1="{num(x1)}" y1="{num(y1)}" '
                                          f'x2="{num(x2)}" y2="{num(y2)}">{stop_list(stops)}</linearGradient>')

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False, fx=None, fy=None):
        u = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = f' fx="{num(fx)}" fy="{num(fy)}"' if fx is not None else ""
        return self.define("g", lambda i: f'<radialGradient id="{i}"{u} cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"'
                                          f'{focus}>{stop_list(stops)}</radialGradient>')

    def pattern(self, w, h, items):
        return self.define("p", lambda i: f'<pattern id="{i}" patternUnits="userSpaceOnUse" width="{num(w)}" '
                                          f'height="{num(h)}">{joined(items)}</pattern>')

    def finish(self, haze, haze_opacity=0.12, glow="#fff8ec", glow_opacity=0.22, vignette=0.18):
        """Shared finishing layers: a tint that softens the colours, a light behind the figure, a vignette.
        Thumbnails have no figure in front, so they keep more colour and skip the light."""
        self.add(R(0, 0, W, H, haze, opacity=haze_opacity * (0.5 if self.thumb else 1)))
        if self.thumb:
            glow_opacity = 0
        g = self.rad([(0, glow, glow_opacity), (0.6, glow, glow_opacity * 0.4), (1, glow, 0)],
                     cx=192, cy=250, r=210, user=True)
        self.add(E(192, 250, 210, 260, g))
        v = self.rad([(0.55, "#2a1a22", 0), (1, "#2a1a22", vignette)], cx=192, cy=284, r=330, user=True)
        self.add(R(0, 0, W, H, v))


def svg(pic, w, h, view):
    return f'{svg_open(w, h, [float(v) for v in view])}<defs>{"".join(pic.defs)}</defs>{"".join(pic.body)}</svg>\n'


# ---------------------------------------------------------------- shared props

def cloud(x, y, s, fill="#ffffff", shade="#e6eef5", op=1.0):
    parts = [E(x, y + 6 * s, 34 * s, 10 * s, shade),
             C(x - 18 * s, y, 13 * s, fill), C(x, y - 8 * s, 18 * s, fill), C(x + 20 * s, y - 1 * s, 14 * s, fill),
             E(x, y + 4 * s, 34 * s, 9 * s, fill)]
    return G(parts, opacity=op)


def leafy_tree(x, y, s, dark, mid, light, trunk="#8a6447"):
    return G([R(x - 3 * s, y - 10 * s, 6 * s, 22 * s, trunk),
              C(x, y - 22 * s, 17 * s, dark), C(x - 10 * s, y - 14 * s, 12 * s, dark),
              C(x + 10 * s, y - 14 * s, 12 * s, dark),
              C(x - 4 * s, y - 26 * s, 12 * s, mid), C(x + 6 * s, y - 20 * s, 10 * s, mid),
              C(x - 6 * s, y - 30 * s, 6 * s, light)])


def strawberry(x, y, s=1.0):
    return G([D(f"M{x - 4 * s},{y - 2 * s} Q{x},{y - 5 * s} {x + 4 * s},{y - 2 * s} Q{x + 3 * s},{y + 4 * s} "
                f"{x},{y + 5 * s} Q{x - 3 * s},{y + 4 * s} {x - 4 * s},{y - 2 * s}Z", "#e0505a"),
              E(x, y - 3 * s, 3.2 * s, 1.4 * s, "#6fae5a"),
              C(x - 1.4 * s, y - 0.5 * s, 0.9 * s, "#ffc9c9")])


def whole_cake(pic, x, y, w, h, sponge, cream, top="straw", side=None):
    """A round cake standing on (x, y) bottom centre, w wide, h tall."""
    ry = w * 0.16
    side = side or cream
    g = pic.lin([(0, side), (0.5, cream), (1, side)], 0, 0, 1, 0)
    items = [E(x, y, w / 2, ry, "#000", opacity=0.12),
             R(x - w / 2, y - h, w, h, g),
             E(x, y, w / 2, ry, g),
             R(x - w / 2, y - h * 0.55, w, h * 0.14, sponge, opacity=0.9),
             E(x, y - h, w / 2, ry, cream),
             E(x, y - h - 0.5, w / 2 - 2, ry - 1.5, "#ffffff", opacity=0.35)]
    if top == "straw":
        for i in range(5):
            a = i / 5 * math.tau
            items.append(strawberry(x + math.cos(a) * w * 0.3, y - h - 2 + math.sin(a) * ry * 0.55, w / 40))
    elif top == "choc":
        items.append(E(x, y - h, w / 2 - 1, ry - 1, "#7a4a33"))
        for i in range(6):
            a = i / 6 * math.tau
            items.append(C(x + math.cos(a) * w * 0.33, y - h - 1 + math.sin(a) * ry * 0.6, w / 22, "#f4e1c8"))
        items.append(C(x, y - h - 2, w / 14, "#c8414c"))
    elif top == "berry":
        items.append(E(x, y - h, w / 2 - 1, ry - 1, "#a88fd0"))
        for i in range(9):
            a = i / 9 * math.tau
            items.append(C(x + math.cos(a) * w * 0.28, y - h + math.sin(a) * ry * 0.5, w / 26, "#5b5aa0"))
    elif top == "fruit":
        items.append(E(x, y - h, w / 2 - 1, ry - 1, "#f5c86a"))
        for i, c in enumerate(["#e0505a", "#f29a3a", "#8cc06a", "#e0505a", "#f2d04a", "#8cc06a"]):
            a = i / 6 * math.tau
            items.append(C(x + math.cos(a) * w * 0.3, y - h + math.sin(a) * ry * 0.5, w / 18, c))
    return G(items)


def cake_slice(x, y, s, sponge, cream, top="#e0505a"):
    """A triangular slice seen from the front, tip pointing left; (x, y) bottom left."""
    w, h = 26 * s, 16 * s
    return G([E(x + w / 2, y, w * 0.6, 3 * s, "#000", opacity=0.12),
              P([(x, y), (x + w, y), (x + w, y - h), (x + 4 * s, y - h + 2 * s)], sponge),
              P([(x + 2 * s, y - h * 0.45), (x + w, y - h * 0.45), (x + w, y - h * 0.6), (x + 2.4 * s, y - h * 0.6)],
                cream),
              P([(x + w, y), (x + w + 6 * s, y - 2 * s), (x + w + 6 * s, y - h - 2 * s), (x + w, y - h)], cream),
              P([(x + 4 * s, y - h + 2 * s), (x + w, y - h), (x + w + 6 * s, y - h - 2 * s),
                 (x + 10 * s, y - h - 0.5 * s)], cream),
              strawberry(x + w - 2 * s, y - h - 4 * s, s * 1.1) if top == "#e0505a" else
              C(x + w - 2 * s, y - h - 3 * s, 3 * s, top)])


def cupcake(x, y, s, wrap, cream, cherry="#d8454f"):
    return G([E(x, y, 9 * s, 2 * s, "#000", opacity=0.12),
              P([(x - 8 * s, y - 12 * s), (x + 8 * s, y - 12 * s), (x + 6 * s, y), (x - 6 * s, y)], wrap),
              *[L(x + i * 2.6 * s, y - 12 * s, x + i * 2 * s, y, "#ffffff", 0.7 * s, opacity=0.45)
                for i in range(-2, 3)],
              E(x, y - 13 * s, 9.5 * s, 4 * s, cream), E(x, y - 17 * s, 7 * s, 3.6 * s, cream),
              E(x, y - 20.5 * s, 4.5 * s, 3 * s, cream),
              E(x - 2 * s, y - 18 * s, 3 * s, 1.2 * s, "#ffffff", opacity=0.5),
              C(x + 0.5 * s, y - 24.5 * s, 2.4 * s, cherry)])


def macaron(x, y, s, c):
    return G([E(x, y - 2 * s, 7 * s, 3 * s, c), R(x - 6 * s, y - 5.5 * s, 12 * s, 2.2 * s, "#fff6ea", rx=1),
              E(x, y - 7 * s, 7 * s, 3 * s, c), E(x - 2 * s, y - 8 * s, 3 * s, 1 * s, "#ffffff", opacity=0.45)])


def lantern_glow(pic, x, y, r, color, op=0.55):
    g = pic.rad([(0, color, op), (0.4, color, op * 0.45), (1, color, 0)])
    return E(x, y, r, r, g)


# ---------------------------------------------------------------- classroom

def classroom(thumb=False):
    p = Pic(thumb)
    vx, vy = 230, 235

    def ly(bx, by, x):
        """y at x on the line from the vanishing point through (bx, by)."""
        return vy + (by - vy) / (bx - vx) * (x - vx)

    p.add(R(0, 0, W, H, "#e4d6bd"))  # ceiling
    for x in (40, 150, 260):  # ceiling lamps
        p.add(R(x, 16, 86, 8, "#fbf5e8", rx=3), R(x, 24, 86, 3, "#d6c7ab"))
    left_wall = [(0, -172), (130, 58), (130, 362), (0, ly(130, 362, 0))]
    p.add(P(left_wall, p.lin([(0, "#e8dcc3"), (1, "#f2e8d4")], 0, 0, 1, 0)))
    p.add(R(130, 58, 254, 304, p.lin([(0, "#f5ecda"), (1, "#ecdec4")])))
    # wainscot
    p.add(R(130, 300, 254, 62, p.lin([(0, "#c99c6c"), (1, "#b98a5b")])), R(130, 296, 254, 5, "#a97a4d"))
    p.add(P([(0, ly(130, 300, 0)), (130, 300), (130, 362), (0, ly(130, 362, 0))], "#bf9163"),
          P([(0, ly(130, 296, 0)), (130, 296), (130, 301), (0, ly(130, 301, 0))], "#a27449"))
    # windows on the left wall
    outside = [R(0, 0, 140, 400, p.lin([(0, "#a9d3ea"), (0.7, "#d6ecf2"), (1, "#eef3e6")])),
               cloud(40, 70, 0.9), cloud(108, 150, 0.5),
               C(20, 300, 40, "#9cc48a"), C(70, 310, 34, "#8ab97a"), C(112, 296, 22, "#a7cd92"),
               C(45, 280, 26, "#acd29a"), R(0, 320, 140, 80, "#c9d9b6")]
    panes = []
    frames = []
    for x0, x1 in ((6, 56), (72, 118)):
        top0, top1 = ly(130, 130, x0), ly(130, 130, x1)
        bot0, bot1 = ly(130, 290, x0), ly(130, 290, x1)
        panes.append(P([(x0, top0), (x1, top1), (x1, bot1), (x0, bot0)], "#fff"))
        fw = 5
        frames.append(P([(x0 - fw, top0 - fw), (x1 + fw, top1 - fw * 0.7), (x1 + fw, bot1 + fw * 0.7),
                         (x0 - fw, bot0 + fw)], "none", stroke="#fbf6ec", stroke_width=7, stroke_linejoin="round"))
        xm = (x0 + x1) / 2
        frames.append(L(xm, ly(130, 130, xm), xm, ly(130, 290, xm), "#fbf6ec", 4))
        frames.append(L(x0, ly(130, 205, x0), x1, ly(130, 205, x1), "#fbf6ec", 4))
        # sill
        frames.append(P([(x0 - 8, bot0 + 5), (x1 + 8, bot1 + 3), (x1 + 8, bot1 + 9), (x0 - 8, bot0 + 13)],
                        "#e9dcc4"))
    p.add(G(outside, clip_path=p.clip(panes)))
    p.add(*frames)
    # curtains tied at the window sides
    p.add(P([(0, 0), (10, 0), (14, ly(130, 290, 10)), (0, ly(130, 290, 0) + 10)], "#e8b9a0", opacity=0.9))
    # blackboard
    p.add(R(152, 120, 216, 156, "#a87a4c", rx=3), R(158, 126, 204, 144, p.lin([(0, "#5d8874"), (1, "#4b7562")])))
    smudge = p.blur(6)
    p.add(E(210, 170, 40, 16, "#ffffff", opacity=0.08, filter=smudge),
          E(310, 230, 44, 14, "#ffffff", opacity=0.07, filter=smudge))
    chalk = dict(fill="none", stroke="#f4f1e6", stroke_width=2, stroke_linecap="round", opacity=0.8)
    p.add(D("M300,150 q10,-12 20,0 t20,0 t20,0", **chalk),
          el("circle", cx=318, cy=206, r=18, **chalk), L(300, 206, 336, 206, "#f4f1e6", 1.6, opacity=0.7),
          L(318, 188, 318, 224, "#f4f1e6", 1.6, opacity=0.7),
          D("M176,244 l24,-32 l22,20 l26,-36", **chalk),
          D("M178,150 l0,30 M178,180 l60,0", **chalk),
          D("M344,248 l5,-12 l5,12 l-13,-7 l16,0 z", fill="none", stroke="#f7e39a", stroke_width=1.6,
            stroke_linejoin="round", opacity=0.85))
    p.add(R(150, 272, 220, 7, "#9a6d42", rx=2), R(170, 268, 12, 4, "#ffffff"), R(188, 268, 9, 4, "#f3b6c0"),
          R(330, 265, 22, 7, "#5b6b86", rx=1.5), R(330, 265, 22, 3, "#d9d4c6", rx=1.5))
    # clock
    p.add(C(300, 88, 15, "#a87a4c"), C(300, 88, 12, "#fffaf0"), L(300, 88, 300, 79, "#4a4a4a", 1.6),
          L(300, 88, 307, 91, "#4a4a4a", 1.6))
    # floor
    floor = [(0, ly(130, 362, 0)), (130, 362), (384, 362), (384, 568), (0, 568)]
    p.add(P(floor, p.lin([(0, "#cf9d68"), (1, "#dcae78")])))
    planks = []
    for bx in range(-150, 620, 26):
        x_end = vx + (bx - vx) * (568 - vy) / (362 - vy)
        planks.append(L(bx, 362, x_end, 568, "#b58453", 1.2, opacity=0.55))
    for yy in (372, 386, 404, 428, 460, 500, 548):
        planks.append(L(0, yy, 384, yy, "#b58453", 0.8, opacity=0.3))
    p.add(G(planks, clip_path=p.clip([P(floor, "#fff")])))
    # sunlight falling through the windows
    sun = p.blur(2.5)
    p.add(G([P([(60, 470), (150, 420), (238, 470), (130, 540)], "#fff6dc"),
             P([(128, 394), (176, 372), (230, 392), (180, 418)], "#fff6dc")], opacity=0.26, filter=sun))
    p.add(L(105, 445, 184, 505, "#cf9d68", 4, opacity=0.5), L(152, 383, 205, 405, "#cf9d68", 3, opacity=0.5))

    def desk(x, y, w, s):
        """School desk with its chair in front; (x, y) is the left back corner of the top."""
        d = 16 * s
        sk = (x + w / 2 - vx) * 0.07
        items = [E(x + w / 2 + sk, y + d + 62 * s, w * 0.55, 6 * s, "#7a5535", opacity=0.18)]
        for lx in (x + 6 * s + sk, x + w - 8 * s + sk):
            items.append(R(lx, y + d, 3 * s, 60 * s, "#8c919c"))
        items += [R(x + 4 * s + sk, y + d + 2 * s, w - 8 * s, 12 * s, "#9aa0ab"),
                  P([(x, y), (x + w, y), (x + w + sk, y + d), (x + sk, y + d)], "#e7bd86"),
                  R(x + sk, y + d, w, 4 * s, "#b98954")]
        cx = x + w / 2 + sk * 1.6
        items += [E(cx, y + d + 71 * s, 30 * s, 4 * s, "#7a5535", opacity=0.15),
                  R(cx - 20 * s, y + d + 26 * s, 3 * s, 44 * s, "#8c919c"),
                  R(cx + 17 * s, y + d + 26 * s, 3 * s, 44 * s, "#8c919c"),
                  P([(cx - 24 * s, y + d + 24 * s), (cx + 24 * s, y + d + 24 * s),
                     (cx + 26 * s, y + d + 30 * s), (cx - 26 * s, y + d + 30 * s)], "#d9a96f"),
                  R(cx - 18 * s, y + d + 2 * s, 3 * s, 24 * s, "#8c919c"),
                  R(cx + 15 * s, y + d + 2 * s, 3 * s, 24 * s, "#8c919c"),
                  R(cx - 22 * s, y + d - 4 * s, 44 * s, 14 * s, "#d9a96f", rx=3 * s),
                  R(cx - 22 * s, y + d + 6 * s, 44 * s, 3 * s, "#b98954", rx=1.5 * s)]
        return G(items)

    if thumb:  # a closer row of desks, so they fit in the strip under the blackboard
        p.add(desk(-10, 292, 100, 1.0), desk(142, 296, 100, 1.0), desk(294, 292, 100, 1.0))
    else:
        p.add(desk(286, 366, 56, 0.62), desk(96, 368, 50, 0.6))
        p.add(desk(278, 398, 96, 1.0), desk(-4, 398, 96, 1.0))
    p.finish("#f3dcc0")
    return p, (0, 172, 384, 166.4)


# ---------------------------------------------------------------- cake shop

def cakeshop(thumb=False):
    p = Pic(thumb)
    stripes = p.pattern(28, 10, [R(0, 0, 28, 10, "#f9e0df"), R(0, 0, 14, 10, "#f6d1d5")])
    p.add(R(0, 0, W, 350, stripes))
    p.add(R(0, 0, W, 350, p.lin([(0, "#ffffff", 0.0), (0.6, "#ffffff", 0.12), (1, "#d9a3ad", 0.2)])))
    p.add(R(0, 36, W, 10, "#fdf6ee"), R(0, 46, W, 3, "#e9c7c7"))
    # bunting
    p.add(D("M0,60 Q96,92 192,62 Q288,92 384,60", "none", stroke="#d8aeb0", stroke_width=1.4))
    cols = ["#a8dcc8", "#f7b6c2", "#fbe29a", "#c9b8ec"]
    for i in range(16):
        t = (i + 0.5) / 16
        xx = t * 384
        local = (t * 2) % 1
        yy = 60 + 30 * 4 * local * (1 - local) * 0.5 + 1
        p.add(P([(xx - 9, yy), (xx + 9, yy), (xx, yy + 16)], cols[i % 4]))
    # pendant lamps
    for x in (62, 322):
        p.add(L(x, 0, x, 104, "#b9a3a3", 1.4))
        p.add(lantern_glow(p, x, 132, 60, "#fff3c8", 0.45))
        p.add(D(f"M{x - 24},{128} Q{x - 22},{104} {x},{102} Q{x + 22},{104} {x + 24},{128} Z", "#9fd4c3"),
              E(x, 128, 24, 4, "#86bfae"), E(x, 130, 8, 4, "#fff7d8"))
    # wall shelves with jars, boxes and plates
    for x0, x1 in ((14, 130), (254, 370)):
        for yy in (196, 270):
            p.add(R(x0, yy, x1 - x0, 6, "#fdf8f1"), R(x0, yy + 6, x1 - x0, 3, "#e5c9c4"))
            p.add(P([(x0 + 10, yy + 9), (x0 + 16, yy + 9), (x0 + 10, yy + 20)], "#e5c9c4"),
                  P([(x1 - 10, yy + 9), (x1 - 16, yy + 9), (x1 - 10, yy + 20)], "#e5c9c4"))

    def jar(x, y, c):
        return G([R(x - 11, y - 30, 22, 30, "#eef6f6", rx=4, opacity=0.9), R(x - 9, y - 18, 18, 16, c, rx=3),
                  *[C(x - 5 + (k % 3) * 5, y - 14 + (k // 3) * 6, 2.4, "#c98a56") for k in range(6)],
                  R(x - 8, y - 36, 16, 7, "#f3a9b8", rx=2), R(x - 7, y - 26, 3, 18, "#ffffff", opacity=0.5)])

    def box(x, y, w, h, c, ribbon):
        return G([R(x, y - h, w, h, c, rx=1.5), R(x + w / 2 - 2, y - h, 4, h, ribbon),
                  R(x - 1, y - h - 3, w + 2, 5, c, rx=1.5), D(f"M{x + w / 2},{y - h - 3} q-7,-7 -8,0 z "
                                                              f"M{x + w / 2},{y - h - 3} q7,-7 8,0 z", ribbon)])

    def teapot(x, y):
        return G([E(x, y - 12, 15, 12, "#fdf6ef"), D(f"M{x + 13},{y - 16} q10,-4 12,-12 l2,2 q-2,12 -12,16z",
                                                       "#fdf6ef"),
                  D(f"M{x - 14},{y - 18} q-10,2 -8,10 q2,4 8,2", "none", stroke="#fdf6ef", stroke_width=3),
                  E(x, y - 23, 9, 3, "#f3a9b8"), C(x, y - 27, 3, "#f3a9b8"), E(x, y - 10, 15, 3, "#f3a9b8"),
                  E(x - 5, y - 16, 4, 5, "#ffffff", opacity=0.6)])

    def plates(x, y):
        return G([E(x, y - 3 - k * 4, 18, 4, c) for k, c in enumerate(["#f1ddd9", "#fdf8f3", "#e8d3d0",
                                                                       "#fdf8f3"])])

    p.add(jar(34, 196, "#f6e6c9"), jar(60, 196, "#f9d7de"), box(80, 196, 34, 22, "#c9e8dc", "#f29fb1"),
          teapot(44, 270), plates(96, 270), cupcake(120, 270, 0.9, "#f5b5c0", "#fff4f1"))
    p.add(box(262, 196, 30, 26, "#fbe4a9", "#e88ea0"), box(298, 196, 26, 18, "#f7c6d0", "#9fd4c3"),
          jar(344, 196, "#e8dcf4"), plates(280, 270), teapot(326, 270), macaron(358, 270, 1.0, "#a8dcc8"))
    # cakes on stands on the counter
    p.add(R(0, 342, W, 14, p.lin([(0, "#fffdf9"), (1, "#efe3dd")])), R(0, 356, W, 3, "#d9c2bf"))
    p.add(E(74, 342, 34, 6, "#000", opacity=0.1), R(70, 318, 8, 24, "#e7d6d2"), E(74, 342, 18, 4, "#e7d6d2"),
          E(74, 318, 38, 6, "#fdf8f3"), E(74, 316, 38, 5, "#f4e8e3"))
    p.add(whole_cake(p, 74, 314, 56, 28, "#f3c98f", "#fffaf3", "straw", side="#f3e2d6"))
    dome = p.lin([(0, "#ffffff", 0.35), (0.5, "#ffffff", 0.1), (1, "#ffffff", 0.3)], 0, 0, 1, 0)
    p.add(D("M34,316 Q34,256 74,254 Q114,256 114,316 Z", dome, stroke="#ffffff", stroke_width=1.4,
            stroke_opacity=0.7), C(74, 251, 4, "#f3a9b8"),
          D("M46,300 Q46,272 62,264", "none", stroke="#ffffff", stroke_width=3, opacity=0.6,
            stroke_linecap="round"))
    # tiered cupcake stand
    p.add(R(317, 250, 4, 92, "#e7c8a0"), E(319, 342, 16, 4, "#e7c8a0"), E(319, 306, 38, 5, "#fdf8f3"),
          E(319, 270, 26, 4, "#fdf8f3"))
    for i, (wrap, cream) in enumerate([("#a8dcc8", "#fff4f1"), ("#f5b5c0", "#fbe9c9"), ("#c9b8ec", "#fff4f1")]):
        p.add(cupcake(293 + i * 26, 303, 0.75, wrap, cream))
    p.add(cupcake(308, 268, 0.7, "#fbe29a", "#f9d0da"), cupcake(331, 268, 0.7, "#a8dcc8", "#fff4f1"))
    p.add(C(319, 246, 4, "#e7c8a0"))
    # display case
    p.add(R(0, 359, W, 108, p.lin([(0, "#fbe8ea"), (1, "#f6d9dd")])))
    for yy in (412,):
        p.add(R(0, yy, W, 4, "#ffffff", opacity=0.8), R(0, yy + 4, W, 2, "#d9c2bf", opacity=0.7))
    row1 = [whole_cake(p, 30, 406, 40, 22, "#f3c98f", "#fffaf3", "straw", "#f3e2d6"),
            whole_cake(p, 80, 406, 38, 24, "#6e4431", "#8a5a40", "choc", "#5e3a2a"),
            cake_slice(112, 406, 1.0, "#f3c98f", "#fffaf3"),
            whole_cake(p, 182, 406, 40, 22, "#f3c98f", "#f2ead9", "berry", "#e7dcc8"),
            whole_cake(p, 232, 406, 38, 20, "#f3c98f", "#fbe2b0", "fruit", "#efd29a"),
            cake_slice(268, 406, 1.0, "#6e4431", "#f4e1c8", top="#c8414c"),
            whole_cake(p, 348, 406, 42, 22, "#f3c98f", "#fde0e6", "straw", "#f4c9d2")]
    row2 = []
    for i in range(6):
        row2.append(cupcake(18 + i * 22, 460, 0.8, ["#a8dcc8", "#f5b5c0", "#c9b8ec"][i % 3],
                            ["#fff4f1", "#fbe9c9", "#f9d0da"][i % 3]))
    for i in range(5):
        row2.append(macaron(262 + i * 17, 460, 1.05, ["#f7b6c2", "#a8dcc8", "#fbe29a", "#c9b8ec", "#f2c29a"][i]))
        row2.append(macaron(270 + i * 17, 448, 1.05, ["#a8dcc8", "#fbe29a", "#c9b8ec", "#f2c29a", "#f7b6c2"][i]))
    row2.append(whole_cake(p, 358, 462, 34, 18, "#f3c98f", "#fff", "straw"))
    p.add(*row1, *row2)
    glass = p.lin([(0, "#ffffff", 0.25), (0.5, "#ffffff", 0.05), (1, "#dff0f2", 0.25)])
    p.add(R(0, 359, W, 108, glass))
    for x in (-30, 150, 300):
        p.add(P([(x + 30, 359), (x + 52, 359), (x + 10, 467), (x - 12, 467)], "#ffffff", opacity=0.22),
              P([(x + 58, 359), (x + 64, 359), (x + 22, 467), (x + 16, 467)], "#ffffff", opacity=0.18))
    p.add(R(0, 359, W, 3, "#ffffff", opacity=0.7))
    # counter base
    p.add(R(0, 467, W, 101, p.lin([(0, "#b9e0d2"), (1, "#a4d1c2")])), R(0, 467, W, 6, "#e3b98e"),
          R(0, 473, W, 2, "#c99a6d"))
    for x in range(0, 385, 64):
        p.add(R(x + 8, 484, 48, 70, "none", stroke="#d8f0e7", stroke_width=2, rx=4))
    if thumb:
        p.add(whole_cake(p, 192, 350, 52, 26, "#f3c98f", "#fffaf3", "straw", "#f3e2d6"))
    p.finish("#f7dcd6", 0.1)
    return p, (0, 296, 384, 166.4)


# ---------------------------------------------------------------- night club

def nightclub(thumb=False):
    p = Pic(thumb)
    p.add(R(0, 0, W, H, p.lin([(0, "#1a1430"), (0.6, "#2b2048"), (1, "#231a3c")])))
    for x in range(0, 385, 32):
        p.add(R(x, 0, 30, 360, "#ffffff", opacity=0.025))
    # neon strips along the wall
    nglow = p.blur(4)
    p.add(R(0, 108, W, 4, "#5fd8ff", opacity=0.8, filter=nglow), R(0, 109, W, 2, "#bff2ff"))
    p.add(R(0, 326, W, 5, "#ff5fae", opacity=0.8, filter=nglow), R(0, 327, W, 2, "#ffc2e0"))
    # bar shelves with bottles, backlit
    p.add(R(258, 170, 126, 150, p.lin([(0, "#ffb45a", 0.45), (1, "#ff6fa8", 0.25)])))
    bottle_cols = ["#5fbf7a", "#e8a04a", "#6fa8e8", "#d8d2c0", "#b05a8a", "#e8d06a", "#5fd8c8"]
    k = 0
    for yy in (230, 296):
        p.add(R(258, yy, 126, 4, "#3a2a4a"))
        x = 264
        while x < 380:
            c = bottle_cols[k % len(bottle_cols)]
            h = 34 + (k * 7) % 14
            p.add(R(x, yy - h + 12, 10, h - 12, c, rx=2, opacity=0.9), R(x + 3, yy - h, 4, 13, c, opacity=0.9),
                  R(x + 2, yy - h + 16, 2, h - 20, "#ffffff", opacity=0.35))
            x += 15
            k += 1
    # speakers on the left
    for (x, y, w, h) in ((18, 232, 78, 92), (26, 324, 70, 110)):
        p.add(R(x, y, w, h, "#16111f", rx=4), R(x + 3, y + 3, w - 6, h - 6, "#221a30", rx=3))
        for cy, r in ((y + h * 0.3, w * 0.2), (y + h * 0.68, w * 0.3)):
            p.add(C(x + w / 2, cy, r, "#0e0a15"), C(x + w / 2, cy, r * 0.55, "#2f2540"),
                  C(x + w / 2 - r * 0.2, cy - r * 0.2, r * 0.15, "#6a5a8a"))
    # dance floor
    floor = [(0, 372), (384, 372), (384, 568), (0, 568)]
    p.add(P(floor, "#150f24"))
    tiles = []
    vx, vy = 192, 250
    rows = [372, 392, 418, 452, 498, 568]
    cols = list(range(-10, 11))
    lit = {(0, 2): "#ff5fae", (1, -3): "#5fd8ff", (2, 1): "#ffc04f", (3, -1): "#a77bff", (1, 4): "#a77bff",
           (2, -5): "#ffc04f", (3, 3): "#5fd8ff", (0, -1): "#ffc04f", (4, -4): "#ff5fae", (4, 2): "#ff5fae",
           (2, 6): "#5fd8ff", (0, 5): "#ffc04f", (3, -7): "#5fd8ff"}

    def fx(c, y):
        return vx + c * 40 * (y - vy) / (372 - vy)

    for r in range(len(rows) - 1):
        y0, y1 = rows[r], rows[r + 1]
        for c in cols:
            col = lit.get((r, c))
            q = [(fx(c, y0), y0), (fx(c + 1, y0), y0), (fx(c + 1, y1), y1), (fx(c, y1), y1)]
            tiles.append(P(q, col if col else "#241a3a", opacity=0.55 if col else 1, stroke="#0d0918",
                           stroke_width=1.5))
    p.add(G(tiles, clip_path=p.clip([P(floor, "#fff")])))
    # bar counter and stools
    p.add(R(244, 336, 140, 12, "#6a3f3a"), R(244, 336, 140, 3, "#b0706a"))
    p.add(R(250, 348, 134, 96, p.lin([(0, "#2a1c30"), (1, "#1c1322")])),
          R(250, 350, 134, 3, "#ff5fae", filter=nglow), R(250, 350, 134, 2, "#ffc2e0"))
    for x in range(262, 384, 22):
        p.add(R(x, 362, 2, 74, "#ffc04f", opacity=0.35))
    p.add(E(317, 446, 80, 6, "#000", opacity=0.4))
    for x in (272, 334):
        p.add(R(x - 2, 400, 4, 70, "#9a9aae"), E(x, 468, 16, 4, "#6a6a80"), E(x, 440, 10, 3, "none",
                                                                              stroke="#9a9aae", stroke_width=2),
              E(x, 400, 19, 6, "#b0436f"), E(x, 397, 19, 6, "#d45a8a"), E(x - 5, 395, 8, 2, "#f08ab0",
                                                                           opacity=0.7))
    # cocktail glasses on the bar
    for x, c in ((292, "#ff8fb8"), (356, "#5fd8ff")):
        p.add(P([(x - 8, 316), (x + 8, 316), (x, 326)], c, opacity=0.85), R(x - 0.8, 326, 1.6, 9, "#e0e0f0"),
              E(x, 335, 5, 1.4, "#e0e0f0"), C(x + 6, 316, 2.5, "#f3d04a"))
    # spot light beams and pools
    beams = [((70, 24), (40, 470), 70, "#ff5fae"), ((150, 14), (118, 400), 46, "#ffc04f"),
             ((236, 14), (286, 410), 50, "#5fd8ff"), ((320, 24), (214, 470), 66, "#a77bff")]
    soft = p.blur(6)
    for (sx, sy), (ex, ey), spread, col in beams:
        g = p.lin([(0, col, 0.55), (1, col, 0.06)], sx, sy, ex, ey, user=True)
        p.add(P([(sx - 5, sy), (sx + 5, sy), (ex + spread, ey), (ex - spread, ey)], g, filter=soft))
        pool = p.rad([(0, col, 0.5), (1, col, 0)])
        p.add(E(ex, ey, spread * 1.15, spread * 0.3, pool))
    for sx, sy, ang in ((70, 24, 25), (150, 14, 10), (236, 14, -12), (320, 24, -30)):
        p.add(G([R(-9, -8, 18, 16, "#3a3450", rx=3), R(-7, 6, 14, 4, "#f6f0ff")],
                transform=f"translate({sx},{sy}) rotate({ang})"))
    p.add(R(0, 0, W, 14, "#0d0918"))
    # disco ball
    p.add(L(192, 0, 192, 54, "#8a86a0", 1.2), lantern_glow(p, 192, 78, 60, "#d8d0ff", 0.3))
    ball = p.rad([(0, "#ffffff"), (0.5, "#b8b4d0"), (1, "#5a5678")], cx=0.35, cy=0.35, r=0.7)
    p.add(C(192, 78, 22, ball))
    grid = []
    for i in range(-3, 4):
        grid.append(L(170, 78 + i * 6, 214, 78 + i * 6, "#4a4668", 0.6))
        grid.append(el("ellipse", cx=192, cy=78, rx=abs(i) * 7 + 0.1, ry=22, fill="none", stroke="#4a4668",
                       stroke_width=0.6))
    p.add(G(grid, clip_path=p.clip([C(192, 78, 22, "#fff")])))

    def sparkle(x, y, s, c="#ffffff"):
        return D(f"M{x},{y - s} L{x + s * 0.25},{y - s * 0.25} L{x + s},{y} L{x + s * 0.25},{y + s * 0.25} "
                 f"L{x},{y + s} L{x - s * 0.25},{y + s * 0.25} L{x - s},{y} L{x - s * 0.25},{y - s * 0.25} Z",
                 c, opacity=0.85)

    for x, y, s in ((184, 70, 6), (205, 86, 4), (120, 150, 4), (270, 140, 5), (60, 190, 3), (340, 120, 3),
                    (230, 210, 3), (160, 250, 3)):
        p.add(sparkle(x, y, s))
    # bokeh
    for x, y, r, c in ((40, 140, 10, "#ff5fae"), (110, 200, 7, "#5fd8ff"), (300, 130, 9, "#ffc04f"),
                       (350, 240, 6, "#a77bff"), (210, 300, 8, "#5fd8ff"), (140, 320, 6, "#ffc04f")):
        p.add(C(x, y, r, c, opacity=0.2))
    if thumb:
        p.add(P([(186, 14), (196, 14), (240, 420), (150, 420)], "#ff5fae", opacity=0.18))
    p.finish("#3a2a5a", 0.08, glow="#b7a2ff", glow_opacity=0.16, vignette=0.3)
    return p, (0, 268, 384, 166.4)


# ---------------------------------------------------------------- countryside

def countryside(thumb=False):
    p = Pic(thumb)
    p.add(R(0, 0, W, 360, p.lin([(0, "#8fc4e4"), (0.55, "#c3e0ee"), (1, "#f4e7cf")])))
    p.add(cloud(70, 110, 1.4), cloud(300, 80, 1.1), cloud(230, 190, 0.7, op=0.85), cloud(30, 230, 0.6, op=0.8))
    # far mountains
    p.add(D("M0,300 L40,262 L78,284 L130,236 L176,276 L222,250 L270,280 L320,240 L384,282 L384,340 L0,340Z",
            "#b3c7d4"),
          D("M130,236 L146,252 L136,250 L124,258 L118,248Z M320,240 L336,254 L326,252 L314,258 L308,252Z",
            "#eef3f6"))
    # hills, far to near
    p.add(D("M0,318 Q80,290 170,312 Q260,334 384,300 L384,380 L0,380Z", "#a9cc8a"))
    p.add(D("M0,340 Q120,312 230,336 Q310,352 384,328 L384,400 L0,400Z", "#96c078"))
    # patchwork fields on the middle hill
    fields = p.clip([D("M0,340 Q120,312 230,336 Q310,352 384,328 L384,400 L0,400Z", "#fff")])
    rows = []
    for i, (x0, c) in enumerate(((0, "#e3cf7a"), (90, "#b7d27c"), (200, "#ead98e"), (290, "#a6c86e"))):
        rows.append(P([(x0, 300), (x0 + 100, 300), (x0 + 86, 400), (x0 - 14, 400)], c))
        for k in range(7):
            yy = 330 + k * 8
            rows.append(L(x0 - 4, yy, x0 + 96, yy + 2, "#000000", 0.8, opacity=0.06))
    p.add(G(rows, clip_path=fields))
    # farmhouse on the hill
    p.add(R(56, 290, 44, 26, "#f3e6d2"), P([(50, 292), (78, 272), (106, 292)], "#c8594a"),
          P([(78, 272), (106, 292), (100, 292), (78, 276)], "#a8473a"), R(72, 300, 10, 16, "#8a5a3e"),
          R(88, 298, 8, 8, "#a9d3ea"), R(60, 298, 8, 8, "#a9d3ea"),
          R(104, 296, 24, 20, "#c8594a"), P([(102, 297), (116, 286), (130, 297)], "#8a3c33"))
    p.add(leafy_tree(38, 312, 0.9, "#6a9e58", "#7fb267", "#98c67a"),
          leafy_tree(150, 318, 0.6, "#6a9e58", "#7fb267", "#98c67a"),
          leafy_tree(262, 328, 0.7, "#6a9e58", "#7fb267", "#98c67a"))
    # near meadow and path
    p.add(D("M0,372 Q140,350 260,366 Q330,374 384,360 L384,568 L0,568Z",
            p.lin([(0, "#8ebf6c"), (1, "#79ad5a")])))
    p.add(D("M214,358 Q204,372 186,390 Q150,430 156,480 Q162,530 140,568 L262,568 Q246,520 240,480 "
            "Q232,430 226,390 Q222,370 222,358Z", p.lin([(0, "#e8d3a6"), (1, "#dcc08c")])))
    p.add(D("M214,358 Q204,372 186,390 Q150,430 156,480 Q162,530 140,568", "none", stroke="#c9a874",
            stroke_width=3, opacity=0.6),
          D("M222,358 Q222,370 226,390 Q232,430 240,480 Q246,520 262,568", "none", stroke="#c9a874",
            stroke_width=3, opacity=0.6))
    for x, y, r in ((200, 430, 3), (222, 470, 4), (186, 510, 3.5), (236, 530, 5), (210, 400, 2)):
        p.add(E(x, y, r * 1.6, r, "#c9a874", opacity=0.7))
    # fence along the path
    posts = [(262, 372, 0.35), (276, 392, 0.5), (296, 420, 0.68), (324, 458, 0.9), (362, 510, 1.2)]
    for (x0, y0, s0), (x1, y1, s1) in zip(posts, posts[1:]):
        for h in (0.45, 0.8):
            p.add(L(x0, y0 - 30 * s0 * h, x1, y1 - 30 * s1 * h, "#a57a52", 3 * s1))
    for x, y, s in posts:
        p.add(R(x - 2.5 * s, y - 36 * s, 5 * s, 36 * s, "#8f6645"), R(x - 2.5 * s, y - 36 * s, 2 * s, 36 * s,
                                                                       "#b88d62"))
    # big tree on the left
    p.add(D("M12,474 Q30,430 26,340 Q24,300 30,270 L42,270 Q46,300 44,340 Q44,430 64,474Z", "#8a6447"),
          D("M30,300 Q14,280 0,262 L6,256 Q22,272 34,288Z M40,296 Q58,276 78,262 L82,268 Q62,282 44,304Z",
            "#8a6447"),
          D("M36,280 Q38,380 52,470", "none", stroke="#6e4e36", stroke_width=3, opacity=0.5))
    for cx, cy, r, c in ((30, 236, 56, "#4f8644"), (86, 256, 36, "#4f8644"), (-10, 272, 40, "#4f8644"),
                         (36, 214, 44, "#629c54"), (82, 236, 26, "#629c54"), (-4, 236, 30, "#629c54"),
                         (60, 200, 28, "#72ab60"), (24, 192, 26, "#7db76a"), (14, 182, 12, "#96c87c"),
                         (62, 190, 10, "#96c87c")):
        p.add(C(cx, cy, r, c))
    p.add(E(50, 472, 50, 8, "#5a8a45", opacity=0.5))
    # flowers and grass in the foreground
    for i in range(30):
        x = (i * 53) % 384
        y = 400 + (i * 37) % 150
        if 130 < x < 270:
            continue
        c = ["#fbe38a", "#ffffff", "#f6b3c6", "#ffffff"][i % 4]
        p.add(C(x, y, 2.6, c), C(x, y, 1, "#e8a83a"))
    for i in range(16):
        x = (i * 71) % 384
        y = 380 + (i * 29) % 170
        p.add(D(f"M{x},{y} q-2,-8 -5,-10 M{x},{y} q0,-9 1,-12 M{x},{y} q3,-7 6,-9", "none", stroke="#5f9450",
                stroke_width=1.4, stroke_linecap="round"))
    p.finish("#f6e6cc", 0.1)
    return p, (0, 226, 384, 166.4)


# ---------------------------------------------------------------- beach

def beach(thumb=False):
    p = Pic(thumb)
    p.add(R(0, 0, W, 330, p.lin([(0, "#86c3e2"), (0.6, "#bfe2ef"), (1, "#fbe6cc")])))
    p.add(lantern_glow(p, 300, 140, 70, "#fff3c8", 0.5), C(300, 140, 20, "#fff6dc"))
    p.add(cloud(90, 160, 1.0, op=0.9), cloud(230, 236, 0.7, op=0.85), cloud(40, 270, 0.5, op=0.8))
    # sea
    p.add(R(0, 318, W, 70, p.lin([(0, "#5ea9c8"), (0.5, "#78c2d2"), (1, "#a6dcd8")])))
    p.add(D("M250,318 Q262,304 280,306 Q296,300 312,318Z", "#7fa9b6"),
          D("M290,318 Q300,310 312,318Z", "#6f9aa8"))
    for y, x, w in ((326, 40, 60), (332, 150, 40), (340, 240, 70), (350, 70, 50), (360, 300, 60), (334, 330, 30)):
        p.add(R(x, y, w, 1.6, "#ffffff", opacity=0.5, rx=0.8))
    p.add(R(296, 319, 10, 40, "#fff6dc", opacity=0.3), R(286, 330, 30, 2, "#fff6dc", opacity=0.6))
    # sailboat
    p.add(P([(70, 316), (92, 316), (88, 320), (74, 320)], "#f2f0ea"), P([(80, 314), (80, 292), (92, 314)], "#fbf7ee"),
          P([(79, 314), (79, 296), (70, 314)], "#f0a896"))
    # surf and sand
    p.add(D("M0,378 Q40,368 80,376 T160,374 T240,378 T320,372 T384,376 L384,568 L0,568Z", "#e6cc9c"))
    p.add(D("M0,384 Q48,372 96,382 T192,380 T288,384 T384,380 L384,568 L0,568Z",
            p.lin([(0, "#f1d9aa"), (1, "#f6e2bb")])))
    p.add(D("M0,378 Q40,368 80,376 T160,374 T240,378 T320,372 T384,376", "none", stroke="#ffffff",
            stroke_width=4, stroke_linecap="round", opacity=0.9))
    p.add(D("M0,371 Q50,362 100,369 T200,366 T300,370 T384,366", "none", stroke="#ffffff", stroke_width=2,
            opacity=0.5))
    # palm tree on the left
    p.add(D("M18,480 Q30,380 58,300 Q70,260 92,222 L100,228 Q80,266 70,304 Q46,384 42,480Z", "#a57a52"))
    for t in range(8):
        y = 470 - t * 30
        x = 30 + t * 8.5
        p.add(D(f"M{x - 10},{y} q10,-6 22,-2", "none", stroke="#8a6245", stroke_width=2))
    fronds = [("M96,224 Q60,180 8,190 Q54,196 96,230Z", "#5f9d5a"),
              ("M96,224 Q70,150 20,128 Q64,166 92,226Z", "#6fae62"),
              ("M96,224 Q120,160 170,150 Q130,176 100,228Z", "#5f9d5a"),
              ("M96,224 Q150,204 186,236 Q140,214 98,230Z", "#6fae62"),
              ("M96,224 Q90,160 110,116 Q100,170 100,226Z", "#7fbe6e"),
              ("M96,224 Q40,226 12,270 Q50,236 96,232Z", "#558f4f")]
    for d, c in fronds:
        p.add(D(d, c))
    p.add(C(92, 232, 6, "#8a6245"), C(102, 230, 5, "#7a5538"))
    # parasol on the right
    p.add(E(300, 478, 70, 12, "#c9a574", opacity=0.45))
    p.add(L(290, 250, 312, 480, "#f3efe6", 4.5), L(291, 250, 313, 480, "#b9b0a0", 1.4))
    # canopy: a dome of alternating gores over a scalloped rim
    ax, ay = 290, 236
    rim = [224 + i * 26.4 for i in range(6)]
    dome = f"M224,284 Q226,244 {ax},{ay} Q354,244 356,284 " + "".join(
        f"Q{(rim[i] + rim[i - 1]) / 2},294 {rim[i - 1]},284 " for i in range(5, 0, -1)) + "Z"
    gores = []
    edge = [ax + (x - ax) * 1.1 for x in rim]
    edge[0], edge[-1] = 100, 480  # the outer gores take in the dome's bulge
    for i in range(5):
        gores.append(P([(ax, ay), (edge[i], 300), (edge[i + 1], 300)], ["#ee8a78", "#fbf1e2"][i % 2]))
    p.add(G(gores, clip_path=p.clip([D(dome, "#fff")])))
    p.add(D(dome, p.lin([(0, "#ffffff", 0.25), (0.5, "#ffffff", 0), (1, "#7a3a30", 0.18)], 0, 0, 1, 0)))
    p.add(C(ax, ay - 1, 3.5, "#f3efe6"))
    # towel, bucket and shells
    p.add(P([(258, 452), (370, 440), (384, 486), (268, 500)], "#7cc3c8"),
          P([(262, 462), (372, 450), (375, 458), (264, 470)], "#fbf1e2"),
          P([(266, 480), (378, 468), (381, 476), (268, 488)], "#fbf1e2"))
    p.add(P([(62, 474), (88, 474), (84, 500), (66, 500)], "#f6c14a"), E(75, 474, 13, 3, "#e0a830"),
          D("M64,474 Q75,456 86,474", "none", stroke="#e0a830", stroke_width=1.6))
    p.add(D("M110,520 l4,-10 l4,10 l-10,-6 l12,0z", "#f29a7a"), E(56, 430, 5, 3.5, "#fbe0d0"),
          E(340, 520, 6, 4, "#f6d0c0"), E(230, 420, 3, 2, "#fbe0d0"))
    # gulls
    for x, y, s in ((180, 90, 1.0), (206, 110, 0.7), (150, 126, 0.6)):
        p.add(D(f"M{x - 8 * s},{y} q4,-5 8,0 q4,-5 8,0", "none", stroke="#5a6a7a", stroke_width=1.6,
                stroke_linecap="round"))
    p.finish("#fbe7cf", 0.1)
    return p, (0, 222, 384, 166.4)


# ---------------------------------------------------------------- ballroom

def ballroom(thumb=False):
    p = Pic(thumb)
    dy = -150 if thumb else 0  # the thumbnail lifts the floor into view under shortened windows
    p.add(R(0, 0, W, 390, p.lin([(0, "#e8d2ad"), (1, "#f4e6cb")])))
    p.add(R(0, 0, W, 44, "#d8bd8c"), R(0, 44, W, 6, "#c9a463"), R(0, 50, W, 2, "#f2dca6"))
    # windows with drapes
    for x0 in (86, 244):
        w = 56
        arch = f"M{x0},{340} L{x0},{150} A{w / 2},{w / 2} 0 0 1 {x0 + w},{150} L{x0 + w},{340}Z"
        p.add(D(f"M{x0 - 6},{346} L{x0 - 6},{150} A{w / 2 + 6},{w / 2 + 6} 0 0 1 {x0 + w + 6},{150} "
                f"L{x0 + w + 6},{346}Z", "#c9a463"))
        p.add(D(arch, p.lin([(0, "#2f3f70"), (1, "#5a6a9a")])))
        p.add(G([C(x0 + 12, 150, 1.2, "#fff"), C(x0 + 40, 136, 1, "#fff"), C(x0 + 30, 200, 1.1, "#fff"),
                 C(x0 + 16, 250, 0.9, "#fff"), C(x0 + 44, 280, 1, "#fff")]))
        p.add(L(x0 + w / 2, 124, x0 + w / 2, 340, "#c9a463", 2.4), L(x0, 220, x0 + w, 220, "#c9a463", 2.4),
              L(x0, 280, x0 + w, 280, "#c9a463", 2))
        p.add(D(f"M{x0 - 14},{118} Q{x0 + 4},{170} {x0 + 2},{350} L{x0 - 16},{352}Z", "#a83a44"),
              D(f"M{x0 + w + 14},{118} Q{x0 + w - 4},{170} {x0 + w - 2},{350} L{x0 + w + 16},{352}Z", "#a83a44"),
              D(f"M{x0 - 8},{130} Q{x0 - 2},{200} {x0 - 6},{340}", "none", stroke="#c75662", stroke_width=3),
              D(f"M{x0 + w + 8},{130} Q{x0 + w + 2},{200} {x0 + w + 6},{340}", "none", stroke="#c75662",
                stroke_width=3),
              D(f"M{x0 - 18},{112} Q{x0 + w / 2},{150} {x0 + w + 18},{112} L{x0 + w + 18},{104} L{x0 - 18},{104}Z",
                "#b8444e"),
              R(x0 - 20, 100, w + 40, 6, "#c9a463", rx=3))
    # central gilded panel behind the figure
    p.add(R(150, 130, 84, 200, "none", stroke="#d2b071", stroke_width=3, rx=4),
          R(158, 138, 68, 184, "none", stroke="#e2c991", stroke_width=1.4, rx=3))
    low = [R(0, 346, W, 44, "#e0c79c"), R(0, 346, W, 4, "#c9a463")]
    for x in range(10, 384, 48):
        low.append(R(x, 356, 38, 26, "none", stroke="#c9a463", stroke_width=1.4, opacity=0.7))
    # floor: polished marble in perspective
    floor = [(0, 390), (384, 390), (384, 568), (0, 568)]
    low.append(P(floor, p.lin([(0, "#d6b98a"), (1, "#ead3a8")])))
    vx, vy = 192, 300
    tiles = []
    rows = [390, 404, 424, 452, 492, 548, 620]
    for r in range(len(rows) - 1):
        y0, y1 = rows[r], rows[r + 1]
        for c in range(-12, 12):
            if (r + c) % 2:
                continue

            def fx(cc, y):
                return vx + cc * 30 * (y - vy) / (390 - vy)

            tiles.append(P([(fx(c, y0), y0), (fx(c + 1, y0), y0), (fx(c + 1, y1), y1), (fx(c, y1), y1)],
                           "#b9935f", opacity=0.35))
    low.append(G(tiles, clip_path=p.clip([P(floor, "#fff")])))
    # reflections of windows and columns on the floor
    for x0 in (86, 244):
        low.append(R(x0, 392, 56, 90, p.lin([(0, "#5a6a9a", 0.35), (1, "#5a6a9a", 0)])))
    sheen = p.rad([(0, "#fff8e6", 0.55), (1, "#fff8e6", 0)])
    low.append(E(192, 440, 180, 40, sheen))
    p.add(G(low, transform=f"translate(0,{dy})"))
    # columns
    for x0 in (8, 322):
        w = 54
        shaft = p.lin([(0, "#e9dcc6"), (0.35, "#fffaf0"), (0.7, "#efe3cf"), (1, "#cdb894")], 0, 0, 1, 0)
        p.add(R(x0 + 4, 70, w - 8, 300 + dy, shaft))
        for k in range(1, 5):
            p.add(L(x0 + 4 + k * (w - 8) / 5, 86, x0 + 4 + k * (w - 8) / 5, 356 + dy, "#cdb894", 1.2,
                    opacity=0.6))
        p.add(R(x0 - 4, 52, w + 8, 10, "#c9a463"), R(x0, 62, w, 10, "#dcbc7a"),
              D(f"M{x0},{72} q6,8 12,0 q6,8 12,0 q6,8 12,0 q6,8 12,0 q3,4 6,0 l0,4 l-{w},0Z", "#c9a463"),
              G([R(x0 - 2, 362, w + 4, 10, "#c9a463"), R(x0 - 8, 372, w + 16, 20, "#dcbc7a"),
                 R(x0 - 8, 388, w + 16, 4, "#b88f4e"),
                 R(x0 - 6, 394, w + 12, 80, p.lin([(0, "#efe3cf", 0.35), (1, "#efe3cf", 0)]))],
                transform=f"translate(0,{dy})"))

    def chandelier(x, y, s):
        items = [L(x, 0, x, y - 20 * s, "#b88f4e", 1.6 * s)]
        items.append(lantern_glow(p, x, y, 70 * s, "#fff2c0", 0.55))
        items.append(D(f"M{x - 40 * s},{y} Q{x},{y + 26 * s} {x + 40 * s},{y}", "none", stroke="#c9a463",
                       stroke_width=3 * s))
        items.append(D(f"M{x - 26 * s},{y - 14 * s} Q{x},{y + 6 * s} {x + 26 * s},{y - 14 * s}", "none",
                       stroke="#c9a463", stroke_width=2.4 * s))
        items.append(E(x, y - 4 * s, 8 * s, 18 * s, "#d8b56c"))
        for k in range(-2, 3):
            cx = x + k * 20 * s
            cy = y + (4 - abs(k) * 2) * s
            items += [R(cx - 2 * s, cy - 12 * s, 4 * s, 10 * s, "#fbf3e0"), E(cx, cy - 15 * s, 2 * s, 3.5 * s,
                                                                            "#ffd46a"),
                      E(cx, cy, 6 * s, 2 * s, "#c9a463")]
        for k in range(-3, 4):
            cx = x + k * 12 * s
            cy = y + (12 - abs(k) * 2) * s
            items += [L(cx, cy - 4 * s, cx, cy + 6 * s, "#fff", 0.8 * s, opacity=0.7),
                      D(f"M{cx},{cy + 6 * s} l{2 * s},{4 * s} l-{2 * s},{4 * s} l-{2 * s},-{4 * s}z", "#eaf4ff")]
        items.append(D(f"M{x},{y + 24 * s} l{3 * s},{6 * s} l-{3 * s},{6 * s} l-{3 * s},-{6 * s}z", "#eaf4ff"))
        return G(items)

    if thumb:
        p.add(chandelier(104, 146, 0.75), chandelier(280, 146, 0.75), chandelier(192, 150, 1.0))
    else:
        p.add(chandelier(114, 74, 0.55), chandelier(270, 74, 0.55), chandelier(192, 92, 1.0))
    p.finish("#f3e1bf", 0.1)
    return p, (0, 98, 384, 166.4)


# ---------------------------------------------------------------- bedroom

def bedroom(thumb=False):
    p = Pic(thumb)
    dots = p.pattern(24, 24, [R(0, 0, 24, 24, "#f5dccb"), C(6, 6, 1.6, "#efcdb8"), C(18, 18, 1.6, "#efcdb8")])
    p.add(R(0, 0, W, 372, dots))
    p.add(R(0, 0, W, 372, p.lin([(0, "#b08a9a", 0.18), (0.5, "#ffffff", 0), (1, "#c99a8a", 0.12)])))
    p.add(R(0, 348, W, 24, "#f9ece0"), R(0, 346, W, 3, "#e3c4ae"))
    # window with a dusk view and curtains
    wx, wy, ww, wh = 40, 112, 116, 164
    p.add(R(wx - 6, wy - 6, ww + 12, wh + 12, "#fbf4ea", rx=3))
    view = [R(wx, wy, ww, wh, p.lin([(0, "#5a5f9a"), (0.55, "#c68aa0"), (1, "#f6c49a")])),
            C(wx + 84, wy + 40, 11, "#fff3d6"), C(wx + 89, wy + 36, 10, "#9a8ab2"),
            C(wx + 20, wy + 24, 1.2, "#fff"), C(wx + 50, wy + 16, 1, "#fff"), C(wx + 36, wy + 56, 0.9, "#fff"),
            D(f"M{wx},{wy + wh} L{wx},{wy + 130} L{wx + 18},{wy + 130} L{wx + 18},{wy + 112} L{wx + 36},{wy + 112} "
              f"L{wx + 36},{wy + 136} L{wx + 58},{wy + 136} L{wx + 58},{wy + 120} L{wx + 80},{wy + 120} "
              f"L{wx + 80},{wy + 140} L{wx + ww},{wy + 140} L{wx + ww},{wy + wh}Z", "#7a6388"),
            R(wx + 24, wy + 120, 4, 4, "#ffd98a"), R(wx + 64, wy + 128, 4, 4, "#ffd98a"),
            R(wx + 90, wy + 146, 4, 4, "#ffd98a")]
    p.add(G(view, clip_path=p.clip([R(wx, wy, ww, wh, "#fff")])))
    p.add(L(wx + ww / 2, wy, wx + ww / 2, wy + wh, "#fbf4ea", 4), L(wx, wy + 70, wx + ww, wy + 70, "#fbf4ea", 4))
    p.add(R(wx - 12, wy + wh + 4, ww + 24, 8, "#fbf4ea", rx=2), R(wx - 12, wy + wh + 12, ww + 24, 3, "#e3c4ae"))
    curtain = p.lin([(0, "#e99aa6"), (0.5, "#f4b8c0"), (1, "#dc8896")], 0, 0, 1, 0)
    p.add(R(wx - 24, wy - 22, ww + 48, 5, "#c99a7a", rx=2.5))
    p.add(D(f"M{wx - 22},{wy - 18} L{wx + 26},{wy - 18} Q{wx + 10},{wy + 80} {wx + 2},{wy + 120} "
            f"Q{wx - 4},{wy + 150} {wx + 6},{wy + wh + 30} L{wx - 22},{wy + wh + 30}Z", curtain),
          D(f"M{wx + ww + 22},{wy - 18} L{wx + ww - 26},{wy - 18} Q{wx + ww - 10},{wy + 80} {wx + ww - 2},"
            f"{wy + 120} Q{wx + ww + 4},{wy + 150} {wx + ww - 6},{wy + wh + 30} L{wx + ww + 22},{wy + wh + 30}Z",
            curtain),
          E(wx + 4, wy + 122, 10, 4, "#c9707e"), E(wx + ww - 4, wy + 122, 10, 4, "#c9707e"))
    # picture frames and shelf over the bed
    p.add(R(258, 120, 40, 50, "#c99a7a", rx=2), R(262, 124, 32, 42, p.lin([(0, "#bfe0e8"), (1, "#f3d9b0")])),
          C(278, 150, 7, "#f4a0a8"), R(306, 132, 30, 30, "#c99a7a", rx=2), R(309, 135, 24, 24, "#fbe7c4"),
          D("M313,155 l6,-10 l5,6 l4,-4 l5,8z", "#9fcf9a"))
    p.add(R(250, 196, 126, 6, "#c99a7a"), R(250, 202, 126, 3, "#a87c5e"))
    for i, (c, h) in enumerate((("#9fc4d8", 24), ("#f3b6a0", 28), ("#c9b8ec", 22), ("#fbe29a", 26))):
        p.add(R(258 + i * 9, 196 - h, 8, h, c, rx=1))
    p.add(D("M310,196 q0,-14 10,-14 q10,0 10,14z", "#fbf4ea"), C(320, 178, 5, "#9fcf9a"),
          R(342, 176, 20, 20, "#f6e0b0", rx=3), C(352, 174, 7, "#e9b3a0"))
    # floor
    p.add(R(0, 372, W, 196, p.lin([(0, "#c08a64"), (1, "#d09a70")])))
    for yy in range(384, 568, 22):
        p.add(L(0, yy, W, yy, "#a8744e", 1, opacity=0.35))
    for i in range(18):
        y0 = 372 + (i % 9) * 22
        x = (i * 97) % 384
        p.add(L(x, y0, x, y0 + 22, "#a8744e", 1, opacity=0.35))
    p.add(E(192, 470, 150, 46, "#f6e6e0"), E(192, 470, 138, 40, "none", stroke="#efc9c6", stroke_width=3))
    # bed: headboard, mattress, duvet and pillows
    p.add(E(330, 480, 80, 10, "#5a3a2a", opacity=0.25))
    p.add(D("M244,356 L244,262 Q314,236 384,262 L384,356Z", "#d6a07a"),
          D("M252,356 L252,268 Q314,246 384,268 L384,356Z", "#e4b48c"))
    p.add(P([(248, 340), (384, 340), (384, 470), (222, 470)], "#fbf5ee"))
    duvet = p.lin([(0, "#c7b7e6"), (1, "#b3a0dc")])
    p.add(D("M234,366 Q300,352 384,360 L384,478 L210,478 Q206,420 234,366Z", duvet))
    for x, y in ((260, 400), (300, 420), (340, 396), (244, 446), (290, 456), (344, 444), (370, 420)):
        p.add(C(x, y, 3, "#fbf5ee", opacity=0.7))
    p.add(D("M210,478 L384,478 L384,486 L206,486Z", "#9a88c8"))
    p.add(R(262, 318, 58, 30, "#ffffff", rx=12), R(322, 314, 60, 32, "#fdf2f0", rx=12),
          D("M268,330 q24,-8 46,0", "none", stroke="#efd9d6", stroke_width=2))
    # teddy bear on the bed
    bear = "#d9a56e"
    p.add(C(348, 344, 14, bear), C(348, 324, 11, bear), C(339, 315, 4.5, bear), C(357, 315, 4.5, bear),
          E(348, 328, 5, 3.5, "#f3d4ac"), C(344, 322, 1.3, "#4a3a34"), C(352, 322, 1.3, "#4a3a34"),
          C(348, 327, 1.4, "#4a3a34"), D("M342,334 l6,4 l6,-4 l-2,6 l-8,0z", "#e98a96"))
    # night stand with the lamp
    p.add(E(82, 414, 44, 6, "#5a3a2a", opacity=0.25))
    p.add(lantern_glow(p, 82, 300, 90, "#ffe2a0", 0.5))
    p.add(R(44, 336, 76, 78, "#d6a07a", rx=3), R(40, 330, 84, 9, "#e4b48c", rx=2), R(50, 348, 64, 26, "#e4b48c",
                                                                                    rx=2),
          R(50, 380, 64, 26, "#e4b48c", rx=2), C(82, 361, 2.5, "#a87c5e"), C(82, 393, 2.5, "#a87c5e"))
    p.add(E(82, 328, 14, 3, "#c9a074"), R(79, 298, 6, 30, "#c9a074"),
          P([(60, 300), (104, 300), (96, 264), (68, 264)], p.lin([(0, "#fff2c8"), (1, "#ffd98a")])),
          E(82, 300, 22, 3, "#f5c56a"))
    p.add(R(102, 318, 12, 12, "#fbf4ea", rx=2), C(108, 316, 4, "#9fcf9a"))
    p.finish("#f6dccb", 0.1, glow="#fff0dc")
    return p, (0, 238, 384, 166.4)


# ---------------------------------------------------------------- changing room

def changingroom(thumb=False):
    p = Pic(thumb)
    p.add(R(0, 0, W, 380, p.lin([(0, "#ead8c8"), (1, "#f3e6d8")])))
    p.add(R(0, 0, W, 40, "#e0cbb6"), R(0, 40, W, 4, "#d3b89e"))
    for x in (92, 292):  # ceiling spots
        p.add(E(x, 44, 14, 4, "#fbf3e0"), lantern_glow(p, x, 60, 60, "#fff2c8", 0.35))
    # lockers on the left
    for i in range(4):
        x = -8 + i * 38
        p.add(R(x, 96, 36, 284, p.lin([(0, "#9cc7c0"), (1, "#86b3ac")], 0, 0, 1, 0)))
        for yy in (96, 238):
            p.add(R(x + 3, yy + 4, 30, 136, "#a8d2cb", rx=2), R(x + 3, yy + 4, 30, 136, "none", stroke="#79a49d",
                                                                stroke_width=1.2, rx=2))
            for k in range(5):
                p.add(R(x + 10, yy + 14 + k * 6, 16, 2.4, "#6f9790", rx=1))
            p.add(R(x + 27, yy + 66, 3, 16, "#e8ecee", rx=1.5), R(x + 12, yy + 54, 12, 6, "#f6f2e8", rx=1))
    p.add(R(-8, 92, 160, 6, "#79a49d"), R(-8, 376, 160, 6, "#6f9790"))
    # curtained fitting booth behind the figure
    p.add(R(160, 70, 120, 4, "#b8b0a8", rx=2))
    curtain = p.lin([(0, "#e8c2a8"), (0.25, "#f4d8c2"), (0.5, "#e6bda2"), (0.75, "#f4d8c2"), (1, "#e8c2a8")],
                    0, 0, 1, 0)
    p.add(R(162, 74, 116, 300, curtain))
    for k in range(7):
        p.add(C(168 + k * 17, 74, 3, "#d8d0c8"))
    # dressing mirror with bulbs over the rack
    p.add(R(280, 88, 96, 94, "#c9a074", rx=4), R(286, 94, 84, 82, p.lin([(0, "#e3edef"), (1, "#c6d6da")]), rx=2))
    p.add(P([(296, 150), (326, 100), (336, 100), (306, 150)], "#ffffff", opacity=0.45),
          P([(314, 166), (352, 104), (356, 104), (318, 166)], "#ffffff", opacity=0.3))
    bulbs = [(286 + k * 16.8, 88) for k in range(6)] + [(280, 104 + k * 22) for k in range(4)] + \
            [(376, 104 + k * 22) for k in range(4)]
    for x, y in bulbs:
        p.add(lantern_glow(p, x, y, 9, "#fff2c8", 0.6), C(x, y, 3.6, "#fffaf0"), C(x, y, 3.6, "none",
                                                                               stroke="#e8d0a0", stroke_width=1))
    # clothes rack
    p.add(L(256, 198, 384, 198, "#b9b4b0", 4), L(262, 198, 262, 466, "#a9a4a0", 4),
          L(378, 198, 378, 466, "#a9a4a0", 4), L(246, 468, 278, 468, "#a9a4a0", 4), L(362, 468, 394, 468,
                                                                                     "#a9a4a0", 4))
    clothes = [(276, "#e98a96", "dress"), (300, "#f6d28a", "shirt"), (326, "#8fb8d8", "coat"),
               (350, "#f4f0e8", "shirt"), (372, "#c7b7e6", "dress")]
    for x, c, kind in clothes:
        p.add(D(f"M{x},{198} q0,-9 5,-9 q5,0 5,5", "none", stroke="#8a8580", stroke_width=1.4),
              L(x - 14, 208, x, 199, "#8a8580", 1.6), L(x + 14, 208, x, 199, "#8a8580", 1.6))
        if kind == "dress":
            p.add(D(f"M{x - 10},{206} L{x + 10},{206} L{x + 7},{246} L{x + 20},{330} L{x - 20},{330} "
                    f"L{x - 7},{246}Z", c), R(x - 7, 244, 14, 4, "#ffffff", opacity=0.5),
                  D(f"M{x - 20},{330} L{x + 20},{330} L{x + 19},{334} L{x - 19},{334}Z", "#000", opacity=0.08))
        elif kind == "coat":
            p.add(D(f"M{x - 15},{206} L{x + 15},{206} L{x + 17},{318} L{x - 17},{318}Z", c),
                  P([(x - 6, 206), (x + 6, 206), (x, 224)], "#6f98b8"),
                  L(x, 222, x, 318, "#6f98b8", 1.5), C(x + 5, 240, 1.8, "#fff"), C(x + 5, 264, 1.8, "#fff"),
                  C(x + 5, 288, 1.8, "#fff"))
        else:
            p.add(D(f"M{x - 14},{206} L{x + 14},{206} L{x + 13},{276} L{x - 13},{276}Z", c),
                  P([(x - 6, 206), (x + 6, 206), (x, 216)], "#ffffff", opacity=0.7),
                  R(x - 13, 270, 26, 6, "#000", opacity=0.06))
    # floor
    p.add(R(0, 380, W, 188, p.lin([(0, "#d8c0a4"), (1, "#e6d2b8")])))
    for yy in (392, 410, 436, 472, 520):
        p.add(L(0, yy, W, yy, "#c4a888", 1, opacity=0.5))
    for k in range(-8, 9):
        p.add(L(192 + k * 26, 380, 192 + k * 70, 568, "#c4a888", 1, opacity=0.5))
    # shopping bags
    p.add(R(318, 432, 30, 34, "#f3b6a0", rx=2), D("M324,432 q9,-16 18,0", "none", stroke="#c98a70",
                                                   stroke_width=2),
          R(344, 440, 26, 28, "#a8d2cb", rx=2), D("M350,440 q7,-12 14,0", "none", stroke="#79a49d", stroke_width=2))
    # bench in front of the lockers
    p.add(E(80, 470, 90, 7, "#5a3a2a", opacity=0.2))
    p.add(R(6, 420, 148, 12, "#c58e5e", rx=3), R(6, 428, 148, 6, "#a87246", rx=2),
          R(18, 434, 7, 36, "#a87246"), R(136, 434, 7, 36, "#a87246"))
    p.add(R(28, 410, 44, 10, "#f6d28a", rx=3), R(31, 401, 38, 9, "#e98a96", rx=3), R(34, 393, 32, 8, "#f4f0e8",
                                                                                   rx=3),
          D("M100,420 q2,-10 14,-10 l16,0 q8,0 8,10 l0,22 l-6,0 l0,-16 l-24,0 l0,16 l-8,0z", "#8fb8d8"),
          E(50, 474, 10, 4, "#e98a96"), E(72, 474, 10, 4, "#e98a96"))
    p.finish("#f2e2d2", 0.1)
    return p, (0, 124, 384, 166.4)


# ---------------------------------------------------------------- bathroom

def bathroom(thumb=False):
    p = Pic(thumb)
    up = p.pattern(32, 32, [R(0, 0, 32, 32, "#dcd2c4"), R(1, 1, 30, 30, "#f6f1e8", rx=2)])
    p.add(R(0, 0, W, 250, up))
    low = p.pattern(32, 32, [R(0, 0, 32, 32, "#7fb6b2"), R(1, 1, 30, 30, "#a6d3cd", rx=2)])
    p.add(R(0, 250, W, 130, low), R(0, 246, W, 6, "#f9f4ec"), R(0, 252, W, 2, "#7fb6b2"))
    p.add(R(0, 0, W, 380, p.lin([(0, "#fff6e6", 0.25), (1, "#ffffff", 0)])))
    # frosted window over the tub; the thumbnail hangs window and mirror lower, next to the tub
    wdy, mdy = (74, 62) if thumb else (0, 0)
    p.add(G([R(26, 100, 96, 110, "#fbf6ee", rx=4),
             R(32, 106, 84, 98, p.lin([(0, "#e6f2f4"), (1, "#cfe6ea")]), rx=2),
             L(74, 106, 74, 204, "#fbf6ee", 4), P([(40, 190), (64, 116), (72, 116), (48, 190)], "#ffffff", opacity=0.5),
             R(20, 208, 108, 8, "#f2ebe0", rx=2), C(44, 200, 7, "#7fb26a"), R(40, 202, 8, 8, "#e8a67a", rx=1),
             C(104, 198, 9, "#6fa55e"), C(98, 194, 6, "#8cc47a"), R(98, 200, 12, 10, "#f2ebe0", rx=1)],
            transform=f"translate(0,{wdy})"))
    # floor
    p.add(R(0, 380, W, 188, "#efe6da"))
    tiles = []
    vx, vy = 192, 250
    rows = [380, 396, 418, 448, 490, 548, 620]
    for r in range(len(rows) - 1):
        for c in range(-12, 12):
            if (r + c) % 2:
                continue
            y0, y1 = rows[r], rows[r + 1]

            def fx(cc, y):
                return vx + cc * 32 * (y - vy) / (380 - vy)

            tiles.append(P([(fx(c, y0), y0), (fx(c + 1, y0), y0), (fx(c + 1, y1), y1), (fx(c, y1), y1)], "#9ccac4"))
    p.add(G(tiles, opacity=0.55, clip_path=p.clip([R(0, 380, W, 188, "#fff")])))
    # bathtub with foam
    p.add(E(90, 458, 110, 10, "#5a6a6a", opacity=0.18))
    p.add(D("M-10,344 L184,344 Q182,440 150,452 L10,452 Q-10,440 -10,344Z",
            p.lin([(0, "#ffffff"), (1, "#e3e8ea")])))
    p.add(R(-12, 336, 200, 12, "#ffffff", rx=6), R(-12, 346, 200, 3, "#d3dbde"))
    for x, y, r in ((20, 332, 14), (44, 326, 18), (72, 330, 14), (96, 322, 16), (124, 330, 13), (150, 332, 10),
                    (60, 314, 10), (108, 312, 9)):
        p.add(C(x, y, r, "#fbfdff"), C(x - r * 0.3, y - r * 0.3, r * 0.35, "#ffffff"),
              C(x, y, r, "none", stroke="#dbe8ee", stroke_width=1))
    p.add(R(160, 300, 6, 38, "#c9ccd0", rx=3), D("M160,300 q0,-12 -14,-12 l0,6 q8,0 8,6z", "#c9ccd0"),
          D("M30,460 l0,10 M150,460 l0,10", "none", stroke="#c9a074", stroke_width=6, stroke_linecap="round"))
    # towel hung over the rim
    p.add(D("M104,334 Q126,328 150,334 L148,400 Q126,404 106,400Z", "#f4b8c0"),
          R(106, 386, 42, 4, "#ffffff", opacity=0.6), D("M104,334 Q126,328 150,334 L150,346 Q126,340 104,346Z",
                                                         "#e99aa6"))
    p.add(E(140, 328, 8, 6, "#fbd45a"), C(145, 320, 5, "#fbd45a"), P([(149, 320), (155, 322), (149, 323)],
                                                                    "#f29a3a"))
    # mirror, sink and cabinet on the right
    p.add(G([R(270, 108, 96, 140, "#c9a074", rx=48),
             R(276, 114, 84, 128, p.lin([(0, "#dfeef0"), (1, "#c4dcde")]), rx=42),
             P([(290, 160), (318, 124), (324, 130), (296, 168)], "#ffffff", opacity=0.55),
             P([(300, 180), (334, 140), (336, 148), (304, 186)], "#ffffff", opacity=0.35)],
            transform=f"translate(0,{mdy})"))
    p.add(R(250, 322, 134, 14, "#fbf6ee", rx=3), E(318, 324, 28, 5, "#dfe6e8"),
          R(316, 300, 5, 22, "#c9ccd0", rx=2), D("M316,302 q0,-6 10,-6 l0,4 q-6,0 -6,4z", "#c9ccd0"))
    p.add(R(256, 336, 124, 46, "#e8d6c0"), R(260, 340, 56, 38, "#f0e2d0", rx=2), R(320, 340, 56, 38, "#f0e2d0",
                                                                                     rx=2),
          R(308, 354, 4, 10, "#c9a074", rx=2), R(324, 354, 4, 10, "#c9a074", rx=2))
    p.add(R(262, 300, 12, 22, "#f4b8c0", rx=3), R(265, 294, 6, 6, "#e98a96"),
          R(280, 306, 10, 16, "#a6d3cd", rx=3), R(352, 304, 14, 18, "#fbe29a", rx=4))
    p.add(R(40, 474, 110, 36, "#f6c1b0", rx=10), R(46, 480, 98, 24, "none", stroke="#fbe2d8", stroke_width=2, rx=7))
    # potted plant on the floor, right
    p.add(E(340, 480, 30, 6, "#3a4a40", opacity=0.2), P([(318, 430), (362, 430), (356, 478), (324, 478)],
                                                       "#e8a67a"),
          R(314, 424, 52, 9, "#d8966a", rx=2))
    for d, c in (("M340,426 Q300,380 290,346 Q326,372 344,424Z", "#5f9d5a"),
                 ("M340,426 Q360,360 380,330 Q372,380 346,426Z", "#6fae62"),
                 ("M340,426 Q330,370 340,320 Q352,372 344,426Z", "#7fbe6e"),
                 ("M340,426 Q300,410 280,400 Q310,396 338,424Z", "#6fae62"),
                 ("M340,426 Q384,404 392,396 Q380,420 342,428Z", "#5f9d5a")):
        p.add(D(d, c))
    p.finish("#f4e6d6", 0.1, glow="#fffaf0")
    return p, (0, 180, 384, 166.4)


# ---------------------------------------------------------------- hot spring

def rock(pic, x, y, w, h, seed, light="#9a92a4", dark="#4a4658"):
    """A rounded boulder centred on (x, y); seed varies the outline."""
    rnd = random.Random(seed)
    pts = []
    for i in range(9):
        a = math.pi + i / 8 * math.pi  # upper half, left to right
        r = 1 + rnd.uniform(-0.12, 0.1)
        pts.append((x + math.cos(a) * w / 2 * r, y + math.sin(a) * h * r))
    pts.append((x + w / 2, y + h * 0.25))
    pts.append((x - w / 2, y + h * 0.25))
    d = f"M{num(pts[0][0])},{num(pts[0][1])} "
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        d += f"Q{num(x0)},{num(y0)} {num((x0 + x1) / 2)},{num((y0 + y1) / 2)} "
    g = pic.lin([(0, light), (1, dark)])
    return G([E(x, y + h * 0.25, w * 0.55, h * 0.16, "#1a2a36", opacity=0.35), D(d + "Z", g), E(x - w * 0.12, y - h * 0.62, w * 0.22, h * 0.12, "#c8c0cc", opacity=0.45)])


def hotspring(thumb=False):
    p = Pic(thumb)
    fb = 282 if thumb else 372  # fence bottom; the thumbnail squeezes the fence so the pool shows
    pt = fb + 20  # far edge of the water
    rnd = random.Random(7)
    p.add(R(0, 0, W, 330, p.lin([(0, "#1e2750"), (0.45, "#3e3f72"), (0.8, "#8a6486"), (1, "#d49a84")])))
    for _ in range(46):
        x, y = rnd.uniform(0, W), rnd.uniform(6, 220)
        p.add(C(x, y, rnd.choice((0.7, 0.9, 1.2)), "#fff8e8", opacity=rnd.uniform(0.4, 0.9)))
    mx, my = (318, 194) if thumb else (300, 96)
    p.add(lantern_glow(p, mx, my, 50, "#fff3d0", 0.45), C(mx, my, 18, "#fdf1d0"),
          C(mx - 6, my - 4, 4, "#efe0b8"), C(mx + 5, my + 5, 3, "#efe0b8"))
    # mountains
    p.add(D("M0,270 L60,220 L110,250 L170,196 L236,246 L290,214 L384,262 L384,330 L0,330Z", "#3a3660"),
          D("M0,300 L70,262 L140,290 L210,256 L300,292 L384,270 L384,330 L0,330Z", "#4a3f66"))
    # pine branch, top left, and maple, top right
    for d in ("M0,40 Q60,60 130,50", "M0,96 Q50,104 96,124"):
        p.add(D(d, "none", stroke="#3a2a22", stroke_width=5, stroke_linecap="round"))
    for cx, cy, r in ((30, 44, 22), (78, 52, 24), (122, 44, 18), (40, 100, 20), (86, 118, 18)):
        p.add(E(cx, cy, r * 1.3, r * 0.6, "#2f4a44"), E(cx, cy - 4, r, r * 0.4, "#3e5c52"))
    # bamboo fence
    p.add(R(0, 220, W, fb - 220, "#4a3428"))
    for i in range(34):
        x = i * 11.6
        c = ["#9a7250", "#8a6446", "#a67c58"][i % 3]
        top = 230 + (i % 2) * 4
        p.add(R(x, top, 10.6, fb - top, c, rx=3), R(x + 2, top + 4, 2, fb - top - 8, "#d8b080", opacity=0.4))
    ties = (262, 312) if not thumb else (242, 262)
    for yy in ties:
        p.add(R(0, yy, W, 7, "#4e3628"), R(0, yy, W, 2, "#7a5a42"))
    p.add(R(0, 220, W, fb - 220, p.lin([(0, "#1e1830", 0.45), (0.35, "#1e1830", 0.05), (1, "#1e1830", 0.35)])))
    p.add(R(0, 214, W, 12, "#3a2a22"), R(0, 212, W, 3, "#5a4436"))
    p.add(D("M384,150 Q330,140 292,170", "none", stroke="#3a2a22", stroke_width=4, stroke_linecap="round"))
    for i, (x, y) in enumerate(((356, 138), (330, 150), (306, 164), (366, 166), (344, 176), (318, 132),
                                (290, 180))):
        c = ["#d0503a", "#e0683e", "#c8403a"][i % 3]
        p.add(D(f"M{x},{y - 9} l3,6 l6,-2 l-3,6 l5,3 l-7,1 l-4,5 l-4,-5 l-7,-1 l5,-3 l-3,-6 l6,2z", c))
    # hanging paper lanterns along the fence
    p.add(D("M0,198 Q96,218 192,202 Q288,218 384,198", "none", stroke="#2a1e1a", stroke_width=1.2))
    for x in (40, 120, 264, 344):
        y = 212 + (4 if x in (120, 264) else 0)
        p.add(lantern_glow(p, x, y + 16, 54, "#ffb060", 0.55))
        p.add(R(x - 6, y, 12, 4, "#2a1e1a"), E(x, y + 16, 11, 14, "#e8583e"), E(x - 3, y + 14, 4, 9, "#ff8a5a"),
              L(x - 10, y + 12, x + 10, y + 12, "#b83e2e", 0.8), L(x - 10, y + 20, x + 10, y + 20, "#b83e2e", 0.8),
              R(x - 6, y + 28, 12, 4, "#2a1e1a"))
    # ground between fence and water, the stone lantern and the far rocks
    p.add(R(0, fb - 8, W, 40, "#3e3848"))
    ly = fb - 8
    sx = 192 if thumb else 58  # the thumbnail has no figure, so the lantern takes the middle
    p.add(lantern_glow(p, sx, ly - 60, 64, "#ffd08a", 0.55))
    stone = "#8a8494"
    p.add(R(sx - 12, ly - 44, 24, 44, stone), R(sx - 24, ly - 52, 48, 10, "#9a94a4", rx=2), R(sx - 18, ly - 80, 36, 30, stone),
          R(sx - 10, ly - 74, 20, 18, "#ffd98a"), R(sx - 4, ly - 74, 2, 18, stone), R(sx + 2, ly - 74, 2, 18, stone),
          P([(sx - 32, ly - 78), (sx + 32, ly - 78), (sx + 14, ly - 96), (sx - 14, ly - 96)], "#9a94a4"), C(sx, ly - 102, 6, "#9a94a4"))
    p.add(D(f"M0,{pt} Q60,{pt - 8} 120,{pt} Q192,{pt + 6} 264,{pt} Q330,{pt - 8} 384,{pt - 2} L384,568 L0,568Z",
            p.lin([(0, "#24475e"), (0.35, "#2f6074"), (1, "#3c7480")])))
    glow = p.blur(5)
    for x, c in ((40, "#ffb060"), (120, "#ffb060"), (264, "#ffb060"), (344, "#ffb060"), (sx, "#ffd08a")):
        p.add(R(x - 7, pt + 6, 14, 70, c, opacity=0.35, filter=glow, rx=7))
    for k in range(8):
        x = rnd.uniform(0, 330)
        y = pt + 14 + k * 20
        p.add(el("ellipse", cx=x + 30, cy=y, rx=rnd.uniform(24, 50), ry=3, fill="none", stroke="#cfeae6",
                 stroke_width=1.2, opacity=0.35))
    for i, (x, w, h) in enumerate(((10, 80, 22), (70, 56, 18), (124, 40, 12), (252, 50, 12), (310, 64, 20),
                                   (366, 70, 24))):
        p.add(rock(p, x, pt + 4, w, h, i))
    if not thumb:
        p.add(rock(p, 10, 486, 120, 46, 11, "#7a7484", "#3a3646"),
              rock(p, 370, 494, 120, 50, 12, "#7a7484", "#3a3646"))
    # steam
    steam = p.blur(8)
    mist = p.blur(12)
    p.add(E(192, pt + 6, 230, 18, "#ffffff", opacity=0.3, filter=mist),
          E(110, pt + 50, 120, 16, "#ffffff", opacity=0.18, filter=mist),
          E(290, pt + 80, 120, 16, "#ffffff", opacity=0.16, filter=mist))
    wisps = ((40, 0, 1.0), (140, -12, 1.2), (236, 6, 1.1), (330, -16, 1.0), (96, 70, 0.9), (290, 60, 1.0))
    for x, dy, sc in wisps:
        y = pt + 10 + dy
        p.add(D(f"M{x},{y} q{-22 * sc},{-30 * sc} 0,{-60 * sc} q{22 * sc},{-30 * sc} 0,{-70 * sc}", "none",
                stroke="#ffffff", stroke_width=20 * sc, stroke_linecap="round", opacity=0.3, filter=steam))
    p.finish("#4a3f66", 0.06, glow="#ffd9b0", glow_opacity=0.14, vignette=0.25)
    return p, (0, 176, 384, 166.4)


PLACES = [("classroom", classroom), ("cakeshop", cakeshop), ("nightclub", nightclub),
          ("countryside", countryside), ("beach", beach), ("ballroom", ballroom), ("bedroom", bedroom),
          ("changingroom", changingroom), ("bathroom", bathroom), ("hotspring", hotspring)]


def write_all():
    os.makedirs(ART, exist_ok=True)
    for name, draw in PLACES:
        pic, _ = draw()
        with open(os.path.join(ART, f"{name}.svg"), "w") as f:
            f.write(svg(pic, W, H, (0, 0, W, H)))
        pic, crop = draw(thumb=True)
        with open(os.path.join(ART, f"{name}Thumbnail.svg"), "w") as f:
            f.write(svg(pic, THUMB_W, THUMB_H, crop))


def sheet(out):
    os.makedirs(out, exist_ok=True)
    pngs = []
    for name, _ in PLACES:
        for suffix in ("", "Thumbnail"):
            png = os.path.join(out, f"{name}{suffix}.png")
            rasterise(os.path.join(ART, f"{name}{suffix}.svg"), png)
        pngs.append(os.path.join(out, f"{name}.png"))
    thumbs = [os.path.join(out, f"{n}Thumbnail.png") for n, _ in PLACES]
    subprocess.run(["montage", *pngs, "-tile", "5x2", "-geometry", "192x284+4+4", "-background", "#333",
                    os.path.join(out, "sheet-backdrops.png")], check=True)
    subprocess.run(["montage", *thumbs, "-tile", "2x5", "-geometry", "150x65+6+6", "-background", "#333",
                    os.path.join(out, "sheet-thumbnails.png")], check=True)


if __name__ == "__main__":
    write_all()
    if len(sys.argv) == 3 and sys.argv[1] == "--sheet":
        sheet(sys.argv[2])
    elif len(sys.argv) != 1:
        sys.exit(__doc__)
