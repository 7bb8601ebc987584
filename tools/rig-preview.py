#!/usr/bin/env python3
# Composes Suzu's figure rig from art/*.svg as the game places it, one 320x480 panel per costume, into docs/.
# Needs python3 (standard library), rsvg-convert (librsvg2-bin) on PATH and a build folder (tools/rigtables.py).
"""Rig preview.

    tools/rig-preview.py              docs/rig-preview.png (start state and the six costumes)
    tools/rig-preview.py --head       also docs/rig-head.png (the head at 2x: open, blink, every mouth)
    tools/rig-preview.py --poses      also docs/tmp/rig-poses.png (turned and looking up or down)
    tools/rig-preview.py --only towel --zoom 4 --out /tmp/towel.png   one panel, close up
    tools/rig-preview.py --svg FILE   also keep the composed SVG

The placement and pose tables come from the game (tools/rigtables.py runs the build's rig-tables); the art
itself comes from tools/rig-preview-art.py, which reads the same tables.
The part SVGs are inlined as nested <svg> elements (librsvg refuses <image> files outside the folder
of the document), so what is drawn is the vector art at its display size, as the game shows the PNGs.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

from rigtables import (COSTUME, COSTUME_LAYERS, COSTUMES, GROUP_ORDER, GROUPS, MOUTHS, PART, PARTS,
                       POSE_TABLES, START_OPACITY)
from svgkit import rasterise

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "art")
DOCS = os.path.join(ROOT, "docs")

SCREEN_W, SCREEN_H = 320, 480


def group_origin(group):
    """Screen position of a group's origin at rest (groups are neither scaled nor turned at rest)."""
    x = y = 0.0
    while group is not None:
        parent, gx, gy = GROUPS[group]
        x, y = x + gx, y + gy
        group = parent
    return x, y


def part_transform(part, pose=None):
    """SVG transform that maps the part's image pixels into its parent group's units; pose may override
    x, y, sx, sy and rot (degrees, clockwise) as the animation sets them."""
    _, _, w, h, sx, sy, x, y, _, anchor = PART[part]
    pose = pose or {}
    x, y = pose.get("x", x), pose.get("y", y)
    sx, sy, rot = pose.get("sx", sx), pose.get("sy", sy), pose.get("rot", 0.0)
    top = 0 if anchor == "top" else h / 2
    return (f"translate({x:g},{y:g}) rotate({rot:g}) scale({sx:g},{sy:g}) "
            f"translate({-w / 2:g},{-top:g})")


_svg_cache = {}


def inline_svg(image, prefix):
    """The part's SVG as a nested <svg> with every id made unique by prefix."""
    if image not in _svg_cache:
        with open(os.path.join(ART, image + ".svg"), encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"<\?xml[^>]*\?>", "", text)
        text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
        _svg_cache[image] = text.strip()
    text = _svg_cache[image]
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    return text


PROBE = "#00ff00"


def probe_colours(text):
    """Everything in text painted in the probe colour, fully opaque."""
    text = re.sub(r'(fill|stroke|stop-color)="(#[0-9a-fA-F]{3,6}|url\(#[^)]+\))"', rf'\1="{PROBE}"', text)
    return re.sub(r' (stop-)?opacity="[^"]*"', "", text)


def probe_groups(text, ids):
    """The named groups of text painted in the probe colour."""
    for gid in ids:
        text = re.sub(rf'<g id="{gid}".*?</g>', lambda m: probe_colours(m.group(0)), text, flags=re.S)
    return text


class Composer:
    """Builds the SVG of the figure. Parts in probe (and the torso's groups in probe_ids) are painted in the
    probe colour, for the coverage check."""

    def __init__(self, probe=(), probe_ids=()):
        self.count = 0
        self.probe = set(probe)
        self.probe_ids = list(probe_ids)

    def part(self, part, shown, pose=None):
        if not shown:
            return ""
        self.count += 1
        image = PART[part][1]
        op = (pose or {}).get("opacity", START_OPACITY.get(part, 1.0))
        body = inline_svg(image, f"p{self.count}_")
        if part in self.probe:
            body = probe_colours(body)
        elif part == "torso" and self.probe_ids:
            body = probe_groups(body, [f"p{self.count}_{gid}" for gid in self.probe_ids])
        attr = f' opacity="{op:g}"' if op < 1 else ""
        return f'<g transform="{part_transform(part, pose)}"{attr}>{body}</g>\n'

    def group(self, group, visible, overrides):
        """Everything inside group; visible(part) says whether a part is shown, overrides pose parts and groups."""
        _, gx, gy = GROUPS[group]
        g = overrides.get(group, {})
        out = [f'<g transform="translate({g.get("x", gx):g},{g.get("y", gy):g}) rotate({g.get("rot", 0):g}) '
               f'scale({g.get("sx", 1):g},{g.get("sy", 1):g})">\n']
        children = GROUP_ORDER.get(group)
        if children is None:
            children = [p[0] for p in PARTS if p[8] == group]
        for child in children:
            if child in GROUPS:
                out.append(self.group(child, visible, overrides))
            else:
                out.append(self.part(child, visible(child), overrides.get(child)))
        out.append("</g>\n")
        return "".join(out)


