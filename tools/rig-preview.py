#!/usr/bin/env python3
# Composes Suzu's figure rig from art/*.svg as the game places it, one 320x480 panel per costume, into docs/.
# Needs python3 (standard library) and rsvg-convert (librsvg2-bin) on PATH.
"""Rig preview.

    tools/rig-preview.py              docs/rig-preview.png (start state and the six costumes)
    tools/rig-preview.py --head       also docs/rig-head.png (the head at 2x: open, blink, every mouth)
    tools/rig-preview.py --poses      also docs/tmp/rig-poses.png (turned and looking up or down)
    tools/rig-preview.py --only towel --zoom 4 --out /tmp/towel.png   one panel, close up
    tools/rig-preview.py --svg FILE   also keep the composed SVG

The art itself comes from tools/rig-preview-art.py, which reads the placement table below.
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

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "art")
DOCS = os.path.join(ROOT, "docs")

SCREEN_W, SCREEN_H = 320, 480

# Group placement: name -> (parent, x, y). The figure rests at y -30 outside a date.
GROUPS = {
    "figureGroup": (None, 0, -30),
    "backHairGroup": ("figureGroup", 0, 0),
    "bodyGroup": ("figureGroup", 160, 347),
    "headGroup": ("figureGroup", 160, 180),
    "leftEyeGroup": ("headGroup", -35, 18),
    "rightEyeGroup": ("headGroup", 30, 18),
    "mouthGroup": ("headGroup", 0, 65),
}

# Parts in drawing order within each parent: (part, image, w, h, sx, sy, x, y, parent, anchor).
# The anchor "top" places the image by its top centre, "centre" by its centre.
HEAD = 0.5
BODY = 0.7
PARTS = [
    ("backHair", "backHair", 496, 714, HEAD, HEAD, 150, 240, "backHairGroup", "centre"),
    # body, bottom to top
    ("backCollar", "backCollar", 108, 29, BODY, BODY, 0, -75, "bodyGroup", "centre"),
    ("leftArmBare", "leftArmBare", 64, 263, BODY, BODY, -75, -55, "bodyGroup", "top"),
    ("rightArmBare", "rightArmBare", 64, 263, BODY, BODY, 75, -53, "bodyGroup", "top"),
    ("leftArmNude", "leftArmNude", 60, 185, BODY, BODY, -75, -55, "bodyGroup", "top"),
    ("rightArmNude", "rightArmNude", 60, 171, BODY, BODY, 75, -53, "bodyGroup", "top"),
    ("torso", "torso", 255, 375, BODY, BODY, 0, 0, "bodyGroup", "centre"),
    ("torsoDress", "torsoDress", 162, 123, BODY, BODY, -2, 90, "bodyGroup", "centre"),
    ("torsoTank", "torsoTank", 163, 109, BODY, BODY, -2, 84, "bodyGroup", "centre"),
    ("cellarBones", "cellarBones", 126, 37, BODY, BODY, 0, -50, "bodyGroup", "centre"),
    ("cleavageNude", "cleavageNude", 201, 152, BODY, BODY, 0, 29, "bodyGroup", "centre"),
    ("cleavageLeft", "cleavageLeft", 114, 214, BODY, BODY, -32, 8, "bodyGroup", "centre"),
    ("cleavageRight", "cleavageRight", 114, 224, BODY, BODY, 32, 10, "bodyGroup", "centre"),
    ("cleavageBikiniLeft", "cleavageBikiniLeft", 110, 209, BODY, BODY, -31, 6, "bodyGroup", "centre"),
    ("cleavageBikiniRight", "cleavageBikiniRight", 111, 209, BODY, BODY, 31, 5, "bodyGroup", "centre"),
    ("leftBreastTank", "leftBreastTank", 120, 191, BODY, BODY, -28, 0, "bodyGroup", "centre"),
    ("rightBreastTank", "rightBreastTank", 134, 195, BODY, BODY, 24, 0, "bodyGroup", "centre"),
    ("leftArmSchoolUniform", "leftArmSchoolUniform", 82, 272, BODY, BODY, -80, -62, "bodyGroup", "top"),
    ("rightArmSchoolUniform", "rightArmSchoolUniform", 83, 258, BODY, BODY, 80, -52, "bodyGroup", "top"),
    ("torsoSchoolUniform2", "torsoSchoolUniform2", 254, 288, BODY, BODY, 0, 31, "bodyGroup", "centre"),
    ("leftBreastSchoolUniform", "leftBreastSchoolUniform", 150, 183, BODY, BODY, -25, 30, "bodyGroup", "centre"),
    ("rightBreastSchoolUniform", "rightBreastSchoolUniform", 140, 175, BODY, BODY, 23, 30, "bodyGroup", "centre"),
    ("leftBreastDress", "leftBreastDress", 126, 213, BODY, BODY, -27, 5, "bodyGroup", "centre"),
    ("rightBreastDress", "rightBreastDress", 135, 213, BODY, BODY, 27, 5, "bodyGroup", "centre"),
    ("leftCollarSchoolUniform", "leftCollarSchoolUniform", 126, 130, BODY, BODY, -45, -40, "bodyGroup", "centre"),
    ("rightCollarSchoolUniform", "rightCollarSchoolUniform", 136, 127, BODY, BODY, 45, -37, "bodyGroup", "centre"),
    ("leftRibbon", "leftRibbon", 95, 68, BODY, BODY, -30, -9, "bodyGroup", "centre"),
    ("rightRibbon", "rightRibbon", 98, 60, BODY, BODY, 33, -9, "bodyGroup", "centre"),
    ("tie", "tie", 65, 132, BODY, BODY, 10, 43, "bodyGroup", "centre"),
    ("necklace", "necklace", 102, 119, BODY, BODY, 0, -27, "bodyGroup", "centre"),
    ("towelA", "towelA", 150, 187, BODY, BODY, 0, 20, "bodyGroup", "centre"),
    ("towelB", "towelB", 104, 174, BODY, BODY, -20, 23, "bodyGroup", "top"),
    ("leftForearmNude", "leftForearmNude", 122, 200, BODY, BODY, -40, 27, "bodyGroup", "centre"),
    ("rightForearmNude", "rightForearmNude", 158, 140, BODY, BODY, 31, 52, "bodyGroup", "centre"),
    # head, bottom to top; the eye groups and the mouth group sit between face and nose
    ("face", "face2", 261, 322, HEAD, HEAD, 0, 0, "headGroup", "centre"),
    ("leftEyeWhite", "leftEye", 64, 54, HEAD, HEAD, 0, 0, "leftEyeGroup", "centre"),
    ("leftEyeBall", "eyeBall", 52, 58, HEAD, HEAD, 3, 0, "leftEyeGroup", "centre"),
    ("leftEyeShadow", "leftEyeShadow", 77, 43, HEAD, HEAD, 3, -5, "leftEyeGroup", "centre"),
    ("leftEyeReflect", "eyeReflect", 31, 22, HEAD, HEAD, 3, 0, "leftEyeGroup", "centre"),
    ("leftLowerEyeLid", "leftLowerEyeLid", 78, 56, HEAD, HEAD, 3, 16, "leftEyeGroup", "centre"),
    ("leftUpperEyeLid", "leftUpperEyeLid", 111, 71, HEAD, HEAD, 2, -8, "leftEyeGroup", "centre"),
    ("leftClosingLid", "rightUpperEyeLidClosing", 97, 112, -HEAD, HEAD, 2, -18, "leftEyeGroup", "centre"),
    ("rightEyeWhite", "leftEye", 64, 54, -HEAD, HEAD, 2, 0, "rightEyeGroup", "centre"),
    ("rightEyeBall", "eyeBall", 52, 58, HEAD, HEAD, 0, 0, "rightEyeGroup", "centre"),
    ("rightEyeShadow", "rightEyeShadow", 77, 43, HEAD, HEAD, 0, -5, "rightEyeGroup", "centre"),
    ("rightEyeReflect", "eyeReflect", 31, 22, HEAD, HEAD, 0, 0, "rightEyeGroup", "centre"),
    ("rightLowerEyeLid", "rightLowerEyeLid", 69, 51, HEAD, HEAD, -1, 16, "rightEyeGroup", "centre"),
    ("rightUpperEyeLid", "rightUpperEyeLid", 97, 62, HEAD, HEAD, 2, -8, "rightEyeGroup", "centre"),
    ("rightClosingLid", "rightUpperEyeLidClosing", 97, 112, HEAD, HEAD, 2, -18, "rightEyeGroup", "centre"),
    ("nose", "nose", 31, 28, HEAD, HEAD, 0, 48, "headGroup", "centre"),
    ("mouth", "mouth", 33, 19, HEAD, HEAD, 0, 0, "mouthGroup", "centre"),
    ("sadMouth", "sadMouth", 33, 19, HEAD, HEAD, 0, 0, "mouthGroup", "centre"),
    ("smileMouthTalk1", "smileMouthTalk1", 28, 25, HEAD, HEAD, 0, 3, "mouthGroup", "centre"),
    ("smileMouthTalk2", "smileMouthTalk2", 28, 25, HEAD, HEAD, 0, 3, "mouthGroup", "centre"),
    ("smileMouthTalk3", "smileMouthTalk3", 28, 25, HEAD, HEAD, 0, 3, "mouthGroup", "centre"),
    ("sadMouthTalk1", "sadMouthTalk1", 25, 24, HEAD, HEAD, 0, 3, "mouthGroup", "centre"),
    ("sadMouthTalk2", "sadMouthTalk2", 25, 24, HEAD, HEAD, 0, 3, "mouthGroup", "centre"),
    ("sadMouthTalk3", "sadMouthTalk3", 25, 24, HEAD, HEAD, 0, 3, "mouthGroup", "centre"),
    ("leftCheek", "cheek", 136, 67, HEAD, HEAD, -30, 43, "headGroup", "centre"),
    ("rightCheek", "cheek", 136, 67, HEAD, HEAD, 30, 43, "headGroup", "centre"),
    ("leftHair1", "leftHair1", 57, 436, HEAD, HEAD, -66, 55, "headGroup", "centre"),
    ("rightHair1", "rightHair1", 70, 426, HEAD, HEAD, 59, 55, "headGroup", "centre"),
    ("leftHair2", "leftHair2", 53, 463, HEAD, HEAD, -64, 65, "headGroup", "centre"),
    ("rightHair2", "rightHair2", 46, 417, HEAD, HEAD, 49, 60, "headGroup", "centre"),
    ("frontHairA", "frontHairA", 167, 215, HEAD, HEAD, -20, -40, "headGroup", "centre"),
    ("frontHairC", "frontHairC", 175, 199, HEAD, HEAD, 20, -40, "headGroup", "centre"),
    ("frontHairB", "frontHairB", 106, 204, HEAD, HEAD, 0, -40, "headGroup", "centre"),
    ("leftEyeBrow", "eyeBrow", 93, 20, HEAD, HEAD, -35, -10, "headGroup", "centre"),
    ("rightEyeBrow", "eyeBrow", 93, 20, -HEAD, HEAD, 35, -10, "headGroup", "centre"),
]

# Children of each group in drawing order (parts and groups), bottom to top.
GROUP_ORDER = {
    "figureGroup": ["backHairGroup", "bodyGroup", "headGroup"],
    "headGroup": ["face", "leftEyeGroup", "rightEyeGroup", "nose", "mouthGroup", "leftCheek", "rightCheek",
                  "leftHair1", "rightHair1", "leftHair2", "rightHair2", "frontHairA", "frontHairC",
                  "frontHairB", "leftEyeBrow", "rightEyeBrow"],
}

UNIFORM = ["backCollar", "leftArmSchoolUniform", "rightArmSchoolUniform", "torsoSchoolUniform2",
           "leftBreastSchoolUniform", "rightBreastSchoolUniform", "leftCollarSchoolUniform",
           "rightCollarSchoolUniform", "leftRibbon", "rightRibbon", "tie"]
BIKINI_TOP = ["cleavageBikiniLeft", "cleavageBikiniRight"]
SPORTS_TOP = ["cleavageLeft", "cleavageRight"]
BARE_ARMS = ["leftArmBare", "rightArmBare"]
DRESS = ["torsoDress", "leftBreastDress", "rightBreastDress", "necklace"]
TOWEL = ["leftArmNude", "rightArmNude", "leftForearmNude", "rightForearmNude", "cleavageNude", "towelA", "towelB"]
TANK = ["torsoTank", "leftBreastTank", "rightBreastTank"]
ALWAYS = ["torso", "cellarBones"]

# The costume layers each state shows; every other costume layer is hidden.
COSTUMES = [
    ("start", UNIFORM + BIKINI_TOP + SPORTS_TOP),
    ("uniform", UNIFORM + BIKINI_TOP),
    ("bra", SPORTS_TOP + BARE_ARMS),
    ("bikini", BIKINI_TOP + BARE_ARMS),
    ("dress", SPORTS_TOP + BARE_ARMS + DRESS),
    ("towel", TOWEL),
    ("tank", BARE_ARMS + TANK),
]
COSTUME_LAYERS = set(UNIFORM + BIKINI_TOP + SPORTS_TOP + BARE_ARMS + DRESS + TOWEL + TANK)

MOUTHS = ["mouth", "sadMouth", "smileMouthTalk1", "smileMouthTalk2", "smileMouthTalk3",
          "sadMouthTalk1", "sadMouthTalk2", "sadMouthTalk3"]

# Opacity at start; a part missing here is fully opaque.
START_OPACITY = {"leftEyeShadow": 0.45, "rightEyeShadow": 0.45, "leftCheek": 0.5, "rightCheek": 0.5}

PART = {p[0]: p for p in PARTS}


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


# The follow mapping of the drag pose, so the preview can show her turned and looking up or down:
# (part or group, property, base, coefficient on dx). Mirrored parts keep their sign in the base.
FOLLOW_X = [
    ("headGroup", "x", 160, 0.07), ("nose", "x", 0, 0.07), ("mouthGroup", "x", 0, 0.01),
    ("leftEyeBall", "x", 3, 0.028), ("rightEyeBall", "x", 0, 0.028),
    ("leftEyeReflect", "x", 3, 0.017), ("rightEyeReflect", "x", 0, 0.017), ("backHairGroup", "x", 0, -0.03),
    ("frontHairA", "sx", 0.5, 0.00065), ("frontHairC", "sx", 0.5, -0.00065),
    ("frontHairA", "x", -20, 0.07), ("frontHairB", "x", 0, 0.09), ("frontHairC", "x", 20, 0.07),
    ("leftBreastSchoolUniform", "x", -25, 0.02), ("leftBreastSchoolUniform", "sx", 0.7, 0.0004),
    ("leftBreastSchoolUniform", "sy", 0.7, 0.00008),
    ("rightBreastSchoolUniform", "x", 23, 0.02), ("rightBreastSchoolUniform", "sx", 0.7, -0.0004),
    ("rightBreastSchoolUniform", "sy", 0.7, -0.00008),
    ("leftBreastDress", "x", -27, 0.03), ("leftBreastDress", "sy", 0.7, 0.00008),
    ("rightBreastDress", "x", 27, 0.03), ("rightBreastDress", "sy", 0.7, -0.00008),
    ("cleavageLeft", "x", -32, 0.02), ("cleavageLeft", "sy", 0.7, 0.00004),
    ("cleavageRight", "x", 32, 0.02), ("cleavageRight", "sy", 0.7, -0.00004),
    ("cleavageBikiniLeft", "x", -31, 0.02), ("cleavageBikiniLeft", "sy", 0.7, 0.00004),
    ("cleavageBikiniRight", "x", 31, 0.02), ("cleavageBikiniRight", "sy", 0.7, -0.00004),
    ("leftBreastTank", "x", -28, 0.02), ("leftBreastTank", "sy", 0.7, 0.00004),
    ("rightBreastTank", "x", 24, 0.02), ("rightBreastTank", "sy", 0.7, -0.00004),
    ("cleavageNude", "x", 0, 0.02), ("cellarBones", "x", 0, 0.02), ("necklace", "x", 0, 0.02),
    ("tie", "x", 10, 0.02), ("leftArmSchoolUniform", "x", -80, -0.02), ("rightArmSchoolUniform", "x", 80, -0.02),
    ("leftRibbon", "x", -30, 0.02), ("leftRibbon", "sx", 0.7, 0.00032),
    ("rightRibbon", "x", 33, 0.02), ("rightRibbon", "sx", 0.7, -0.00032),
    ("leftCollarSchoolUniform", "sx", 0.7, 0.00032), ("rightCollarSchoolUniform", "sx", 0.7, -0.00032),
    ("torsoSchoolUniform2", "x", 0, -0.01),
]
# (part or group, property, base, coefficient for dx >= 0, coefficient for dx < 0); None keeps the base.
FOLLOW_SIGNED = [
    ("leftHair1", "x", -66, -0.04, 0.01), ("leftHair2", "x", -64, -0.01, 0.02),
    ("rightHair1", "x", 59, -0.02, -0.06), ("rightHair2", "x", 49, 0.02, -0.02),
    ("leftEyeGroup", "x", -35, 0.029, 0.022), ("rightEyeGroup", "x", 30, 0.022, 0.029),
    ("leftCheek", "x", -30, 0.029, 0.022), ("rightCheek", "x", 30, 0.022, 0.029),
    ("leftEyeBrow", "x", -35, 0.029, 0.022), ("rightEyeBrow", "x", 35, 0.022, 0.029),
    ("rightEyeGroup", "sx", 1, -0.0013, None), ("rightEyeBrow", "sx", -0.5, 0.0013, None),
    ("cleavageLeft", "sx", 0.7, 0.0001, None), ("leftBreastDress", "sx", 0.7, 0.0001, None),
    ("leftEyeGroup", "sx", 1, None, 0.0013), ("leftEyeBrow", "sx", 0.5, None, 0.0013),
    ("cleavageRight", "sx", 0.7, None, -0.0001), ("rightBreastDress", "sx", 0.7, None, -0.0001),
]
FOLLOW_Y = [
    ("nose", "y", 48, 0.0175), ("mouthGroup", "y", 65, 0.01),
    ("frontHairA", "y", -40, 0.02), ("frontHairB", "y", -40, 0.02), ("frontHairC", "y", -40, 0.02),
    ("leftEyeBall", "y", 0, 0.0085), ("rightEyeBall", "y", 0, 0.0085),
    ("leftEyeReflect", "y", 3, 0.0085), ("rightEyeReflect", "y", 0, 0.0085),
    ("leftEyeGroup", "y", 18, 0.013), ("rightEyeGroup", "y", 18, 0.013),
    ("leftCheek", "y", 43, 0.013), ("rightCheek", "y", 43, 0.013),
    ("leftEyeBrow", "y", -10, 0.013), ("rightEyeBrow", "y", -10, 0.013), ("backHairGroup", "y", 0, -0.025),
]


# The eye tool's lean by amount L: (part or group, property, base, coefficient on L). The chest layers of
# LEAN_CHEST stay put while she wears the dress.
LEAN = [
    ("headGroup", "sy", 1, -0.00128), ("headGroup", "y", 180, 0.48),
    ("backHairGroup", "y", 0, 0.48), ("backHairGroup", "sy", 1, -0.0004),
    ("bodyGroup", "y", 347, -0.08), ("bodyGroup", "sy", 1, -0.0004), ("figureGroup", "y", -30, 0.2),
    ("cellarBones", "y", -50, 0.12),
    ("leftCollarSchoolUniform", "x", -45, -0.04), ("leftCollarSchoolUniform", "y", -40, 0.08),
    ("leftCollarSchoolUniform", "sy", 0.7, 0.002),
    ("rightCollarSchoolUniform", "x", 45, 0.04), ("rightCollarSchoolUniform", "y", -37, 0.08),
    ("rightCollarSchoolUniform", "sy", 0.7, 0.002),
    ("leftBreastSchoolUniform", "x", -25, -0.04), ("leftBreastSchoolUniform", "y", 30, 0.12),
    ("leftBreastSchoolUniform", "sx", 0.7, -0.0008), ("leftBreastSchoolUniform", "sy", 0.7, -0.0008),
    ("rightBreastSchoolUniform", "x", 23, 0.04), ("rightBreastSchoolUniform", "y", 30, 0.12),
    ("rightBreastSchoolUniform", "sx", 0.7, -0.0008), ("rightBreastSchoolUniform", "sy", 0.7, -0.0008),
    ("leftRibbon", "y", -9, 0.2), ("rightRibbon", "y", -9, 0.2), ("tie", "y", 43, 0.22), ("necklace", "y", -27, 0.042),
    ("leftBreastDress", "x", -27, -0.05), ("leftBreastDress", "y", 5, 0.08),
    ("leftBreastDress", "sx", 0.7, -0.0003), ("leftBreastDress", "sy", 0.7, 0.0008),
    ("rightBreastDress", "x", 27, 0.05), ("rightBreastDress", "y", 5, 0.08),
    ("rightBreastDress", "sx", 0.7, -0.0003), ("rightBreastDress", "sy", 0.7, 0.0008),
]
LEAN_CHEST = [
    ("cleavageLeft", "y", 8, 0.07), ("cleavageLeft", "sy", 0.7, 0.0007),
    ("cleavageRight", "y", 10, 0.07), ("cleavageRight", "sy", 0.7, 0.0007),
    ("cleavageBikiniLeft", "y", 6, 0.07), ("cleavageBikiniLeft", "sy", 0.7, 0.0007),
    ("cleavageBikiniRight", "y", 5, 0.07), ("cleavageBikiniRight", "sy", 0.7, 0.0007),
    ("leftBreastTank", "y", 0, 0.07), ("leftBreastTank", "sy", 0.7, 0.0007),
    ("rightBreastTank", "y", 0, 0.07), ("rightBreastTank", "sy", 0.7, 0.0007),
]


def lean_pose(amount, dress):
    pose = {}
    for name, prop, base, k in LEAN + ([] if dress else LEAN_CHEST):
        pose.setdefault(name, {})[prop] = base + k * amount
    return pose


def follow_pose(dx, dy, turn=0.0, brow=0.0):
    """Overrides for a drag with the hand tool dx, dy from the head; turn is the idle head turn (-180..180),
    brow the eyebrow angle in degrees."""
    pose = {}

    def put(name, prop, value):
        pose.setdefault(name, {})[prop] = value
    put("towelB", "rot", max(-40.0, min(20.0, -dx / 3)))
    put("torsoSchoolUniform2", "sx", 0.7 - abs(0.00008 * dx))
    for name, prop, base, k in FOLLOW_X:
        put(name, prop, base + k * dx)
    for name, prop, base, kp, kn in FOLLOW_SIGNED:
        k = kp if dx >= 0 else kn
        put(name, prop, base + (k or 0.0) * dx)
    dy = min(dy, 180)
    for name, prop, base, k in FOLLOW_Y:
        put(name, prop, base + k * dy)
    if dy >= 0:
        put("headGroup", "sy", 1 - 0.00026 * dy)
        put("headGroup", "y", 180 + 0.04 * dy)
    else:
        put("headGroup", "sy", 1 + 0.00013 * dy)
        put("headGroup", "y", 180 + 0.025 * dy)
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
    frames = [("open, " + m, visibility(UNIFORM + BIKINI_TOP, m), {}) for m in MOUTHS[:2]]
    lids_down = {"leftClosingLid": {"y": -8}, "rightClosingLid": {"y": -8}}
    frames.append(("blink (lid y -8)", visibility(UNIFORM + BIKINI_TOP, "mouth", True), lids_down))
    frames.append(("blink start (lid y -18)", visibility(UNIFORM + BIKINI_TOP, "mouth", True), {}))
    frames += [(m, visibility(UNIFORM + BIKINI_TOP, m), {}) for m in MOUTHS[2:]]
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
    counts = [probe_pixels(Composer(EYE_PARTS), visibility(UNIFORM + BIKINI_TOP, "mouth", True),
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
        subprocess.run(["rsvg-convert", "-z", f"{zoom:g}", "-o", out_png, path], check=True)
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
