#!/usr/bin/env python3
# Draws every part of Suzu's figure rig as art/NAME.svg, each in the units of its parent group so the parts meet.
# Needs python3 (standard library) and the rig tables (tools/rigtables.py); run it, then tools/rig-preview.py.
"""Rig art.

Every shape below is written in the coordinates of the group that holds the part (head units for the
head, body units for the body, eye-group units for the eyes, mouth-group units for the mouths; one unit
is one point of the 320x480 screen). Each SVG maps those units back to its own pixels by the inverse of
the part's placement, so parts drawn against the same outline line up when the game places them.
Paired layers (left and right halves of a top) draw the same garment, each cut to its own frame.
"""

import math
import os

import rigtables as rig
from svgkit import Drawing, stop_list, svg_open
from svgkit import num as f

ROOT = rig.ROOT

# ---------------------------------------------------------------- palette
LINE = "#5a3024"        # outline of hair, clothes and lashes
SKIN = "#ffe6d8"
SKIN_SH = "#f7c9b6"
SKIN_SH2 = "#eeb19d"
SKIN_LINE = "#c47f6a"
BLUSH = "#ff8d9c"
HAIR = "#9a5431"
HAIR_D = "#723a22"
HAIR_DD = "#4e2416"
HAIR_HI = "#e7a974"
IRIS_D = "#5b230f"
IRIS = "#a9541f"
IRIS_L = "#f0a850"
PUPIL = "#2b0f08"
LASH = "#3a1a12"
BASE = "#4d5677"        # band top and swim briefs under every costume
BASE_D = "#3a4160"
BASE_L = "#6d789c"
NAVY = "#2f3b68"
NAVY_D = "#222b50"
WHITE = "#fbfaf7"
WHITE_SH = "#dfe2ee"
RED = "#d93a4e"
RED_D = "#a82438"
CORAL = "#f27b7d"
CORAL_D = "#d85e65"
SWIM = "#ff9b45"
SWIM_D = "#e57a2b"
WINE = "#9c1f40"
WINE_D = "#6c1029"
WINE_L = "#c8476a"
GOLD = "#e9bf5a"
GOLD_D = "#b58a2c"
TOWEL = "#fdf9f4"
TOWEL_SH = "#e8ddd3"
TOWEL_STRIPE = "#f3b3c1"
TANK = "#f8dc7a"
TANK_D = "#e6bd4f"
DENIM = "#5d80b2"
DENIM_D = "#466593"
DENIM_L = "#86a4cc"


# ---------------------------------------------------------------- geometry helpers
def cr_segments(pts, closed):
    """Catmull-Rom through pts as cubic Bezier segments; a point (x, y, 'c') is a sharp corner."""
    n = len(pts)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0], p1[1]) if len(p1) > 2 else (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0], p2[1]) if len(p2) > 2 else (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append((p1[:2], c1, c2, p2[:2]))
    return segs


def path(pts, closed=True):
    segs = cr_segments(pts, closed)
    d = [f"M{f(pts[0][0])},{f(pts[0][1])}"]
    for _, c1, c2, p2 in segs:
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    if closed:
        d.append("Z")
    return "".join(d)


def sample(pts, per_seg=12, closed=False):
    """Dense points along the Catmull-Rom curve (for outlines that several layers must share)."""
    out = []
    for p1, c1, c2, p2 in cr_segments(pts, closed):
        for k in range(per_seg):
            t = k / per_seg
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            out.append((a * p1[0] + b * c1[0] + c * c2[0] + d * p2[0], a * p1[1] + b * c1[1] + c * c2[1] + d * p2[1]))
    if not closed:
        out.append(pts[-1][:2])
    return out


def closed_run(pts, i0, i1, per_seg=10):
    """Dense points along the closed Catmull-Rom curve through pts, from point i0 to point i1 (len(pts) is the
    first point again): to outline part of a closed shape exactly where its fill ends."""
    segs = cr_segments(pts, True)[i0:i1]
    out = []
    for p1, c1, c2, p2 in segs:
        for k in range(per_seg):
            t = k / per_seg
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            out.append((a * p1[0] + b * c1[0] + c * c2[0] + d * p2[0], a * p1[1] + b * c1[1] + c * c2[1] + d * p2[1]))
    return out + [segs[-1][3]]


def poly(pts, closed=True):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
    return d + ("Z" if closed else "")


def mx(pts, about=0.0):
    """Mirror points about the vertical line x = about (keeps corner marks), in reverse order."""
    return [(2 * about - p[0],) + tuple(p[1:]) for p in reversed(pts)]


def sym(half, about=0.0):
    """Closed outline from its right half (top to bottom) and that half mirrored."""
    return half + mx(half, about)


def side_at(curve, y):
    """x of a dense, top-to-bottom side curve at height y (linear between samples)."""
    for (x1, y1), (x2, y2) in zip(curve, curve[1:]):
        if y1 <= y <= y2 and y2 != y1:
            return x1 + (x2 - x1) * (y - y1) / (y2 - y1)
    return curve[0][0] if y < curve[0][1] else curve[-1][0]


def side_between(curve, y0, y1, dx=0.0, mirror=False):
    """The part of a side curve between two heights, pushed outwards by dx (a number, or a function of y),
    mirrored to the left if asked. Its ends are corners, so the hem and the armhole do not bulge."""
    push = dx if callable(dx) else (lambda y: dx)
    pts = [(x + push(y), y) for x, y in curve if y0 + 0.5 < y < y1 - 0.5]
    pts = [(side_at(curve, y0) + push(y0), y0, "c")] + pts + [(side_at(curve, y1) + push(y1), y1, "c")]
    if mirror:
        pts = [(-p[0],) + tuple(p[1:]) for p in pts]
    return pts


# ---------------------------------------------------------------- SVG building
def common(op, clip, mask=None):
    """The opacity, clip and mask attributes shared by every element."""
    return ((f' opacity="{op:g}"' if op is not None else "") + (f' clip-path="{clip}"' if clip else "")
            + (f' mask="{mask}"' if mask else ""))


class Art(Drawing):
    """One part image: defs, body, and the frame in which the body is written."""

    def lin(self, x1, y1, x2, y2, stops):
        return self.define("g", lambda i: f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" '
                                          f'y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{stop_list(stops)}</linearGradient>')

    def rad(self, cx, cy, rx, ry, stops):
        return self.define("g", lambda i: f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="0" cy="0" '
                                          f'r="1" gradientTransform="translate({f(cx)},{f(cy)}) scale({f(rx)},{f(ry)})">'
                                          f'{stop_list(stops)}</radialGradient>')

    def clip(self, d):
        return super().clip(f'<path d="{d}"/>')

    def alpha_mask(self, content):
        """A mask that keeps what its content covers, by the content's opacity (colours do not count)."""
        mid = self.uid("m")
        self.defs.append(f'<mask id="{mid}" mask-type="alpha" maskUnits="userSpaceOnUse" x="-2000" y="-2000" '
                         f'width="4000" height="4000">{content}</mask>')
        return f"url(#{mid})"

    def fade(self, x1, y1, x2, y2):
        """A paint for mask content: opaque on the (x1, y1) side, clear from (x2, y2) on, a linear ramp between.
        Edges that fade out over a few units leave no dark seam where the game filters the image over a
        layer of the same colour (its transparent pixels are black)."""
        return self.lin(x1, y1, x2, y2, [(0, "#000", 1), (1, "#000", 0)])

    def soft_edges(self, edges, width, blur=1.2):
        """A mask that fades what it masks out towards the given edges (open lists of points) over about width:
        for edges that lie on a layer of the same colour below, which slides under them as she moves."""
        fid, mid = self.uid("f"), self.uid("m")
        xs = [p[0] for e in edges for p in e]
        ys = [p[1] for e in edges for p in e]
        pad = width + 4 * blur
        box = f'x="{f(min(xs) - pad)}" y="{f(min(ys) - pad)}" width="{f(max(xs) - min(xs) + 2 * pad)}" ' \
              f'height="{f(max(ys) - min(ys) + 2 * pad)}"'
        self.defs.append(f'<filter id="{fid}" filterUnits="userSpaceOnUse" {box}>'
                         f'<feGaussianBlur stdDeviation="{f(blur)}"/></filter>')
        # named colours: the preview's probe repaints #rgb colours and would change what the mask keeps
        lines = "".join(f'<path d="{path(e, False)}" fill="none" stroke="black" stroke-width="{f(width)}" '
                        f'stroke-linecap="round" stroke-linejoin="round"/>' for e in edges)
        self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-1000" y="-1000" width="2000" '
                         f'height="2000"><rect x="-1000" y="-1000" width="2000" height="2000" fill="white"/>'
                         f'<g filter="url(#{fid})">{lines}</g></mask>')
        return f"url(#{mid})"

    def shape(self, d, fill="none", stroke=None, sw=1.0, op=None, clip=None, mask=None):
        a = f'd="{d}" fill="{fill}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        self.add(f"<path {a}{common(op, clip, mask)}/>")

    def line(self, pts, stroke, sw=1.0, op=None, closed=False):
        self.shape(path(pts, closed), "none", stroke, sw, op)

    def blurred(self, d, fill, std, op=None, clip=None):
        """A shape with its edges blurred by std (in the drawing's units): shading that draws no line."""
        blur = self.blur(std)
        self.add(f'<g{common(None, clip)}><path d="{d}" fill="{fill}" filter="{blur}"{common(op, None)}/></g>')

    def ellipse(self, cx, cy, rx, ry, fill, op=None, stroke=None, sw=1.0, clip=None):
        a = f'cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}"'
        self.add(f"<ellipse {a}{common(op, clip)}/>")

    def group(self, inner, clip=None, op=None, gid=None, mask=None):
        name = f' id="{gid}"' if gid else ""
        self.add(f"<g{name}{common(op, clip, mask)}>")
        inner()
        self.add("</g>")


