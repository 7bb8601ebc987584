#!/usr/bin/env python3
"""Assembles the web build's site folder: the compiled game, the page, the images and voices, the
icons, the list of files (files.json) and the service worker with its list of files to keep offline.
Used by scripts/build-web.sh; needs rsvg-convert for the icons."""
import argparse
import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

# What the page needs before its first frame and for play without a network; voices are kept as
# they are played (the service worker's runtime cache), not all at once: they are 120 MB.
SHELL = ["index.html", "draw.js", "page.js", "page.css", "manifest.webmanifest", "files.json",
         "suzu.js", "suzu.wasm", "suzu.data"]
CLICKS = ["sounds/iphone/click.wav", "sounds/android/click.ogg"]
ICON_SIZES = {"icon-180.png": 180, "icon-192.png": 192, "icon-512.png": 512}
ICON_ART = "moodIcon.svg"  # the heart of the status bar, on the game's dark ground


def link_or_copy(source: Path, target: Path) -> None:
    target.parent.mkdir(parents=True, exist_ok=True)
    try:
        os.link(source, target)  # same disk: no copy of 130 MB on every build
    except OSError:
        shutil.copy2(source, target)


def copy_tree(source: Path, target: Path, suffixes: tuple) -> list:
    names = []
    for path in sorted(source.iterdir()):
        if path.is_file() and path.name.endswith(suffixes):
            link_or_copy(path, target / path.name)
            names.append(path.name)
    return names


def icon_svg(art: Path, size: int, padding: float) -> str:
    heart = base64.b64encode(art.read_bytes()).decode("ascii")
    inner = size * (1 - 2 * padding)
    offset = size * padding
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<rect width="{size}" height="{size}" fill="#2a1b2d"/>'
            f'<image x="{offset}" y="{offset}" width="{inner}" height="{inner}" '
            f'xlink:href="data:image/svg+xml;base64,{heart}"/></svg>')


def render_icons(root: Path, site: Path) -> list:
    icons = site / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    art = root / "art" / ICON_ART
    made = []
    # The maskable icon keeps its art inside the middle 80 %, where every launcher's mask leaves it.
    jobs = [(name, size, 0.14) for name, size in ICON_SIZES.items()] + [("icon-512-maskable.png", 512, 0.24)]
    for name, size, padding in jobs:
        svg = icons / (name + ".svg")
        svg.write_text(icon_svg(art, size, padding))
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(icons / name), str(svg)],
                       check=True)
        svg.unlink()
        made.append("icons/" + name)
    return made


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, type=Path, help="the project folder (images/, sounds/, art/)")
    parser.add_argument("--build", required=True, type=Path, help="folder with suzu.js, suzu.wasm, suzu.data")
    parser.add_argument("--page", required=True, type=Path, help="folder with the page's own files")
    parser.add_argument("--site", required=True, type=Path, help="the site folder to make (replaced)")
    args = parser.parse_args()

    site = args.site
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    for name in ["index.html", "draw.js", "page.js", "page.css", "manifest.webmanifest"]:
        shutil.copy2(args.page / name, site / name)
    for name in ["suzu.js", "suzu.wasm", "suzu.data"]:
        shutil.copy2(args.build / name, site / name)

    listing = {
        "images/": copy_tree(args.root / "images", site / "images", (".png",)),
        "sounds/android/": copy_tree(args.root / "sounds" / "android", site / "sounds" / "android", (".ogg",)),
        "sounds/iphone/": copy_tree(args.root / "sounds" / "iphone", site / "sounds" / "iphone", (".wav",)),
    }
    if not listing["images/"]:
        print("web-site: no images in " + str(args.root / "images"), file=sys.stderr)
        return 1
    (site / "files.json").write_text(json.dumps(listing, separators=(",", ":")))
    icons = render_icons(args.root, site)

    keep = SHELL + icons + ["images/" + n for n in listing["images/"]] + [c for c in CLICKS if (site / c).exists()]
    digest = hashlib.sha256()
    for name in keep:
        digest.update(name.encode())
        digest.update((site / name).read_bytes())
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("['@KEEP@']", json.dumps(["./"] + keep))
    (site / "sw.js").write_text(worker)
    print(f"web-site: {site} ({len(keep)} files kept offline, version {digest.hexdigest()[:16]})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
