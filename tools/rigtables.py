# The figure's tables for the art tools, read from the game itself: runs the build's rig-tables program.
# Needs a configured build folder (build/, or $SUZU_BUILD) and cmake on PATH to bring rig-tables up to date.
"""The rig's tables (src/scene/RigTables.h, src/scene/FollowTables.h) as the game compiles them.

load() returns the JSON document rig-tables prints: groups, groupPlaces, headParts, headStack, bodyScale,
bodyParts, costumeColumns, costumeRows, backdrop and pose (the follow, lean and mouth rows).
"""

import json
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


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
    return json.loads(out)