# The pose rows' property names as the preview's overrides spell them.
_PROP = {"x": "x", "y": "y", "xScale": "sx", "yScale": "sy"}


def apply_rows(pose, rows, amount, dress=False, dress_k=0.0, figure_y=0.0):
    """Sets each row's property to base + coefficient x amount, in order (a later row overwrites an earlier
    one), as the game's drag pose applies them: dress rows take the dress coefficient, absolute rows the
    amount's size, figure rows the touch mode's height as their base; chest rows skip the dress."""
    for row in rows:
        flags = row["flags"]
        if dress and "notInDress" in flags:
            continue
        base = figure_y if "figureBase" in flags else row["base"]
        coef = dress_k if "dressK" in flags else row["coef"]
        value = abs(amount) if "absInput" in flags else amount
        pose.setdefault(row["node"], {})[_PROP[row["prop"]]] = base + coef * value


def lean_pose(amount, dress):
    """The eye tool's lean by amount L; the chest layers stay put while she wears the dress."""
    pose = {}
    apply_rows(pose, POSE_TABLES["lean"], amount, dress, figure_y=POSE_TABLES["figureNormalY"])
    return pose


def follow_pose(dx, dy, turn=0.0, brow=0.0):
    """Overrides for a drag with the hand tool dx, dy from the head; turn is the idle head turn (-180..180),
    brow the eyebrow angle in degrees."""
    pose = {}

    def put(name, prop, value):
        pose.setdefault(name, {})[prop] = value
    flap_min, flap_max = POSE_TABLES["towelFlap"]
    put("towelB", "rot", max(flap_min, min(flap_max, -dx / 3)))
    apply_rows(pose, POSE_TABLES["horizontal"], dx, dress_k=POSE_TABLES["dragDressK"])
    for row in POSE_TABLES["signed"]:
        side = row["whenNonNegative"] if dx >= 0 else row["whenNegative"]
        # A kept side leaves the property at rest: the other side's base.
        base = (side or row["whenNonNegative"] or row["whenNegative"])["base"]
        put(row["node"], _PROP[row["prop"]], base + (side["coef"] * dx if side else 0.0))
    dy = min(dy, 180)
    apply_rows(pose, POSE_TABLES["vertical"], dy)
    apply_rows(pose, POSE_TABLES["headBelow" if dy >= 0 else "headAbove"], dy)
    put("headGroup", "rot", 0.02 * turn)
    put("backHairGroup", "rot", 0.005 * turn)
    put("leftEyeBrow", "rot", brow)
    put("rightEyeBrow", "rot", -brow)
    return pose


def visibility(costume_layers, mouth="mouth", closing=False):
    shown = set(costume_layers)

    def visible(part):
        if part in MOUTHS:
            return part == mouth
        if part.endswith("ClosingLid"):
            return closing
        if part in COSTUME_LAYERS:
            return part in shown
        return True
    return visible


# A plain, light backdrop: it shows the outlines against the screen and keeps the PNGs small.
BACKGROUND = ""
PANEL_FILL = "#efe3ea"


# The toolbar (110 high) covers the bottom of the screen outside a date; the preview marks its top edge.
TOOLBAR_TOP = SCREEN_H - 110


