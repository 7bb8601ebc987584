# The figure's tables for the art tools, read from the game itself: runs the build's rig-tables program.
# Needs a configured build folder (build/, or $SUZU_BUILD) and cmake on PATH to bring rig-tables up to date.
"""The rig's tables (src/figure/RigTables.h, src/figure/FollowTables.h) as the game compiles them.

TABLES is the JSON document rig-tables prints: groups, groupPlaces, headParts, headStack, bodyScale,
bodyParts, costumeColumns, costumeRows, backdrop and pose (the follow, lean and mouth rows); the names
below are the views of it that the preview and the art tool use.
"""

import json
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _plain(value):
    """JSON numbers as the tables write them: 496, not 496.0 (SVG sizes are written from these)."""
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [_plain(v) for v in value]
    if isinstance(value, dict):
        return {k: _plain(v) for k, v in value.items()}
    return value


def load():
    build = os.environ.get("SUZU_BUILD", os.path.join(ROOT, "build"))
    program = os.path.join(build, "rig-tables")
    if os.path.exists(os.path.join(build, "CMakeCache.txt")):
        # A no-op when it is current; rebuilds it after a table edit.
        subprocess.run(["cmake", "--build", build, "--target", "rig-tables"], check=True, stdout=subprocess.DEVNULL)
    if not os.access(program, os.X_OK):
        raise SystemExit(f"rigtables: no {program}: configure a build folder first (cmake -S . -B build), "
                         "or point SUZU_BUILD at one")
    out = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    return _plain(json.loads(out))


TABLES = load()
POSE_TABLES = TABLES["pose"]

# Group placement: name -> (parent, x, y). The eye and mouth groups sit in headGroup (they are in its
# stack), the others in figureGroup, which rests at the normal touch mode's height.
_HEAD_STACK = TABLES["headStack"]
GROUPS = {"figureGroup": (None, 0, POSE_TABLES["figureNormalY"])}
for _name, (_x, _y) in TABLES["groupPlaces"].items():
    GROUPS[_name] = ("headGroup" if _name in _HEAD_STACK else "figureGroup", _x, _y)

# Parts in drawing order within each parent: (part, image, w, h, sx, sy, x, y, parent, anchor).
# The anchor "top" places the image by its top centre, "centre" by its centre; head parts are centred.
PARTS = [(p["name"], p["image"], p["width"], p["height"], p["xScale"], p["yScale"], p["x"], p["y"], p["parent"],
          "centre") for p in TABLES["headParts"]]
PARTS += [(p["name"], p["name"], p["width"], p["height"], TABLES["bodyScale"], TABLES["bodyScale"], p["x"], p["y"],
           "bodyGroup", p["anchor"]) for p in TABLES["bodyParts"]]

# Children of each group in drawing order (parts and groups), bottom to top; other groups draw their parts
# in the order of PARTS.
GROUP_ORDER = {
    "figureGroup": [g for g in TABLES["groups"][1:] if g not in _HEAD_STACK],
    "headGroup": _HEAD_STACK,
}

# The costume layers each state shows; every other costume layer is hidden.
COSTUMES = [(column, [part for row in TABLES["costumeRows"] if column in row["shownIn"] for part in row["parts"]])
            for column in TABLES["costumeColumns"]]
COSTUME_LAYERS = {part for row in TABLES["costumeRows"] for part in row["parts"]}
COSTUME = dict(COSTUMES)

MOUTHS = [p[0] for p in PARTS if p[8] == "mouthGroup"]

# Opacity at start; a part missing here is fully opaque.
START_OPACITY = {p["name"]: p["alpha"] for p in TABLES["headParts"] if p["alpha"] != 1}

PART = {p[0]: p for p in PARTS}
