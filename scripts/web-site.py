#!/usr/bin/env python3
"""Assembles the web build's site folder: the compiled game, the page, the images, the voices encoded
for the web, the icons, the list of files (files.json) and the service worker with its list of files
to keep offline. Used by scripts/build-web.sh; needs rsvg-convert for the icons, and opusenc
(opus-tools) and lame for the voices."""
import argparse
import base64
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

# What the page needs before its first frame and for play without a network. The voices of the
# game's language are kept once the page names them (the service worker's list of kept files).
SHELL = ["index.html", "protocol.js", "draw.js", "page.js", "page.css", "saves.js", "saves.css", "manifest.webmanifest", "files.json",
         "suzu.js", "suzu.wasm", "suzu.data"]
CLICKS = ["sounds/web/click.opus", "sounds/web/click.mp3"]

# Each sound once for the web, from the uncompressed recordings (sounds/iphone/*.wav, 16-bit mono
# 22.05 kHz): Opus in Ogg for the browsers that play it, MP3 for the others (older iPhones). Speech
# at these rates is about a tenth of the WAV. The page picks the format; the game's paths stay.
ENCODINGS = {
    ".opus": ["opusenc", "--quiet", "--bitrate", "24", "--speech", "{source}", "{target}"],
    ".mp3": ["lame", "--quiet", "-m", "m", "--abr", "32", "{source}", "{target}"],
}
ICON_SIZES = {"icon-180.png": 180, "icon-192.png": 192, "icon-512.png": 512}
ICON_ART = "moodIcon.svg"  # the heart of the status bar, on the game's dark ground

# The numbers the page and the module exchange have one home, the rows of kProtocol in this header;
# the page reads them from protocol.js, written here from those rows.
PROTOCOL_HEADER = Path("src/platform/web/Protocol.h")
PROTOCOL_ROW = re.compile(r'^\s*\{"([A-Z][A-Z0-9_]*)", (-?[0-9]+)\},\s*$')


def protocol_rows(header: Path) -> dict:
    text = header.read_text()
    start = text.index("kProtocol[] = {")
    rows = {}
    for line in text[start:text.index("};", start)].splitlines()[1:]:
        found = PROTOCOL_ROW.match(line)
        if found:
            rows[found.group(1)] = int(found.group(2))
        elif line.strip() and not line.strip().startswith("//"):
            raise ValueError(f"{header}: a protocol row not in the form {{\"NAME\", VALUE}},: {line.strip()}")
    if not rows:
        raise ValueError(f"{header}: no protocol rows")
    return rows


def protocol_script(rows: dict) -> str:
    body = "".join(f"  {name}: {value},\n" for name, value in rows.items())
    return ("// The numbers the page and the module exchange, written by scripts/web-site.py from the rows\n"
            "// of src/platform/web/Protocol.h (edit them there). Depends on nothing.\n"
            "'use strict';\n\n"
            f"window.SuzuProtocol = Object.freeze({{\n{body}}});\n")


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


def encode_one(source: Path, target: Path, command: list, store: Path) -> None:
    # Kept under the recording's hash and the recipe in the build folder, so a build encodes only
    # what changed.
    recipe = hashlib.sha256(source.read_bytes() + json.dumps(command).encode()).hexdigest()[:20]
    kept = store / (target.stem + "-" + recipe + target.suffix)
    if not kept.exists():
        partial = kept.with_name(kept.name + ".part")
        subprocess.run([a.format(source=source, target=partial) for a in command], check=True)
        partial.rename(kept)
    link_or_copy(kept, target)


def encode_voices(recordings: Path, target: Path, store: Path, jobs: int) -> list:
    store.mkdir(parents=True, exist_ok=True)
    sources = sorted(p for p in recordings.iterdir() if p.is_file() and p.suffix == ".wav")
    work = [(src, target / (src.stem + suffix), command) for src in sources for suffix, command in ENCODINGS.items()]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for done in [pool.submit(encode_one, src, out, command, store) for src, out, command in work]:
            done.result()
    return sorted(out.name for _, out, _ in work)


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
    parser.add_argument("--root", required=True, type=Path, help="the project folder (art/)")
    parser.add_argument("--assets", required=True, type=Path,
                        help="the folder with the normal build's images/ and sounds/")
    parser.add_argument("--build", required=True, type=Path, help="folder with suzu.js, suzu.wasm, suzu.data")
    parser.add_argument("--page", required=True, type=Path, help="folder with the page's own files")
    parser.add_argument("--site", required=True, type=Path, help="the site folder to make (replaced)")
    parser.add_argument("--voices", type=Path, help="folder that keeps encoded voices between builds "
                        "(default: voices/ beside the site)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="encoders run at once")
    args = parser.parse_args()

    site = args.site
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    for name in ["index.html", "draw.js", "page.js", "page.css", "saves.js", "saves.css", "manifest.webmanifest"]:
        shutil.copy2(args.page / name, site / name)
    for name in ["suzu.js", "suzu.wasm", "suzu.data"]:
        shutil.copy2(args.build / name, site / name)
    (site / "protocol.js").write_text(protocol_script(protocol_rows(args.root / PROTOCOL_HEADER)))

    listing = {
        "images/": copy_tree(args.assets / "images", site / "images", (".png",)),
        "sounds/web/": encode_voices(args.assets / "sounds" / "iphone", site / "sounds" / "web",
                                     args.voices or site.parent / "voices", max(1, args.jobs)),
    }
    if not listing["images/"]:
        print("web-site: no images in " + str(args.assets / "images"), file=sys.stderr)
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