def panel(composer, label, x0, y0, visible, overrides=None, scale=1.0, clip_w=SCREEN_W, clip_h=SCREEN_H,
          origin=(0, 0), toolbar=False):
    """One screen-sized panel at (x0, y0); origin and scale pick the part of the screen that is shown."""
    cid = f"clip{composer.count}_{int(x0)}_{int(y0)}"
    ox, oy = origin
    out = [f'<clipPath id="{cid}"><rect x="{x0}" y="{y0}" width="{clip_w}" height="{clip_h}"/></clipPath>',
           f'<g clip-path="url(#{cid})">',
           f'<rect x="{x0}" y="{y0}" width="{clip_w}" height="{clip_h}" fill="{PANEL_FILL}"/>',
           f'<g transform="translate({x0},{y0}) scale({scale:g}) translate({-ox:g},{-oy:g})">',
           composer.group("figureGroup", visible, overrides or {}),
           "</g></g>"]
    if toolbar:
        out.append(f'<path d="M{x0},{y0 + TOOLBAR_TOP}h{clip_w}" stroke="#5b3427" stroke-width="1" '
                   f'stroke-dasharray="4 3" opacity="0.6"/><text x="{x0 + clip_w - 6}" y="{y0 + TOOLBAR_TOP - 4}" '
                   f'text-anchor="end" font-family="sans-serif" font-size="9" fill="#5b3427" opacity="0.7">'
                   f'toolbar</text>')
    if label:
        out.append(f'<text x="{x0 + 8}" y="{y0 + 18}" font-family="sans-serif" font-size="14" '
                   f'fill="#5b3427">{label}</text>')
    return "\n".join(out)


def full_preview(only=None):
    composer = Composer()
    gap = 8
    costumes = [c for c in COSTUMES if only is None or c[0] == only]
    width = len(costumes) * SCREEN_W + (len(costumes) + 1) * gap
    height = SCREEN_H + 2 * gap
    body = [panel(composer, name, gap + i * (SCREEN_W + gap), gap, visibility(layers), toolbar=True)
            for i, (name, layers) in enumerate(costumes)]
    return width, height, body