def taper(pts, w0, w1, wmid=None, per_seg=10):
    """A filled stroke along pts whose width runs w0 -> (wmid) -> w1: lashes, brows, strands."""
    c = sample(pts, per_seg)
    n = len(c)
    left, right = [], []
    for i, (x, y) in enumerate(c):
        a = c[max(i - 1, 0)]
        b = c[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        t = i / (n - 1)
        if wmid is None:
            w = w0 + (w1 - w0) * t
        else:
            w = w0 + (wmid - w0) * (t / 0.5) if t < 0.5 else wmid + (w1 - wmid) * ((t - 0.5) / 0.5)
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
    return poly(left + right[::-1])


# ---------------------------------------------------------------- shared outlines
# Head units: origin at the head group's centre. Body units: origin at the body group; a body point is
# head point + (0, -167) at rest.
# The forehead is drawn narrow: the fringe that covers it sways and widens, and must never uncover its corners.
FACE_HALF = [(0, -80.5), (24, -79), (38, -73), (48, -62), (55, -48), (60, -32), (62.5, -14), (63, 4), (61.6, 22),
             (57.6, 38), (49.5, 52), (37, 64), (21.5, 73.4), (8, 78.2)]
FACE = sym(FACE_HALF)
FACE_EDGE = FACE[5:len(FACE) - 5]


# Left eye white, in left-eye-group units (outer corner on the left). The right eye is its mirror about x = 2.
EYE_WHITE = [(-16, -5), (-12.5, -10.2), (-5, -12.8), (5, -12.9), (12.6, -10.6), (16, -5), (16.2, 2.5),
             (13.6, 8.6), (6.5, 12.4), (-3.5, 13.2), (-11, 10.6), (-15.2, 4.5)]
IRIS_C = (3.0, 0.0)
IRIS_R = (10.4, 13.2)

# Torso outline, right half, body units: neck, shoulder, then the side from the armpit to the thighs.
NECK_X = 16.5
SHOULDER = [(NECK_X, -131.25, "c"), (NECK_X, -86), (17.6, -78.5), (24, -72.5), (40, -67.6), (60, -63.6),
            (75.5, -58.4), (85.4, -50), (89, -38.5), (89.1, -28, "c")]
SIDE_PTS = [(66, -24), (62.2, -16), (60.2, 0), (55.5, 20), (47.5, 40), (48.2, 55), (51.4, 72), (53, 90),
            (53, 110), (51.6, 131.25)]
SIDE = sample(SIDE_PTS, 16)
SHOULDER_LINE = sample(SHOULDER[2:], 12)


def torso_outline():
    half = SHOULDER + [(78, -21.5), (69, -22.5)] + SIDE_PTS[:-1] + [(51.6, 131.25, "c")]
    return sym(half)


# ---------------------------------------------------------------- head
def face2(a):
    # the shadow of the chin on the neck: under the face, faded before the frame's bottom edge
    a.ellipse(0, 73.5, 12, 6.8, a.rad(0, 73.5, 12, 6.8, [(0, SKIN_SH2, 0.9), (1, SKIN_SH2, 0)]))
    a.shape(path(FACE), SKIN)
    # shade along the jaw and under the hair line
    clip = a.clip(path(FACE))
    a.shape(path([(-64, 20), (-58, 46), (-40, 64), (-18, 76), (0, 80), (18, 76), (40, 64), (58, 46), (64, 20),
                  (60, 44), (45, 58), (24, 68), (0, 72), (-24, 68), (-45, 58), (-60, 44)]),
            a.lin(0, 40, 0, 80, [(0, SKIN_SH, 0), (1, SKIN_SH, 0.9)]), clip=clip)
    a.shape(path([(-66, -82), (66, -82), (66, -40), (40, -48), (0, -52), (-40, -48), (-66, -40)]),
            a.lin(0, -82, 0, -40, [(0, SKIN_SH2, 0.9), (1, SKIN_SH, 0)]), clip=clip)
    a.shape(path(FACE_EDGE, closed=False), stroke=a.lin(0, -34, 0, -16, [(0, SKIN_LINE, 0), (1, SKIN_LINE, 1)]),
            sw=1.1)
    # a faint light on the chin
    a.ellipse(0, 70, 6, 2.5, a.rad(0, 70, 6, 2.5, [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))


def left_eye(a):
    a.shape(path(EYE_WHITE), a.lin(0, -13, 0, 13, [(0, "#efe6ee"), (0.45, "#ffffff"), (1, "#fffaf6")]))


def eye_ball(a):
    cx, cy = IRIS_C
    rx, ry = IRIS_R
    a.ellipse(cx, cy, rx, ry, a.lin(0, -ry, 0, ry, [(0, IRIS_D), (0.45, IRIS), (1, IRIS_L)]))
    a.ellipse(cx, cy + 4.5, rx * 0.72, ry * 0.5, a.rad(cx, cy + 7, rx * 0.8, ry * 0.55,
                                                          [(0, "#ffd27a", 0.8), (1, "#ffd27a", 0)]))
    a.ellipse(cx, cy + 0.5, 4.4, 5.8, a.rad(cx, cy, 4.4, 5.8, [(0, "#1c0804"), (0.8, PUPIL), (1, "#4a1a0c")]))
    for k in range(-3, 4):
        ang = math.pi / 2 + k * 0.28
        x1, y1 = cx + math.cos(ang) * 5.5, cy + math.sin(ang) * 6.8
        x2, y2 = cx + math.cos(ang) * 9.2, cy + math.sin(ang) * 11.6
        a.shape(f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", stroke="#ffe0a0", sw=0.5, op=0.5)
    a.ellipse(cx, cy, rx, ry, "none", stroke="#3c1509", sw=0.9)


def eye_shadow(a, mirror):
    white = mx(EYE_WHITE, 1.0) if mirror else EYE_WHITE
    clip = a.clip(path(white))
    a.shape(path([(-20, -16), (24, -16), (24, 3), (2, -2), (-20, 3)]),
            a.lin(0, -13, 0, 2, [(0, "#6a3a52"), (0.55, "#8a5a70", 0.7), (1, "#8a5a70", 0)]), clip=clip)


def left_eye_shadow(a):
    eye_shadow(a, False)


def right_eye_shadow(a):
    eye_shadow(a, True)


def eye_reflect(a):
    a.ellipse(-0.6, -2.2, 3.7, 3.1, "#ffffff")
    a.ellipse(7.9, 3.2, 1.7, 1.45, "#ffffff", op=0.95)
    a.ellipse(8.6, -3.4, 0.9, 0.8, "#ffffff", op=0.8)


LOWER_LASH = [(-14.4, 7.6), (-10, 11.4), (-3, 13.4), (5.5, 13.3)]
UPPER_LASH = [(-17.2, -4.2, "c"), (-12.6, -10), (-4.5, -12.6), (5.5, -12.6), (12.8, -10), (16.4, -4.4, "c"),
              (15.2, -8.6), (11.4, -13.9), (3.5, -16.4), (-6, -16.5), (-13.2, -14.8), (-18.8, -12), (-21.6, -11.4, "c"),
              (-19.4, -8.6)]
CREASE = [(-13, -19.2), (-4, -21), (6, -20.4), (11.5, -18)]


def lower_lid(a, mirror):
    pts = mx(LOWER_LASH, 1.0)[::-1] if mirror else LOWER_LASH
    a.shape(taper(pts, 1.4, 0.3, 1.5), "#7a3a2c")
    sk = [(x, y + 1.6) for x, y in pts]
    a.shape(taper(sk, 0.6, 0.2, 1.2), "#ffffff", op=0.5)


def left_lower_lid(a):
    lower_lid(a, False)


def right_lower_lid(a):
    lower_lid(a, True)


def upper_lid(a, mirror):
    lash = mx(UPPER_LASH, 1.0) if mirror else UPPER_LASH
    crease = mx(CREASE, 1.0) if mirror else CREASE
    a.shape(path(lash), a.lin(-20 if not mirror else 22, 0, 16 if not mirror else -14, 0,
                               [(0, LASH), (0.7, LASH), (1, "#6a3322")]))
    a.line(crease, SKIN_LINE, 0.75, op=0.8)
    # a lash at the outer corner, short enough for the closing lid to cover
    out = -1 if not mirror else 1
    ox = -18.5 if not mirror else 20.5
    a.shape(taper([(ox, -10.5), (ox + out * 2.2, -13.4), (ox + out * 2.6, -15.4)], 1.2, 0.2), LASH)


def left_upper_lid(a):
    upper_lid(a, False)


def right_upper_lid(a):
    upper_lid(a, True)


# The closing lid's lower edge, which is its lash line, drawn lowered (y -8) over the right eye. The left eye
# shows the lid mirrored, 2 further right over that eye's features, so the edge clears both eyes. Lowered, it
# runs under the eye white, the iris and the lower lash; at the start of a blink, 10 higher, it crosses the eye
# below the upper lash line everywhere (meeting it at the corners), so the upper lash is hidden at once and
# the eye reads as a lid coming down, with one outline only.
CLOSED_EDGE = [(-19, 4.6), (-15.5, 6.9), (-11.5, 11.2), (-6, 15.2), (0, 16.2), (6.5, 16.2), (11.5, 14.8), (16, 12.4),
               (19.5, 9.4), (22.5, 6.8), (26.2, 3.8)]


def closing_lid(a):
    edge = CLOSED_EDGE
    outline = [(-20.6, -4), (-19.5, -20), (-12, -29.5), (2, -31), (16, -30), (26.2, -24)] + edge[::-1]
    clip = a.clip(path(outline))

    def lid():
        a.shape(path(outline), SKIN)
        # the lid's shade just above its lashes, soft so it draws no second line
        a.blurred(taper([(x, y - 3.2) for x, y in edge[1:-1]], 3, 4, 6.5), SKIN_SH, 1.6, op=0.8, clip=clip)
    # the top and the inner side melt into the face, over which the lid slides
    a.group(lid, mask=a.soft_edges([[(-20.6, 2), (-20.8, -12), (-17, -25), (-8, -31), (8, -31.5), (22, -28.5)]], 6,
                                   1.4))
    # the closed lashes: thin at the inner corner, fuller towards the outer one, with a few short lashes there
    a.shape(taper([(x, y + 0.2) for x, y in edge[1:]], 0.5, 1.1, 2.3), LASH)
    for pts, w in (([(21.5, 7.6), (24, 9.4), (25.6, 11.8)], 1.1), ([(18.2, 10.6), (20.2, 13), (21, 15.4)], 0.9),
                   ([(14.6, 13.6), (15.8, 16), (16.2, 18)], 0.7)):
        a.shape(taper(pts, w, 0.2), LASH)


def nose(a):
    a.ellipse(0.5, 52.6, 5, 2.2, a.rad(0.5, 52.6, 5, 2.2, [(0, SKIN_SH2, 0.7), (1, SKIN_SH2, 0)]))
    a.shape(taper([(2.4, 43.5), (3.6, 48.5), (2.4, 51.6), (0.2, 52.4)], 0.3, 0.9, 1.2), "#d08e78")
    a.ellipse(-0.8, 49.6, 1.2, 0.9, "#ffffff", op=0.6)


def mouth_shape(a, top, bottom, tongue=True):
    """An open mouth from its top edge (left to right) and bottom edge (right to left)."""
    outline = top + bottom
    a.shape(path(outline), "#8c2f32")
    if tongue:
        y_low = max(p[1] for p in bottom)
        height = y_low - min(p[1] for p in top)
        a.ellipse(0, y_low + 0.4, (top[-1][0] - top[0][0]) * 0.3, height * 0.42, "#ef8a8c", clip=a.clip(path(outline)))
    a.shape(path(outline), "none", "#6a2424", 0.8)


def mouth(a):
    a.shape(taper([(-6.8, -1.8), (-3.4, 1.2), (0, 2.0), (3.4, 1.2), (6.8, -1.8)], 0.5, 0.5, 1.3), "#8c3a34")
    a.shape(taper([(-2.2, 3.7), (0, 4.1), (2.2, 3.7)], 0.2, 0.2, 0.7), SKIN_SH2, op=0.8)


def sad_mouth(a):
    a.shape(taper([(-5.6, 2.3), (-2.5, 0.2), (0, -0.3), (2.5, 0.2), (5.6, 2.3)], 0.5, 0.5, 1.2), "#8c3a34")


def smile_talk(a, size):
    w, h = [(3.8, 2.6), (5.0, 5.2), (6.2, 8.2)][size]
    top = [(-w, 0.0, "c"), (-w * 0.4, 0.8), (w * 0.4, 0.8), (w, 0.0, "c")]
    bottom = [(w * 0.7, h * 0.7), (0, h + 0.3), (-w * 0.7, h * 0.7)]
    mouth_shape(a, top, bottom, tongue=size > 0)


def sad_talk(a, size):
    w, h = [(3.2, 2.4), (4.2, 4.6), (5.2, 7.2)][size]
    top = [(-w, 2.0, "c"), (-w * 0.5, 0.0), (0, -0.5), (w * 0.5, 0.0), (w, 2.0, "c")]
    bottom = [(w * 0.6, h + 0.8), (0, h + 1.1), (-w * 0.6, h + 0.8)]
    mouth_shape(a, top, bottom, tongue=size > 0)


def cheek(a):
    a.ellipse(-31, 42, 26, 11.5, a.rad(-31, 42, 26, 11.5, [(0, BLUSH, 0.85), (0.55, BLUSH, 0.45), (1, BLUSH, 0)]))


def eye_brow(a):
    a.shape(taper([(-56.5, -7.2), (-48, -11.2), (-36, -12.6), (-24, -11.8), (-14.5, -9.6)], 0.7, 2.9, 2.2), HAIR_D)


# ---------------------------------------------------------------- hair
# One vertical gradient for all hair, in head units, so a lock laid over the back hair matches its colour;
# it is flat above the eyes, where the fringe and the locks lie on the crown and slide over it as she moves.
def hair_fill(a):
    return a.lin(0, -118, 0, 236, [(0, HAIR), (0.25, HAIR), (1, HAIR_D)])


def strand_lines(a, lines, colour, width, op=0.7, clip=None):
    for pts in lines:
        a.shape(taper(pts, width, 0.2, width * 1.1), colour, op=op, clip=clip)


def shine(a, left, right, y_top, depth, clip=None, op=0.5):
    """The light band across the hair: an arc whose lower edge breaks into points."""
    n = 9
    top, low = [], []
    for k in range(n + 1):
        t = k / n
        x = left + (right - left) * t
        arc = math.sin(t * math.pi)
        top.append((x, y_top - 12 * arc))
        dip = depth * (1.6 if k % 2 else 0.7)
        low.append((x, y_top - 12 * arc + dip * (0.35 + 0.65 * arc)))
    a.shape(path(top + low[::-1]), HAIR_HI, op=op, clip=clip)


def back_hair(a):
    crown_top = [(-86, 8), (-90, -28), (-81, -72), (-56, -102), (-20, -116.5), (16, -116.5), (50, -104),
                 (76, -78), (87.5, -38), (87, 8)]
    right = [(92, 44), (100, 92), (106, 140), (110, 184), (112.5, 214), (106, 234, "c"), (97, 219),
             (86, 232, "c"), (78, 208), (66, 226, "c"), (56, 200)]
    bottom = [(30, 206), (0, 210), (-30, 206)]
    left = [(-58, 202), (-70, 228, "c"), (-82, 208), (-96, 234, "c"), (-106, 218), (-120, 236, "c"),
            (-128, 212), (-124, 176), (-114, 130), (-102, 84), (-92, 44)]
    outline = crown_top + right + bottom + left
    a.shape(path(outline), hair_fill(a))
    clip = a.clip(path(outline))
    # the dark inside, seen beside the neck and the waist
    a.shape(path([(-66, 40), (-40, 58), (0, 64), (40, 58), (66, 40), (62, 120), (58, 215), (0, 222),
                  (-60, 215), (-64, 120)]), a.lin(0, 40, 0, 120, [(0, HAIR_DD, 0.0), (0.25, HAIR_DD, 0.85),
                                                                   (1, HAIR_DD, 0.95)]), clip=clip)
    strand_lines(a, [[(-84, 20), (-98, 90), (-112, 160), (-116, 214)],
                     [(-70, 60), (-82, 120), (-92, 190), (-96, 228)],
                     [(84, 20), (94, 90), (101, 150), (104, 214)],
                     [(72, 60), (80, 130), (86, 200), (86, 226)],
                     [(-106, 120), (-118, 180), (-121, 222)],
                     [(-60, -96), (-78, -60), (-84, -10)], [(56, -96), (76, -60), (82, -10)]], HAIR_D, 1.6, clip=clip)
    strand_lines(a, [[(-82, -20), (-92, 40), (-102, 110)], [(82, -20), (90, 40), (97, 110)]], HAIR_HI, 1.6, 0.4,
                 clip=clip)
    shine(a, -76, 76, -86, 7, clip=clip, op=0.45)
    # darker rim round the crown for volume; the fringe never reaches it
    a.shape(path(crown_top, False), "none", HAIR_D, 9, op=0.45, clip=clip)
    a.shape(path(outline), "none", LINE, 1.1)


def lock(a, top, outer, tip, inner, lines, hi):
    """A lock of hair growing out from under the fringe: its top fades into the hair behind, it ends in a point."""
    outline = top + outer + tip + inner
    y0 = min(p[1] for p in outline)
    clip = a.clip(path(outline))

    def fill():
        a.shape(path(outline), hair_fill(a))
        a.shape(path(outline), a.lin(0, y0 + 60, 0, y0 + 220, [(0, HAIR_D, 0), (1, HAIR_D, 0.45)]), clip=clip)
        for pts in lines:
            a.shape(taper(pts, 1.1, 0.2, 1.3), HAIR_D, op=0.75, clip=clip)
        if hi:
            a.shape(taper(hi, 0.4, 0.3, 2.4), HAIR_HI, op=0.55, clip=clip)
    # the top melts into the crown, which slides under it as her head turns
    inward = 3 if top[-1][0] > top[0][0] else -3
    a.group(fill, mask=a.soft_edges([[(top[0][0] + inward, y0), (top[-1][0] - inward, y0)]], 7))
    edge = outline[len(top) - 1:]
    a.shape(path(edge, closed=False), "none", a.lin(0, y0 + 1, 0, y0 + 7, [(0, LINE, 0), (1, LINE, 1)]), 1.0)


# Each lock's top is narrow and its outer side steep, so that the crown, which slides by up to 16 sideways
# and 9 down under the head as she turns and looks up, stays behind the top; lower down the lock is outlined.
def left_hair1(a):
    lock(a, [(-61, -54), (-67.5, -54)], [(-71.5, -44), (-75.5, -28), (-78.4, 0), (-79.4, 20), (-78.3, 84), (-75, 124),
                                         (-70, 150)],
         [(-64, 163.5, "c")], [(-62, 146), (-61.5, 110), (-60, 66), (-57.4, 24), (-57.8, -14), (-59.5, -44)],
         [[(-70, -30), (-72, 40), (-70, 110), (-66, 150)]], [(-74, -10), (-75.5, 30), (-74.5, 70)])


def left_hair2(a):
    # its inner side reaches in under the fringe at the temple: the fringe narrows there as she turns right
    lock(a, [(-57.5, -50.5), (-65.5, -50.5)], [(-69.5, -38), (-73, -20), (-76.5, 50), (-75.5, 110), (-72, 150),
                                               (-66, 172)],
         [(-57, 180.5, "c")], [(-60, 166), (-63, 140), (-62.5, 100), (-59, 56), (-55.8, 20), (-56.4, -18), (-55.6, -30),
                               (-55.4, -42)],
         [[(-66, -20), (-68.5, 50), (-68, 120), (-63, 168)]], [(-70, 10), (-71.5, 50), (-70.5, 90)])


def right_hair1(a):
    lock(a, [(66, -51.5), (60, -51.5)], [(58.6, -20), (57.8, 14), (55.5, 46), (52, 84), (50.5, 120), (53, 146)],
         [(60, 161, "c")], [(66, 146), (70, 116), (73.5, 70), (75.8, 20), (75.2, -8), (73.4, -30), (70, -44)],
         [[(66, -30), (66, 30), (62, 100), (59, 150)]], [(70, -10), (70.5, 30), (68, 70)])


def right_hair2(a):
    lock(a, [(59, -44), (53, -44)], [(54.8, -14), (56.2, 14), (52, 50), (45, 86), (40.5, 120), (41, 148)],
         [(45, 163.5, "c")], [(49, 146), (50.5, 120), (55, 86), (59.3, 50), (59.8, 14), (59.6, -20)],
         [[(57, -20), (56, 30), (50, 90), (46, 150)]], [(58, 0), (57.5, 30), (55, 55)])


def bang(a, top, body, lines, his, close_top=True, soft=slice(None)):
    """A fringe piece: its top lies on the crown (same colour, no outline), its strands end in points. The
    points of the top in soft lie on the crown in every pose and melt into it, over a narrow band: near the
    temples the forehead passes within about 3 of them."""
    outline = top + body
    clip = a.clip(path(outline))

    def fill():
        a.shape(path(outline), hair_fill(a))
        a.shape(path(outline), a.lin(0, -30, 0, 14, [(0, HAIR_D, 0), (1, HAIR_D, 0.6)]), clip=clip)
        for pts in lines:
            a.shape(taper(pts, 0.2, 0.2, 1.2), HAIR_D, op=0.8, clip=clip)
        for left, right, y in his:
            shine(a, left, right, y, 6, clip=clip, op=0.42)
    # the top melts into the crown, which slides under it as her head turns
    a.group(fill, mask=a.soft_edges([top[soft]], 3.6, 0.7))
    edge = a.lin(0, -94, 0, -66, [(0, LINE, 0), (1, LINE, 1)])
    a.shape(path([top[-1]] + body + ([top[0]] if close_top else []), closed=False), "none", edge, 1.0)


def front_hair_a(a):
    top = [(10, -90), (-12, -93.5), (-34, -88), (-50, -76), (-58.4, -60), (-61, -36)]
    body = [(-59.5, -2, "c"), (-54, -22), (-46.5, -30),
            (-44, 1.5, "c"), (-38, -16), (-31, -25),
            (-28, 6.5, "c"), (-22, -10), (-15, -19),
            (-10, 10, "c"), (-3, -12), (6, -34), (16, -58), (21.5, -78)]
    bang(a, top, body, [[(-40, -74), (-52, -40), (-58, -6)], [(-24, -80), (-34, -36), (-43, -2)],
                        [(-10, -80), (-18, -30), (-27, 3)], [(2, -80), (-4, -30), (-10, 6)]],
         [(-57, 20, -58)], close_top=False, soft=slice(0, 4))


def front_hair_c(a):
    # the outer top is drawn well inside the crown, which slides far across under it when she looks up and
    # to the right; the side comes down along the temple, clear of the image's edge
    top = [(-18, -72), (-6, -89.5), (24, -89.5), (41, -83.5), (53, -71), (59.6, -56), (62, -42)]
    body = [(60, -24), (58, -4, "c"), (52, -28), (46, -20), (43, 0, "c"), (37, -24), (30, -16),
            (26, 4, "c"), (20, -22), (12, -14), (8, 8.5, "c"), (2, -18), (-8, -40)]
    bang(a, top, body, [[(10, -80), (10, -30), (8, 4)], [(28, -80), (30, -30), (26, 0)],
                        [(42, -74), (46, -30), (43, -4)], [(54, -62), (58, -30), (58, -8)]],
         [(-10, 62, -60)], soft=slice(1, 6))


def front_hair_b(a):
    top = [(18, -82), (4, -90), (-14, -91), (-22, -76)]
    body = [(-24, -50), (-16, -22), (-12, 10.5, "c"), (-8, -10), (-2, -20), (7, 7.5, "c"), (10, -14), (16, -36),
            (22, -62)]
    bang(a, top, body, [[(-12, -84), (-14, -30), (-12, 6)], [(6, -84), (8, -30), (6, 4)]],
         [(-26, 24, -61)])


# ---------------------------------------------------------------- body
def torso(a):
    out = torso_outline()
    # Over the arms the shoulder fades out above the armpit: the arm beneath is the same skin, and a hard
    # edge across it shows in the game as a faint seam. The body's side below the armpit stays solid.
    keep = "".join(f'<path d="{poly(pts)}" fill="#000"/>' for pts in (
        [(-62.5, -140), (62.5, -140), (62.5, 140), (-62.5, 140)],
        [(62, -24.6), (66.8, -24.6), (63.2, -16), (62, -16)], [(-62, -24.6), (-66.8, -24.6), (-63.2, -16), (-62, -16)]))
    whole = poly([(-100, -140), (100, -140), (100, 140), (-100, 140)])
    keep += f'<path d="{whole}" fill="{a.fade(0, -35, 0, -22.5)}"/>'
    a.shape(path(out), SKIN, mask=a.alpha_mask(keep))
    clip = a.clip(path(out))
    # soft shade down the sides below the armpits and on the thighs
    for s in (1, -1):
        a.shape(path([(s * 63.2, -16.5), (s * 60, 0), (s * 55, 20), (s * 47, 40), (s * 48, 60), (s * 40, 60),
                      (s * 44, 20), (s * 50, 0), (s * 57, -14)]), SKIN_SH, op=0.8, clip=clip)
    # neck shade under the jaw, kept narrow so the face's own chin shadow leads it
    a.shape(path([(-NECK_X, -100), (NECK_X, -100), (NECK_X, -78), (0, -74), (-NECK_X, -78)]),
            a.lin(0, -100, 0, -74, [(0, SKIN_SH, 0.9), (1, SKIN_SH, 0)]), clip=clip)
    # band top: plain, neutral; its sides stay 3.5 inside the outline, since every top that covers it
    # slides sideways by up to 3 as she sways
    # (the ids name the two garments for the preview's coverage check)
    band = [(-57.8, -13), (-48, -22), (-30, -27.5), (0, -25), (30, -27.5), (48, -22), (57.8, -13),
            (57.4, -6), (56.6, 2, "c"), (30, 8), (0, 6), (-30, 8), (-56.6, 2, "c"), (-57.4, -6)]

    def band_top():
        a.shape(path(band), BASE, clip=clip)
        a.shape(path([(-57.2, -12.4), (-30, -26.6), (0, -24), (30, -26.6), (57.2, -12.4)], False), "none", BASE_L,
                1.2, clip=clip)
        a.shape(path(band), "none", BASE_D, 0.9, clip=clip)
    a.group(band_top, gid="baseTop")
    # swim briefs: cut high at the sides, so that the towel's front (hem at 85) and its sides (hem at 81.8)
    # cover them wholly, however the sides slide
    shorts = (side_between(SIDE, 50, 76, 0.3) + [(40, 79.4), (14, 82.6), (0, 83.2, "c"), (-14, 82.6),
                                                 (-40, 79.4)] + side_between(SIDE, 50, 76, 0.3, True)[::-1])

    def swim_shorts():
        a.shape(path(shorts), BASE, clip=clip)
        a.shape(path([(-48, 52), (0, 54), (48, 52)], False), "none", BASE_L, 2.0, clip=clip)
        a.shape(path(shorts), "none", BASE_D, 0.9, clip=clip)
    a.group(swim_shorts, gid="baseShorts")
    # thighs meet below the briefs
    a.shape(path([(0, 86), (1.2, 116), (2.4, 131.5)], False), "none", SKIN_LINE, 0.9)
    # outline: neck, shoulders, sides
    for s in (1, -1):
        a.shape(path([(s * x, y) for x, y, *_ in SHOULDER[1:]], False), "none", SKIN_LINE, 1.1)
        # the side from just under the armpit, which every top covers: above it the arm and the body are one
        a.shape(poly([(s * x, y) for x, y in SIDE if y >= -16.5], closed=False), "none", SKIN_LINE, 1.1)


def cellar_bones(a):
    for s in (1, -1):
        a.shape(taper([(s * 7, -58.5), (s * 18, -60), (s * 30, -60.2), (s * 40, -58.6)], 0.3, 0.3, 1.1),
                SKIN_SH2, op=0.75)
    a.shape(taper([(-3.5, -60), (0, -56.5), (3.5, -60)], 0.4, 0.4, 0.9), SKIN_SH2, op=0.6)
    a.ellipse(0, -63, 10, 3.5, a.rad(0, -63, 10, 3.5, [(0, SKIN_SH, 0.6), (1, SKIN_SH, 0)]))


def arm_outline(top_y):
    """A bare arm hanging at the right side; top_y is the frame's top edge (hidden under the shoulder)."""
    outer = [(89, -38.5), (89.1, -26), (87.8, 0), (84.6, 34), (81, 70), (78.4, 98)]
    inner = [(64.8, 98), (64, 70), (62.8, 36), (61.2, 0), (60.2, -24), (60, top_y + 1)]
    top = [(61, top_y + 0.5), (79, top_y + 0.5), (86.5, -47)]
    return top + outer, inner


def hand(a, s, x0, y0):
    """A relaxed hand hanging from the wrist at (x0, y0); s = +1 for the right side."""
    h = [(x0 + s * 6.8, y0 - 1), (x0 + s * 8.6, y0 + 9), (x0 + s * 7.2, y0 + 19), (x0 + s * 2.6, y0 + 27.5),
         (x0 - s * 2.2, y0 + 28.5), (x0 - s * 5.6, y0 + 22), (x0 - s * 6.6, y0 + 11), (x0 - s * 6.4, y0 - 1)]
    a.shape(path(h), SKIN)
    a.shape(path(h[:-1], False), "none", SKIN_LINE, 1.0)
    a.shape(taper([(x0 - s * 5, y0 + 8), (x0 - s * 2.2, y0 + 14), (x0 - s * 1.6, y0 + 20)], 0.9, 0.2), SKIN_LINE,
            op=0.7)
    a.shape(taper([(x0 + s * 1.2, y0 + 17), (x0 + s * 3.4, y0 + 23.5)], 0.7, 0.2), SKIN_LINE, op=0.5)


def bare_arm(a, s, top_y):
    top_outer, inner = arm_outline(top_y)
    pts = top_outer + inner
    pts = [(s * x, y) + tuple(p[2:]) for p in pts for x, y in [p[:2]]]
    a.shape(path(pts), SKIN)
    clip = a.clip(path(pts))
    # shade along the inner side, growing out from under the armpit
    a.shape(path([(s * 60.4, -20), (s * 61.8, 0), (s * 63.8, 36), (s * 65.2, 70), (s * 65.6, 99), (s * 71, 99),
                  (s * 70, 70), (s * 68.6, 36), (s * 65.4, 0)]), SKIN_SH, op=0.75, clip=clip)
    a.shape(path([(s * 89.1, -30), (s * 87.8, 0), (s * 84.6, 34), (s * 81, 70), (s * 78.4, 99)], False),
            "none", SKIN_LINE, 1.1)
    a.shape(path([(s * 64.8, 99), (s * 64, 70), (s * 62.8, 36), (s * 61.2, 0), (s * 60.4, -14)], False),
            "none", SKIN_LINE, 1.1)
    a.shape(taper([(s * 79, 31), (s * 82, 34.5), (s * 83, 38)], 0.8, 0.2), SKIN_LINE, op=0.6)
    hand(a, s, s * 71.6, 97)


def left_arm_bare(a):
    bare_arm(a, -1, -55)


def right_arm_bare(a):
    bare_arm(a, 1, -53)


# ---------------------------------------------------------------- costume: shared outlines
def body_side(y0, y1, dx, s):
    return side_between(SIDE, y0, y1, dx, s < 0)


def top_shape(neck, strap_in, strap_out, hem, dx=0.8, deep=False, low=False):
    """A sleeveless top: neck is the centre of the neckline (right half, centre to strap), strap_in and
    strap_out are x at the shoulder line, hem the right half of the hem from the side to the centre.
    A deep armhole is cut in close to the strap (dress and sports top); otherwise it runs out wide (tank).
    A low armhole meets the side further down: the sports top's, so that the dress over it, which drops
    and stretches when she leans, still hides it."""
    y_in = side_at_shoulder(strap_in)
    y_out = side_at_shoulder(strap_out)
    if low:
        armhole = [(strap_out + 1, -52), (strap_out + 5.5, -37), (56.5, -25.5)]
    elif deep:
        armhole = [(strap_out + 1.5, -52), (strap_out + 7.5, -36), (60.4 + dx * 0.5, -27)]
    else:
        armhole = [(strap_out + 6, y_out + 9), (60, -28)]
    # the armhole runs on into the side seam, and the corner where they meet is rounded, so that no point
    # of cloth sticks out over the arm
    corner = armpit_corner(armhole[-2], armhole[-1], dx)
    side = body_side(corner[1] + ARMPIT_ROUND, hem[0][1], dx, 1)
    right = neck + [(strap_in, y_in - 0.8, "c")] + [(strap_out, y_out - 0.8, "c")] + armhole[:-1]
    right += fillet(armhole[-1], corner, side[0][:2], ARMPIT_ROUND)
    return right + side[1:] + hem[1:]


# The round at the armpit reaches this far along the armhole and down the side from the corner.
ARMPIT_ROUND = 3.0


def armpit_corner(p, q, dx):
    """Where the line through p and q (the end of an armhole, going down) meets the body's side pushed out
    by dx."""
    slope = (q[0] - p[0]) / (q[1] - p[1])
    y = q[1]
    while q[0] + slope * (y - q[1]) < side_at(SIDE, y) + dx and y < 0:
        y += 0.05
    return q[0] + slope * (y - q[1]), y


def fillet(before, corner, after, length, n=8):
    """Dense points rounding the corner between the line from before and the point after: a quadratic curve
    from length short of the corner (towards before) through to after, tangent to both lines."""
    dist = math.hypot(before[0] - corner[0], before[1] - corner[1])
    k = min(1.0, length / dist)
    start = (corner[0] + (before[0] - corner[0]) * k, corner[1] + (before[1] - corner[1]) * k)
    # as dense along the straight run as round the corner, so the spline through them does not overshoot
    run = max(1, int(dist * (1 - k) / (length / n)))
    pts = [tuple(b + (s - b) * i / run for b, s in zip(before, start)) for i in range(run)]
    for i in range(n + 1):
        t = i / n
        pts.append(tuple((1 - t) ** 2 * s + 2 * t * (1 - t) * c + t * t * e for s, c, e in zip(start, corner, after)))
    return pts


def side_at_shoulder(x):
    for (x1, y1), (x2, y2) in zip(SHOULDER_LINE, SHOULDER_LINE[1:]):
        if x1 <= x <= x2:
            return y1 + (y2 - y1) * (x - x1) / (x2 - x1)
    return SHOULDER_LINE[-1][1]


def both(half):
    """Right half (from the centre top round to the centre bottom) joined with its mirror."""
    return half + [(-p[0],) + tuple(p[1:]) for p in reversed(half)]


def sports_top(a):
    # a wide scoop neck, lower everywhere than the square neck of the dress that is worn over it
    neck = [(0, -33), (14, -35), (24, -40.5), (30, -52), (33, -62)]
    half = top_shape(neck, 34, 40.5, [(56.2, 24), (30, 27), (0, 25.5)], low=True)
    out = both(half)
    a.shape(path(out), a.lin(0, -66, 0, 26, [(0, CORAL), (1, CORAL_D)]))
    clip = a.clip(path(out))
    a.shape(path([(-70, 14), (-30, 17), (0, 16), (30, 17), (70, 14), (70, 30), (-70, 30)]), "#fff2ec", clip=clip)
    a.shape(path([(-70, 14), (-30, 17), (0, 16), (30, 17), (70, 14)], False), "none", CORAL_D, 0.8, clip=clip)
    # neckline trim, a centre seam and the shaping seams
    trim = [(-34, side_at_shoulder(34))] + mx(neck)[:-1] + neck + [(34, side_at_shoulder(34))]
    a.shape(path(trim, False), "none", "#fff2ec", 1.8, clip=clip)
    a.shape(path([(0, -32), (0.5, -8), (0, 15)], False), "none", CORAL_D, 0.9)
    a.shape(path([(-58, -16), (-40, -13), (-26, -4)], False), "none", CORAL_D, 0.8, op=0.6)
    a.shape(path([(58, -16), (40, -13), (26, -4)], False), "none", CORAL_D, 0.8, op=0.6)
    a.shape(path(out), "none", LINE, 1.0)


def swim_top(a):
    half = top_shape([(0, -34), (10, -36.5), (20, -44), (27, -56)], 33, 40,
                     [(52.8, 34), (30, 37), (0, 35.5)])
    out = both(half)
    a.shape(path(out), a.lin(0, -60, 0, 36, [(0, SWIM), (1, SWIM_D)]))
    clip = a.clip(path(out))
    for i, (x, y) in enumerate([(-44, -16), (-22, -24), (-8, -8), (14, -22), (38, -12), (50, 6), (28, 4), (4, 12),
                                (-20, 8), (-40, 16), (-54, -2), (16, 24), (-6, 28), (40, 26), (-30, 26)]):
        a.ellipse(x, y, 2.6, 2.6, "#fff6e8", op=0.85)
    # ruffle along the hem
    ruff = []
    for k in range(15):
        x = -54 + k * 108 / 14
        ruff.append((x, 30 + 2.5 * math.cos(x / 53 * math.pi / 2) + (3.2 if k % 2 else 0)))
    a.shape(path([(-56, 26)] + ruff + [(56, 26)]), "#fff1dd", op=0.9, clip=clip)
    a.shape(path([(-28, -60), (-20, -44), (-10, -36.5), (0, -34), (10, -36.5), (20, -44), (28, -60)], False), "none",
            "#fff1dd", 1.4, clip=clip)
    # a knot at the centre of the neckline
    a.ellipse(0, -31, 3.6, 3, SWIM_D, stroke=LINE, sw=0.8)
    a.shape(path(out), "none", LINE, 1.0)


def cleavage_left(a):
    sports_top(a)


def cleavage_right(a):
    sports_top(a)


def cleavage_bikini_left(a):
    swim_top(a)


def cleavage_bikini_right(a):
    swim_top(a)


def tank_top(a):
    half = top_shape([(0, -42), (12, -45), (22, -54)], 27, 41,
                     [(50.6, 60), (28, 64), (0, 65.5)], dx=1.0)
    out = both(half)
    a.shape(path(out), a.lin(0, -66, 0, 66, [(0, TANK), (1, TANK_D)]))
    clip = a.clip(path(out))
    a.shape(path([(-27, -64), (-22, -54), (-12, -45), (0, -42), (12, -45), (22, -54), (27, -64)], False), "none",
            "#fff3c8", 1.6, clip=clip)
    a.shape(path([(-60, -6), (-30, 0), (-20, 16)], False), "none", TANK_D, 0.9, op=0.8)
    a.shape(path([(60, -6), (30, 0), (20, 16)], False), "none", TANK_D, 0.9, op=0.8)
    a.shape(path([(-46, 40), (-30, 46), (-14, 58)], False), "none", TANK_D, 0.8, op=0.7)
    a.shape(path([(46, 40), (30, 46), (14, 58)], False), "none", TANK_D, 0.8, op=0.7)
    # a little bow at the neckline
    a.shape(path([(0, -40), (-6, -44), (-6.5, -37.5)]), "#f2a7a7", stroke=LINE, sw=0.6)
    a.shape(path([(0, -40), (6, -44), (6.5, -37.5)]), "#f2a7a7", stroke=LINE, sw=0.6)
    a.shape(path(out), "none", LINE, 1.0)


def left_breast_tank(a):
    tank_top(a)


def right_breast_tank(a):
    tank_top(a)


def shorts_shape(top, hem, dx):
    side = side_between(SIDE, top, hem, dx)
    half = [(0, top + 1.5)] + side + [(32, hem + 2), (6, hem + 1, "c"), (0, 101, "c")]
    return half


def torso_tank(a):
    half = shorts_shape(48.5, 114, 0.7)
    out = half + [(-p[0], p[1]) + tuple(p[2:]) for p in reversed(half[1:-1])]
    a.shape(path(out), a.lin(0, 48, 0, 118, [(0, DENIM_L), (1, DENIM)]))
    clip = a.clip(path(out))
    a.shape(path([(-60, 47), (60, 47), (60, 56), (-60, 56)]), DENIM_D, clip=clip)
    for x in (-30, -10, 10, 30):
        a.shape(path([(x - 1.6, 47), (x + 1.6, 47), (x + 1.6, 58), (x - 1.6, 58)]), DENIM, stroke=DENIM_D, sw=0.4)
    a.shape(path([(0, 56), (0.5, 80), (0, 100)], False), "none", DENIM_D, 0.8)
    a.shape(path([(-44, 62), (-34, 70), (-22, 64)], False), "none", "#f0d48a", 0.7)
    a.shape(path([(44, 62), (34, 70), (22, 64)], False), "none", "#f0d48a", 0.7)
    # cuffs
    for s in (1, -1):
        a.shape(path([(s * 55.5, 107), (s * 32, 109.5), (s * 6, 108), (s * 6, 115), (s * 32, 116.6),
                      (s * 55.6, 114)]), DENIM_L, clip=clip)
    a.shape(path(out), "none", LINE, 1.0)


# ---------------------------------------------------------------- uniform
# The blouse hangs loose at the sides: the tops under it move the other way as she sways (up to 6 apart).
def blouse_ease(y):
    return 6.5 if y < 40 else 6.5 - 4.5 * (y - 40) / 48


BLOUSE_ARMPIT = (72.5, -24.2)


def uniform_blouse():
    half = [(0, -66), (10, -68.2), (19.4, -73.6, "c")] + [(x, y - 1.2) for x, y in SHOULDER_LINE if x > 21]
    half += [(89.2, -28), (82, -22.5), BLOUSE_ARMPIT] + body_side(-24, 88, blouse_ease, 1)[1:]
    half += [(40, 91), (0, 92.5)]
    return half


def torso_school_uniform2(a):
    # pleated skirt under the blouse hem
    skirt = [(0, 76), (47, 76), (55, 92), (58.5, 110), (61, 132, "c"), (-61, 132, "c"), (-58.5, 110),
             (-55, 92), (-47, 76)]
    a.shape(path(skirt), a.lin(0, 76, 0, 132, [(0, NAVY), (1, NAVY_D)]))
    for x in (-44, -30, -16, -2, 12, 26, 40, 52):
        a.shape(path([(x * 0.95, 88), (x * 1.08, 132)], False), "none", NAVY_D, 1.0)
        a.shape(path([(x * 0.95 + 3, 90), (x * 1.08 + 4, 132)], False), "none", "#46548a", 0.7, op=0.7)
    a.shape(path([(-59.5, 124), (0, 125.5), (59.5, 124)], False), "none", "#e9ecf5", 1.2)
    a.shape(path(skirt), "none", LINE, 1.0)
    half = uniform_blouse()
    out = both(half)
    a.shape(path(out), a.lin(0, -70, 0, 92, [(0, WHITE), (1, "#eceef5")]))
    clip = a.clip(path(out))
    for sg in (1, -1):
        a.shape(path([(sg * 72, -24), (sg * 66, 20), (sg * 58, 60), (sg * 60, 90), (sg * 46, 90), (sg * 50, 40),
                      (sg * 61, -20)]), WHITE_SH, clip=clip)
        # armhole seam over the sleeve's top
        a.shape(path([(sg * 88.6, -40), (sg * 85, -28), (sg * 80, -23), (sg * 72.5, -24.2)], False), "none",
                "#c9cee0", 0.9)
    # the dickey in the neckline
    a.shape(path([(-19, -73), (0, -65), (19, -73), (8, -30), (0, -12), (-8, -30)]), NAVY, clip=clip)
    a.shape(path([(-14, -62), (14, -62)], False), "none", "#e9ecf5", 1.0)
    # outline: shoulders, sides and hem (not across the sleeve tops)
    i_sh = next(i for i, p in enumerate(half) if p[0] >= 89)
    i_side = half.index(BLOUSE_ARMPIT)
    for sg in (1, -1):
        a.shape(path([(sg * p[0], p[1]) for p in half[2:i_sh + 1]], False), "none", LINE, 1.0)
        a.shape(poly([(sg * p[0], p[1]) for p in half[i_side:-1]], closed=False), "none", LINE, 1.0)
    a.shape(path([(-40, 91), (0, 92.5), (40, 91)], False), "none", LINE, 1.0)


def sleeve(a, s, top_y):
    # the top of the sleeve stays under the blouse's shoulder; it shows from the shoulder's end outwards
    sl = [(s * 64, max(top_y + 0.5, side_at_shoulder(64) + 2.5)), (s * 76, side_at_shoulder(76) + 2.5),
          (s * 85, side_at_shoulder(85) + 2.5), (s * 89.5, -44), (s * 97, -30), (s * 101.5, 0),
          (s * 102, 40), (s * 99.5, 70), (s * 97.5, 90), (s * 73.5, 92), (s * 69, 60), (s * 66.5, 20), (s * 63.5, -18),
          (s * 62, top_y + 1)]
    a.shape(path(sl), a.lin(s * 60, 0, s * 100, 0, [(0, WHITE_SH), (0.35, WHITE), (1, "#e7e9f2")]))
    a.shape(path([(s * 89.3, -46), (s * 97, -30), (s * 101.5, 0), (s * 102, 40), (s * 99.5, 70), (s * 97.5, 90)],
                 False), "none", LINE, 1.0)
    a.shape(path([(s * 73.5, 92), (s * 69, 60), (s * 66.5, 20), (s * 64.8, -4)], False), "none", LINE, 1.0)
    a.shape(taper([(s * 90, 20), (s * 84, 50), (s * 82, 76)], 0.9, 0.3), "#c8cde0", op=0.8)
    hand(a, s, s * 85, 97)
    cuff = [(s * 97.8, 87), (s * 96.6, 100), (s * 74.5, 101.5), (s * 73.2, 89)]
    a.shape(path(cuff), NAVY, stroke=LINE, sw=1.0)
    a.shape(path([(s * 97.1, 93), (s * 74, 95)], False), "none", "#e9ecf5", 1.0)


def left_arm_school_uniform(a):
    sleeve(a, -1, -62)


def right_arm_school_uniform(a):
    sleeve(a, 1, -52)


def blouse_front(a, sg):
    # the chest of the blouse: shading and folds only, kept inside the blouse outline, which the
    # blouse layer below draws; this half follows the turn of the chest when she moves
    a.shape(path([(sg * 58, -6), (sg * 30, 16), (sg * 10, 10), (sg * 30, 27), (sg * 56, 14)]), WHITE_SH, op=0.7)
    a.shape(path([(sg * 54, 30), (sg * 40, 38), (sg * 24, 34), (sg * 38, 44)]), WHITE_SH, op=0.5)
    a.shape(taper([(sg * 40, 40), (sg * 35, 60), (sg * 35, 84)], 1.0, 0.3), "#c8cde0", op=0.8)
    a.shape(taper([(sg * 18, 46), (sg * 16, 66), (sg * 17, 86)], 0.8, 0.3), "#d3d7e6", op=0.7)


def left_breast_school_uniform(a):
    blouse_front(a, -1)


def right_breast_school_uniform(a):
    blouse_front(a, 1)


def sailor_collar(a, s):
    out = [(s * 22.5, -85.2), (s * 40, -83), (s * 62, -72), (s * 80, -60), (s * 88.5, -52, "c"), (s * 70, -38),
           (s * 42, -18), (s * 16, -2), (s * 0.5, 5.2, "c"), (s * 8, -20), (s * 14, -46), (s * 17.8, -72),
           (s * 18.8, -80, "c")]
    a.shape(path(out), a.lin(0, -86, 0, 5, [(0, NAVY), (1, NAVY_D)]))
    for off in (5.5, 9.0):
        a.shape(path([(s * (40 - off * 0.2), -83 + off), (s * (62 - off * 0.4), -72 + off * 0.9),
                      (s * (80 - off * 1.3), -60 + off * 0.5), (s * (70 - off * 0.6), -38 + off * 0.9),
                      (s * (42 - off * 0.4), -18 + off * 0.6), (s * (16 - off * 0.6), -2 + off * 0.2)], False),
                "none", "#eef0f7", 1.2)
    a.shape(path(out), "none", LINE, 1.0)


def left_collar_school_uniform(a):
    sailor_collar(a, -1)


def right_collar_school_uniform(a):
    sailor_collar(a, 1)


def back_collar(a):
    a.shape(path([(-37.5, -84.8), (37.5, -84.8), (37, -68), (0, -64), (-37, -68)]), NAVY_D, stroke=LINE, sw=0.9)


def ribbon_loop(a, s, tip_x):
    loop = [(s * 4, -15), (s * 18, -26), (s * (tip_x - 6), -30.5), (s * tip_x, -22), (s * (tip_x + 1), -4),
            (s * (tip_x - 6), 8), (s * 30, 6), (s * 4, 0)]
    a.shape(path(loop), a.lin(0, -31, 0, 10, [(0, RED), (1, RED_D)]), stroke=LINE, sw=1.0)
    a.shape(taper([(s * 8, -8), (s * 24, -14), (s * (tip_x - 6), -20)], 1.4, 0.4), RED_D, op=0.8)
    a.shape(taper([(s * 10, -18), (s * 24, -22)], 1.2, 0.3), "#f07b86", op=0.8)


def left_ribbon(a):
    ribbon_loop(a, -1, 58)


def right_ribbon(a):
    ribbon_loop(a, 1, 60)
    a.shape(path([(-6.5, -16), (6.5, -16.5), (7.4, -2), (0, 1.2), (-7.2, -2)]), RED, stroke=LINE, sw=1.0)
    a.shape(taper([(-3, -12), (3, -12.5)], 1.0, 1.0), "#f07b86", op=0.8)


def tie(a):
    t1 = [(-3.5, -2), (3.5, -2.5), (6, 30), (7, 58, "c"), (1, 52, "c"), (-5, 60, "c"), (-6, 30)]
    t2 = [(2.5, -2.5), (7, -2), (20, 40), (30, 80, "c"), (22, 78, "c"), (17, 86, "c"), (8, 44)]
    for t in (t2, t1):
        a.shape(path(t), a.lin(0, -3, 0, 86, [(0, RED_D), (0.2, RED), (1, RED)]), stroke=LINE, sw=1.0)
    a.shape(taper([(1, 6), (1.8, 30), (1.2, 48)], 1.0, 0.3), RED_D, op=0.7)
    a.shape(taper([(9, 8), (14, 40), (20, 70)], 1.0, 0.3), RED_D, op=0.7)


# ---------------------------------------------------------------- dress
def dress_bodice():
    # a boat neckline, nearly straight across the middle where the two halves slide apart when she leans;
    # the shoulder pieces are wide enough to hide the sports top's straps as the halves part
    neck = [(0, -61.5, "c"), (12, -62.3), (20, -64.6), (25.5, -69.6)]
    return neck, top_shape(neck, 26.5, 44, [(52.5, 74), (28, 76), (0, 77)], dx=3.3, deep=True)


def bodice(a, left):
    """The dress bodice. Both halves draw it whole and their frames overlap by 37 across the middle, where
    nothing but plain fabric, the straight neckline and the waist band lie: so when the halves part as she
    leans, the lower one still fills the opening and nothing seems to move."""
    neck, half = dress_bodice()
    out = both(half)
    a.shape(path(out), a.lin(0, -70, 0, 80, [(0, WINE_L), (0.35, WINE), (1, WINE_D)]))
    inside = a.clip(path(out))
    # a soft drape down the left side, gathers on the right, all outside the shared middle
    drape = [(-34, -68), (-28, -50), (-29, -20), (-34, 20), (-40, 62), (-48, 62), (-44, 20), (-40, -20), (-40, -54)]
    a.shape(path(drape), a.lin(-40, -60, -40, 60, [(0, "#d9577c", 0.5), (1, WINE_D, 0.3)]), clip=inside)
    a.shape(path(drape[:5], False), "none", WINE_D, 0.9, op=0.8, clip=inside)
    a.shape(taper([(-36, -56), (-35, -20), (-40, 30), (-44, 58)], 0.3, 0.3, 1.6), "#f09ab2", op=0.4, clip=inside)
    for x0, x1 in ((36, 24), (46, 40)):
        a.shape(taper([(x0, 10), ((x0 + x1) / 2, 36), (x1, 62)], 0.3, 1.2), WINE_D, op=0.5, clip=inside)
    a.shape(path([(0, -61), (0.3, 0), (0, 63)], False), "none", WINE_D, 0.9, op=0.7)
    # the neckline in gold, and a narrow gold band at the waist
    a.shape(path(mx(neck)[:-1] + neck, False), "none", GOLD, 1.2, clip=inside)
    a.shape(path([(-51, 63), (0, 65.5), (51, 63), (51.2, 67), (0, 69.5), (-51.2, 67)]), GOLD, clip=inside)
    a.shape(path([(-51, 63), (0, 65.5), (51, 63)], False), "none", GOLD_D, 0.6, clip=inside)
    a.shape(path(out), "none", LINE, 1.0)
    if left:
        # a small brooch on the left shoulder
        a.ellipse(-36, -62, 2.6, 2.2, "#ff9fb8", stroke=GOLD_D, sw=0.7)
        a.ellipse(-36.7, -62.8, 0.8, 0.6, "#ffffff", op=0.8)
    else:
        a.shape(path([(24, 61.5), (30, 61), (31, 71), (25, 71.5)]), GOLD, stroke=GOLD_D, sw=0.7)
        a.ellipse(27.6, 66.3, 1.6, 2.2, "#ff9fb8", stroke=GOLD_D, sw=0.5)


def left_breast_dress(a):
    bodice(a, True)


def right_breast_dress(a):
    bodice(a, False)


def torso_dress(a):
    skirt = [(0, 48), (46.5, 48), (49.5, 70), (52.5, 100), (54.5, 133.2, "c"), (-58.5, 133.2, "c"), (-55, 100),
             (-51.5, 70), (-48, 48)]
    a.shape(path(skirt), a.lin(-50, 60, 50, 130, [(0, WINE), (0.5, WINE_D), (1, WINE)]))
    clip = a.clip(path(skirt))
    for x0, x1 in ((-36, -44), (-16, -20), (6, 8), (26, 32), (44, 50)):
        a.shape(taper([(x0, 72), ((x0 + x1) / 2, 100), (x1, 134)], 0.3, 2.4), WINE_D, op=0.7, clip=clip)
        a.shape(taper([(x0 + 5, 76), ((x0 + x1) / 2 + 6, 104), (x1 + 7, 134)], 0.3, 1.6), WINE_L, op=0.35, clip=clip)
    a.shape(path(skirt[:5], False), "none", LINE, 1.0)
    a.shape(path(skirt[5:] + [skirt[0]], False), "none", LINE, 1.0)


def necklace(a):
    # resting on the collarbones, its drop just over the neckline of the dress
    chain = [(-17.5, -68.4), (-12, -66), (-6, -64.2), (0, -63.6), (6, -64.2), (12, -66), (17.5, -68.4)]
    a.shape(path(chain, False), "none", a.lin(0, -69, 0, -66, [(0, GOLD, 0), (1, GOLD, 1)]), 0.9)
    a.shape(path([(0, -63.6), (-3, -59.4), (0, -52.5), (3, -59.4)]),
            a.lin(0, -63, 0, -52, [(0, "#ff9fb8"), (1, "#c2305e")]), stroke=GOLD_D, sw=0.8)
    a.ellipse(-0.9, -59.8, 0.8, 1.1, "#ffffff", op=0.8)


# ---------------------------------------------------------------- towel
# The towel is wrapped under her arms from the chest to the thighs: the front panel (towelA) over the sides
# (cleavageNude), the end tucked in at the waist and hanging down as a flap (towelB). Her left hand holds the
# top edge at the chest, her right hand the tuck. The sides slide by up to 3 under the front as she sways, so
# the front's sides are soft folds, not outlines.
# the top edge, under her arms at the sides (where the sides' frame begins, at -24.2) and over the chest
TOWEL_TOP = [(-52.4, -23.7), (-43, -27.4), (-26, -34), (0, -38), (26, -34), (43, -27.4), (52.4, -23.7)]
# the front's right side, top to bottom, and its hem from the side to the middle (the frame ends at 85.45); the
# hem rises a little towards the sides, where it carries on into the sides' hem
TOWEL_SIDE = [(52.4, -23.7), (51.6, -6), (49.8, 16), (48.6, 36), (48.6, 52), (49.8, 66), (51.2, 78.5)]
TOWEL_HEM = [(50.6, 82.4), (40, 84), (20, 84.8), (0, 85)]
# the right half of the sides, from under the front round the side to the hem's middle (the frame ends at 82.2);
# the side tucks in under her arm, but stays 3.2 outside the band top it covers, as it slides by that much
TOWEL_SIDES = [(36, -31), (46, -25.8), (52.4, -23.7), (57.4, -23.3), (59.8, -22.6), (61, -19.6), (61.4, -13),
               (61, -2), (59.4, 14), (57.6, 30), (56.6, 46), (57, 60), (57.8, 71), (57.4, 77.6), (55.4, 80.6),
               (50.6, 81.8), (30, 81.9), (0, 81.9)]
# the pink band near the hem: its top edge, right half, from the side to the middle, and its width
TOWEL_BAND = [(64, 66.4), (56, 68.2), (48, 69.5), (30, 70.8), (0, 71.3)]
TOWEL_BAND_W = 5.6
# how deep the folded-over top edge is, and the shade of the cloth where the front meets the sides
TOWEL_FOLD = 9
TOWEL_EDGE_SHADE = 0.7


def towel_cloth(a, outline):
    """The cloth of the front and the sides: one gradient, so the two meet without a seam."""
    a.shape(path(outline), a.lin(0, -38, 0, 86, [(0, TOWEL), (1, "#f1e9e2")]))


def towel_band(a, clip, op=1.0):
    top = [(-x, y) for x, y in TOWEL_BAND] + TOWEL_BAND[::-1][1:]
    a.shape(path(top + [(x, y + TOWEL_BAND_W) for x, y in top[::-1]]), TOWEL_STRIPE, op=op, clip=clip)


def fold_band(a, clip, top):
    """The folded-over top edge: a band under the top edge, its lower edge a soft crease."""
    low = [(x, y + TOWEL_FOLD) for x, y in top[::-1]]
    a.shape(path(top + low), TOWEL_SH, op=0.65, clip=clip)
    a.shape(path(low[::-1], False), "none", "#d9cbbf", 1.0, clip=clip)


def towel_a(a):
    out = TOWEL_TOP + TOWEL_SIDE[1:] + TOWEL_HEM + [(-x, y) for x, y in (TOWEL_SIDE[1:] + TOWEL_HEM)[::-1][1:]]
    towel_cloth(a, out)
    clip = a.clip(path(out))
    # the sides turn away under her arms: the cloth darkens towards them to the shade of the sides below
    for s in (1, -1):
        a.shape(path([(s * 36, -40), (s * 54, -40), (s * 54, 90), (s * 36, 90)]),
                a.lin(s * 36, 0, s * 48, 0, [(0, TOWEL_SH, 0), (1, TOWEL_SH, TOWEL_EDGE_SHADE)]), clip=clip)
    fold_band(a, clip, [(-54, -23.2)] + TOWEL_TOP[1:-1] + [(54, -23.2)])
    towel_band(a, clip)
    # soft folds: two hang from the hand at the chest, one from the tuck, and the cloth lies straight at the sides
    for pts, w in (([(-16, -28), (-22, 12), (-27, 50), (-29, 82)], 1.6),
                   ([(-23, -28), (-34, 6), (-40, 44), (-41, 82)], 1.3), ([(-6, 32), (-2, 56), (0, 82)], 1.3),
                   ([(20, -33), (23, 20), (25, 82)], 1.4), ([(36, -29), (37, 30), (40, 80)], 1.2)):
        a.shape(taper(pts, 0.3, 0.3, w), TOWEL_SH, op=0.8, clip=clip)
    # outline: the top edge and the hem; the sides are folds, drawn by the shade
    a.shape(path(TOWEL_TOP, False), "none", LINE, 1.0)
    a.shape(path([(-x, y) for x, y in TOWEL_HEM] + TOWEL_HEM[::-1][1:], False), "none", LINE, 1.0)


def cleavage_nude(a):
    # the towel round her sides, behind the front: its top edge carries on the front's, its sides follow her
    # body down to the hem
    out = TOWEL_SIDES + [(-p[0], p[1]) + tuple(p[2:]) for p in TOWEL_SIDES[::-1][1:-1]]
    towel_cloth(a, out)
    clip = a.clip(path(out))
    # as under the front's sides, then darker still where the cloth turns out of sight
    for s in (1, -1):
        a.shape(path([(s * 36, -40), (s * 70, -40), (s * 70, 90), (s * 36, 90)]),
                a.lin(s * 36, 0, s * 48, 0, [(0, TOWEL_SH, 0), (1, TOWEL_SH, TOWEL_EDGE_SHADE)]), clip=clip)
        a.shape(path([(s * 55, -40), (s * 70, -40), (s * 70, 90), (s * 55, 90)]),
                a.lin(s * 55.5, 0, s * 63, 0, [(0, "#d3c3b5", 0), (1, "#d3c3b5", 0.8)]), clip=clip)
    top = [(x, y) for x, y, *_ in TOWEL_SIDES[:5]] + [(64, -21.8)]
    fold_band(a, clip, [(-x, y) for x, y in top[::-1]] + top)
    towel_band(a, clip)
    # outlined from under the front's corner, so the line carries on whichever way the sides slide
    side = TOWEL_SIDES[1:]
    a.shape(path(side, False), "none", LINE, 1.0)
    a.shape(path([(-p[0], p[1]) + tuple(p[2:]) for p in side], False), "none", LINE, 1.0)


def towel_b(a):
    # the end of the towel, tucked in at the waist and hanging to the bottom of its frame (at 144.8)
    flap = [(-32, 23.5), (-8, 23.5), (-4.5, 50), (2, 90), (9.5, 124), (15.8, 144.4, "c"), (-2, 143.8), (-20, 143.4),
            (-38, 143.8), (-55.8, 144.4, "c"), (-52.5, 112), (-46, 72), (-39, 42)]
    a.shape(path(flap), a.lin(-50, 40, 10, 140, [(0, TOWEL), (1, "#efe5dc")]))
    clip = a.clip(path(flap))
    a.shape(path([(-58, 124), (-20, 121.6), (18, 124), (18, 130), (-20, 127.6), (-58, 130)]), TOWEL_STRIPE, clip=clip)
    for pts in ([(-26, 32), (-30, 80), (-40, 140)], [(-15, 32), (-11, 80), (-5, 140)],
                [(-36, 40), (-44, 90), (-52, 140)]):
        a.shape(taper(pts, 0.4, 0.5, 1.8), TOWEL_SH, op=0.9, clip=clip)
    # the tuck it hangs from
    a.shape(path([(-33, 23.2), (-20, 21.8), (-7, 23.2), (-8.6, 30.5), (-20, 32.6), (-31.4, 30.5)]), TOWEL_SH,
            stroke=LINE, sw=0.9)
    a.shape(path(flap[1:] + [flap[0]], False), "none", LINE, 1.0)


# ---------------------------------------------------------------- towel: arms
# In the towel pose both arms are bent: the upper arms (leftArmNude, rightArmNude, under the body) end at the
# elbow, and the forearm layers (over the towel) draw the elbow, the forearm and the hand. Where a forearm layer
# begins across the upper arm it melts in, so that no seam crosses the skin.
# By side (1: her right arm, at positive x; -1: her left). Each forearm frame ends just outside its elbow.
NUDE_ARM = {
    # upper arm: outer side from the shoulder down to the elbow, its rounded end, then inner side back up
    1: dict(outer=[(89.1, -26), (88.2, -6), (86.9, 12), (85.6, 28), (84.6, 38)],
            end=[(82.2, 46), (75.5, 49.8), (68.5, 46)],
            inner=[(66, 32), (64, 16), (61.7, 0), (60.2, -24)],
            # forearm: elbow joint, wrist, widths at the elbow, the middle and the wrist
            joint=(73.5, 40.5), wrist=(7.5, 42.5), widths=(17, 15.4, 11.2),
            # the forearm layer's edge across the upper arm (from the crook out), and its elbow below that
            across=[(66.4, 33.4), (76, 28.5), (86.2, 24.6)],
            elbow=[(85.6, 28), (84.6, 38), (83.1, 44), (79.6, 48), (75, 49.6)],
            hand=172),   # the hand's direction, degrees clockwise from pointing right
    -1: dict(outer=[(-89.1, -26), (-88.2, -6), (-86.2, 12), (-83.7, 24), (-82, 32)],
             end=[(-80.6, 39.5), (-75.5, 44.5), (-68.5, 43)],
             inner=[(-65.8, 26), (-63.8, 12), (-61.6, 0), (-60.2, -24)],
             joint=(-72.5, 34), wrist=(-29, -22), widths=(17, 15.4, 11.2),
             across=[(-63.8, 10.4), (-72.5, 20.5), (-82.5, 30.2)],
             elbow=[(-82, 32), (-80.7, 38.6), (-77.8, 43.3), (-73, 45.2)],
             hand=-35),
}


def nude_arm(a, s, top_y):
    """The upper arm, from the shoulder to the elbow; the forearm layer covers its end."""
    arm = NUDE_ARM[s]
    pts = [(s * 61, top_y + 0.5), (s * 79, top_y + 0.5), (s * 86.5, -47), (s * 89, -38.5)] + arm["outer"] + \
        arm["end"] + arm["inner"] + [(s * 60, top_y + 1)]
    a.shape(path(pts), SKIN)
    clip = a.clip(path(pts))
    a.shape(path([(s * 60.4, -20), (s * 61.8, 0), (s * 64, 16), (s * 66, 32), (s * 71, 32), (s * 68.6, 14),
                  (s * 65.4, 0)]), SKIN_SH, op=0.75, clip=clip)
    a.shape(path([(s * 89.1, -30)] + arm["outer"], False), "none", SKIN_LINE, 1.1)
    # the inner side is outlined from the crook of the elbow up: below it the forearm melts in over it
    crook = arm["across"][0][1]
    inner = [p for p in sample(arm["inner"][:-1] + [(s * 60.4, -14)], 10) if p[1] <= crook]
    a.shape(poly(inner, False), "none", SKIN_LINE, 1.1)


def left_arm_nude(a):
    nude_arm(a, -1, -55)


def right_arm_nude(a):
    nude_arm(a, 1, -53)


def along(p0, p1, t, off):
    """The point t of the way from p0 to p1, moved off to the side (positive: the side facing down)."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln, dx / ln
    if ny < 0:
        nx, ny = -nx, -ny
    return p0[0] + dx * t + nx * off, p0[1] + dy * t + ny * off


def fist(a, wrist, angle):
    """A loose fist seen from its back, the thumb on top and the fingers curled round what it holds; wrist is
    the middle of the wrist and angle the direction the hand points (degrees, clockwise from the right)."""
    ux, uy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    vx, vy = (-uy, ux) if ux >= 0 else (uy, -ux)   # v points down whichever way the hand points

    def at(pts):
        return [(wrist[0] + u * ux + v * vx, wrist[1] + u * uy + v * vy) for u, v in pts]
    # clockwise from the wrist's lower side: the back of the hand, the curled little, ring, middle and index
    # fingers, the thumb lying along the top
    outline = at([(-1.5, 5.6), (3, 6.6), (7.5, 7.4), (11, 7.4), (13.2, 6.5), (13.9, 5), (14.8, 3.6), (15.5, 2.3),
                  (15.6, 0.8), (16.1, -0.4), (16.2, -1.7), (15.9, -3), (15.8, -4.2), (15.1, -5.5), (14.3, -6.6),
                  (13.5, -8.2), (11.4, -9.5), (8, -9.7), (4.4, -9), (1, -7.4), (-1.5, -5.6)])
    a.shape(path(outline), SKIN)
    clip = a.clip(path(outline))
    # the curled fingers turn away below the knuckles: in soft shade; a soft light on the back of the hand
    a.blurred(path(at([(10.6, 9), (10, 3), (10.6, -3), (11.6, -6.6), (18, -6.6), (18, 9)])), SKIN_SH, 0.8, op=0.6,
              clip=clip)
    mid = at([(4.6, -0.8)])[0]
    a.ellipse(mid[0], mid[1], 4.4, 3.4, a.rad(mid[0], mid[1], 4.4, 3.4, [(0, "#ffffff", 0.4), (1, "#ffffff", 0)]))
    a.shape(path(outline, False), "none", SKIN_LINE, 1.0)
    # the gaps between the fingers, and the thumb's lower side ending in its tip over the index finger
    for pts in ([(14.2, 4.3), (12.4, 4.4), (10.6, 4.1)], [(15.5, 0.9), (13.4, 1.1), (11.4, 0.9)],
                [(15.9, -2.9), (13.8, -2.6), (11.8, -2.4)]):
        a.shape(taper(at(pts), 0.8, 0.2), SKIN_LINE, op=0.75)
    a.shape(taper(at([(2.6, -5.6), (7, -6.6), (11.2, -6.8), (14, -7.2)]), 0.3, 0.5, 0.9), SKIN_LINE, op=0.85)


def forearm(a, s):
    """The elbow, the forearm and the hand of the towel pose, over the end of the upper arm."""
    arm = NUDE_ARM[s]
    j, w = arm["joint"], arm["wrist"]
    wj, wm, ww = arm["widths"]
    lower = [along(j, w, t, wd / 2) for t, wd in ((0.1, wj), (0.35, wm), (0.7, (wm + ww) / 2), (1.0, ww))]
    upper = [along(j, w, t, -wd / 2) for t, wd in ((1.0, ww), (0.7, (wm + ww) / 2), (0.35, wm))]
    outline = arm["across"] + arm["elbow"] + lower + upper
    clip = a.clip(path(outline))

    def skin():
        a.shape(path(outline), SKIN)
        # the shade on the underside of the forearm and round the elbow
        shade = [along(j, w, t, wd / 2 + 1) for t, wd in ((0.0, wj), (0.5, wm), (1.0, ww))]
        shade += [along(j, w, t, wd / 2 - 4.5) for t, wd in ((1.0, ww), (0.5, wm), (0.0, wj))]
        a.blurred(path(shade), SKIN_SH, 1.4, op=0.8, clip=clip)
    a.group(skin, mask=a.soft_edges([arm["across"]], 6, 1.2))
    # outlined along the very curve that bounds the skin: the elbow and the underside, then the upper side
    n = len(arm["across"])
    a.shape(poly(closed_run(outline, n, n + len(arm["elbow"]) + len(lower) - 1), False), "none", SKIN_LINE, 1.1)
    a.shape(poly(closed_run(outline, len(outline) - len(upper), len(outline)), False), "none", SKIN_LINE, 1.1)
    # a short crease from the crook of the elbow
    c = arm["across"][0]
    a.shape(taper([c, along(j, w, 0.27, -5.2)], 0.9, 0.2), SKIN_LINE, op=0.5)
    fist(a, along(j, w, 1.0, 0), arm["hand"])


def left_forearm_nude(a):
    # up from the elbow at her side across the body to the hand that holds the towel's top edge
    forearm(a, -1)


def right_forearm_nude(a):
    # from the right elbow across the waist to the hand that holds the towel where it is tucked
    forearm(a, 1)


# ---------------------------------------------------------------- the image table
# image -> (drawing function, part whose placement frames it, frame offset, optional placement override)
# The frame offset is where the drawing's origin sits in the parent group (the back hair is drawn in
# head units); the override places the closing lid as it is when lowered.
IMAGES = {
    "backHair": (back_hair, "backHair", (160, 180)),
    "face2": (face2, "face", None),
    "leftEye": (left_eye, "leftEyeWhite", None),
    "eyeBall": (eye_ball, "leftEyeBall", None),
    "leftEyeShadow": (left_eye_shadow, "leftEyeShadow", None),
    "rightEyeShadow": (right_eye_shadow, "rightEyeShadow", None),
    "eyeReflect": (eye_reflect, "leftEyeReflect", None),
    "leftLowerEyeLid": (left_lower_lid, "leftLowerEyeLid", None),
    "rightLowerEyeLid": (right_lower_lid, "rightLowerEyeLid", None),
    "leftUpperEyeLid": (left_upper_lid, "leftUpperEyeLid", None),
    "rightUpperEyeLid": (right_upper_lid, "rightUpperEyeLid", None),
    "rightUpperEyeLidClosing": (closing_lid, "rightClosingLid", None, -8),
    "nose": (nose, "nose", None),
    "mouth": (mouth, "mouth", None),
    "sadMouth": (sad_mouth, "sadMouth", None),
    "smileMouthTalk1": (lambda a: smile_talk(a, 0), "smileMouthTalk1", None),
    "smileMouthTalk2": (lambda a: smile_talk(a, 1), "smileMouthTalk2", None),
    "smileMouthTalk3": (lambda a: smile_talk(a, 2), "smileMouthTalk3", None),
    "sadMouthTalk1": (lambda a: sad_talk(a, 0), "sadMouthTalk1", None),
    "sadMouthTalk2": (lambda a: sad_talk(a, 1), "sadMouthTalk2", None),
    "sadMouthTalk3": (lambda a: sad_talk(a, 2), "sadMouthTalk3", None),
    "cheek": (cheek, "leftCheek", None),
    "leftHair1": (left_hair1, "leftHair1", None),
    "rightHair1": (right_hair1, "rightHair1", None),
    "leftHair2": (left_hair2, "leftHair2", None),
    "rightHair2": (right_hair2, "rightHair2", None),
    "frontHairA": (front_hair_a, "frontHairA", None),
    "frontHairB": (front_hair_b, "frontHairB", None),
    "frontHairC": (front_hair_c, "frontHairC", None),
    "eyeBrow": (eye_brow, "leftEyeBrow", None),
    "backCollar": (back_collar, "backCollar", None),
    "leftArmBare": (left_arm_bare, "leftArmBare", None),
    "rightArmBare": (right_arm_bare, "rightArmBare", None),
    "leftArmNude": (left_arm_nude, "leftArmNude", None),
    "rightArmNude": (right_arm_nude, "rightArmNude", None),
    "torso": (torso, "torso", None),
    "torsoDress": (torso_dress, "torsoDress", None),
    "torsoTank": (torso_tank, "torsoTank", None),
    "cellarBones": (cellar_bones, "cellarBones", None),
    "cleavageNude": (cleavage_nude, "cleavageNude", None),
    "cleavageLeft": (cleavage_left, "cleavageLeft", None),
    "cleavageRight": (cleavage_right, "cleavageRight", None),
    "cleavageBikiniLeft": (cleavage_bikini_left, "cleavageBikiniLeft", None),
    "cleavageBikiniRight": (cleavage_bikini_right, "cleavageBikiniRight", None),
    "leftBreastTank": (left_breast_tank, "leftBreastTank", None),
    "rightBreastTank": (right_breast_tank, "rightBreastTank", None),
    "leftArmSchoolUniform": (left_arm_school_uniform, "leftArmSchoolUniform", None),
    "rightArmSchoolUniform": (right_arm_school_uniform, "rightArmSchoolUniform", None),
    "torsoSchoolUniform2": (torso_school_uniform2, "torsoSchoolUniform2", None),
    "leftBreastSchoolUniform": (left_breast_school_uniform, "leftBreastSchoolUniform", None),
    "rightBreastSchoolUniform": (right_breast_school_uniform, "rightBreastSchoolUniform", None),
    "leftBreastDress": (left_breast_dress, "leftBreastDress", None),
    "rightBreastDress": (right_breast_dress, "rightBreastDress", None),
    "leftCollarSchoolUniform": (left_collar_school_uniform, "leftCollarSchoolUniform", None),
    "rightCollarSchoolUniform": (right_collar_school_uniform, "rightCollarSchoolUniform", None),
    "leftRibbon": (left_ribbon, "leftRibbon", None),
    "rightRibbon": (right_ribbon, "rightRibbon", None),
    "tie": (tie, "tie", None),
    "necklace": (necklace, "necklace", None),
    "towelA": (towel_a, "towelA", None),
    "towelB": (towel_b, "towelB", None),
    "leftForearmNude": (left_forearm_nude, "leftForearmNude", None),
    "rightForearmNude": (right_forearm_nude, "rightForearmNude", None),
}


def frame_transform(part, offset, y_override):
    """Inverse of the part's placement: parent-group units -> image pixels."""
    _, _, w, h, sx, sy, x, y, _, anchor = rig.PART[part]
    if y_override is not None:
        y = y_override
    top = 0 if anchor == "top" else h / 2
    t = f"translate({f(w / 2)},{f(top)}) scale({f(1 / sx)},{f(1 / sy)}) translate({f(-x)},{f(-y)})"
    if offset:
        t += f" translate({f(offset[0])},{f(offset[1])})"
    return t, w, h


def render(image):
    entry = IMAGES[image]
    draw, part, offset = entry[:3]
    y_override = entry[3] if len(entry) > 3 else None
    a = Art()
    draw(a)
    t, w, h = frame_transform(part, offset, y_override)
    units = "head" if rig.PART[part][8] != "bodyGroup" else "body"
    defs = f"<defs>{''.join(a.defs)}</defs>" if a.defs else ""
    return (f'{svg_open(w, h, (0, 0, w, h))}\n'
            f"<!-- Suzu rig part {image}, drawn in {units} units by tools/rig-preview-art.py -->\n"
            f'{defs}\n<g transform="{t}">\n' + "\n".join(a.body) + "\n</g>\n</svg>\n")


def main():
    os.makedirs(os.path.join(ROOT, "art"), exist_ok=True)
    images = sorted({p[1] for p in rig.PARTS})
    missing = [i for i in images if i not in IMAGES]
    if missing:
        raise SystemExit("rig-preview-art: no drawing for " + ", ".join(missing))
    for image in images:
        with open(os.path.join(ROOT, "art", image + ".svg"), "w", encoding="utf-8") as out:
            out.write(render(image))
    print(f"wrote {len(images)} images to art/")


if __name__ == "__main__":
    main()