def head_preview():
    """The head at 2x: open eyes, the closing lids lowered to y -8, and each mouth frame."""
    composer = Composer()
    hx, hy = group_origin("headGroup")
    size, scale, gap = 400, 2.0, 8
    origin = (hx - size / scale / 2, hy - size / scale / 2 - 12)
    frames = [("open, " + m, visibility(COSTUME["uniform"], m), {}) for m in MOUTHS[:2]]
    lids_down = {"leftClosingLid": {"y": -8}, "rightClosingLid": {"y": -8}}
    frames.append(("blink (lid y -8)", visibility(COSTUME["uniform"], "mouth", True), lids_down))
    frames.append(("blink start (lid y -18)", visibility(COSTUME["uniform"], "mouth", True), {}))
    frames += [(m, visibility(COSTUME["uniform"], m), {}) for m in MOUTHS[2:]]
    cols = 4
    rows = (len(frames) + cols - 1) // cols
    body = []
    for i, (label, visible, overrides) in enumerate(frames):
        x0 = gap + (i % cols) * (size + gap)
        y0 = gap + (i // cols) * (size + gap)
        body.append(panel(composer, label, x0, y0, visible, overrides, scale, size, size, origin))
    return cols * (size + gap) + gap, rows * (size + gap) + gap, body


def poses_preview():
    """Costumes in the extreme poses of the sway (turned far left and right, looking up and down) and in
    the eye tool's lean."""
    composer = Composer()
    gap = 8
    poses = [("left, up", -120, -150, -180, 15), ("right, up", 120, -150, 180, -15),
             ("left, down", -120, 170, -180, 0), ("right, down", 120, 170, 180, 0)]
    costumes = [c for c in COSTUMES if c[0] in ("uniform", "dress", "towel", "tank")]
    body = []
    for row, (cname, layers) in enumerate(costumes):
        y0 = gap + row * (SCREEN_H + gap)
        for col, (pname, dx, dy, turn, brow) in enumerate(poses):
            body.append(panel(composer, f"{cname}: {pname}", gap + col * (SCREEN_W + gap), y0, visibility(layers),
                              follow_pose(dx, dy, turn, brow)))
        body.append(panel(composer, f"{cname}: lean 120", gap + len(poses) * (SCREEN_W + gap), y0,
                          visibility(layers), lean_pose(120, cname == "dress")))
    return gap + (len(poses) + 1) * (SCREEN_W + gap), gap + len(costumes) * (SCREEN_H + gap), body


def read_png(path):
    """Width, height, bytes per pixel and rows of an 8-bit RGB or RGBA PNG, as rsvg-convert writes them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"rig-preview: {path} is not 8-bit RGB or RGBA")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def probe_pixels(composer, visible, pose, rows_above):
    """How many pixels of the probe colour show above rows_above on one screen."""
    body = [panel(composer, "", 0, 0, visible, pose)]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "probe.png")
        render(SCREEN_W, SCREEN_H, body, out, quiet=True)
        width, _, bpp, rows = read_png(out)
    return sum(1 for row in rows[:rows_above] for x in range(width)
               if row[bpp * x + 1] > 200 and row[bpp * x] < 90 and row[bpp * x + 2] < 90)


# What each costume must keep out of sight: layers shown beneath it, and the base garment under everything
# (the swim shorts are the bottoms of the sports top and the swimsuit).
BIKINI_TOP = ["cleavageBikiniLeft", "cleavageBikiniRight"]
SPORTS_TOP = ["cleavageLeft", "cleavageRight"]
MUST_HIDE = {"start": SPORTS_TOP + BIKINI_TOP, "uniform": BIKINI_TOP, "dress": SPORTS_TOP}
SHOWS_SHORTS = ("bra", "bikini")
CHECK_POSES = [("rest", lambda dress: {}),
               ("sway left", lambda dress: follow_pose(-120, -150, -180)),
               ("sway right", lambda dress: follow_pose(120, 170, 180)),
               ("drag left", lambda dress: follow_pose(-160, 180, -180)),
               ("drag right", lambda dress: follow_pose(160, -150, 180)),
               ("lean 80", lambda dress: lean_pose(80, dress)),
               ("lean 150", lambda dress: lean_pose(150, dress))]
EYE_PARTS = [p[0] for p in PARTS if p[8].endswith("EyeGroup") and not p[0].endswith("ClosingLid")]


def check():
    """Coverage check: paints what must stay hidden in a probe colour and counts what shows of it above
    the toolbar, in every costume and pose; then the same for the eyes under the lowered lids."""
    failures = 0
    print(f"{'costume':10s}" + "".join(f"{name:>12s}" for name, _ in CHECK_POSES))
    for name, layers in COSTUMES:
        ids = ["baseTop"] + ([] if name in SHOWS_SHORTS else ["baseShorts"])
        counts = [probe_pixels(Composer(MUST_HIDE.get(name, []), ids), visibility(layers), pose(name == "dress"),
                               TOOLBAR_TOP) for _, pose in CHECK_POSES]
        failures += sum(1 for c in counts if c)
        print(f"{name:10s}" + "".join(f"{c:12d}" for c in counts))
    lids = {"leftClosingLid": {"y": -8}, "rightClosingLid": {"y": -8}}
    counts = [probe_pixels(Composer(EYE_PARTS), visibility(COSTUME["uniform"], "mouth", True),
                           {**pose(False), **lids}, SCREEN_H) for _, pose in CHECK_POSES[:5]]
    failures += sum(1 for c in counts if c)
    print(f"{'blink':10s}" + "".join(f"{c:12d}" for c in counts))
    verdict = "every hidden layer stays hidden" if not failures else f"{failures} cases show a hidden layer"
    print("coverage: " + verdict)
    return failures == 0


def render(width, height, body, out_png, keep_svg=None, zoom=1.0, quiet=False):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n{BACKGROUND}\n'
           f'<rect width="{width}" height="{height}" fill="#ffffff"/>\n' + "\n".join(body) + "\n</svg>\n")
    with tempfile.TemporaryDirectory() as tmp:
        path = keep_svg or os.path.join(tmp, "composition.svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg)
        rasterise(path, out_png, zoom)
    if not quiet:
        print(f"wrote {os.path.relpath(out_png, ROOT)} ({width}x{height})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--head", action="store_true", help="also draw docs/rig-head.png")
    parser.add_argument("--poses", action="store_true",
                        help="also draw docs/tmp/rig-poses.png (turned, looking up and down; not kept in git)")
    parser.add_argument("--svg", help="keep the composed SVG of the full preview here")
    parser.add_argument("--out", default=os.path.join(DOCS, "rig-preview.png"))
    parser.add_argument("--zoom", type=float, default=1.0, help="draw the full preview this many times larger")
    parser.add_argument("--only", choices=[c[0] for c in COSTUMES], help="draw this costume's panel alone")
    parser.add_argument("--check", action="store_true",
                        help="check that every layer meant to be hidden stays hidden (exit status 1 if not)")
    args = parser.parse_args()
    missing = [p[1] for p in PARTS if not os.path.exists(os.path.join(ART, p[1] + ".svg"))]
    if missing:
        sys.exit("rig-preview: no art/NAME.svg for " + ", ".join(sorted(set(missing))))
    os.makedirs(DOCS, exist_ok=True)
    render(*full_preview(args.only), args.out, args.svg, args.zoom)
    if args.head:
        render(*head_preview(), os.path.join(DOCS, "rig-head.png"))
    if args.check and not check():
        sys.exit(1)
    if args.poses:
        os.makedirs(os.path.join(DOCS, "tmp"), exist_ok=True)
        render(*poses_preview(), os.path.join(DOCS, "tmp", "rig-poses.png"))


if __name__ == "__main__":
    main()
