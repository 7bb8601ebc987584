# SVG writing shared by the art tools (rig-preview.py, rig-preview-art.py, places-sheet.py): number format,
# gradient stops, a drawing that collects its defs, and rendering with rsvg-convert. Python 3 standard library.
"""Shared SVG helpers of the art tools."""

import subprocess


def num(v):
    """A number for an attribute: at most two decimals, no trailing zeros, no minus zero; other values as
    they are."""
    if not isinstance(v, float):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def stop_list(stops):
    """Gradient stops from (offset, colour) or (offset, colour, opacity)."""
    out = []
    for stop in stops:
        o, c, op = stop if len(stop) == 3 else (stop[0], stop[1], 1)
        out.append(f'<stop offset="{num(o)}" stop-color="{c}"' + (f' stop-opacity="{num(op)}"' if op != 1 else "")
                   + "/>")
    return "".join(out)


def joined(items):
    """Markup from one string or a list of them."""
    return "".join(items) if isinstance(items, (list, tuple)) else items


def svg_open(width, height, view):
    """The root's start tag; width and height are the image's size in points (rsvg-convert renders them 1:1)."""
    box = " ".join(num(v) for v in view)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{box}">'


class Drawing:
    """One picture: the definitions it refers to (gradients, clips, filters) and the elements it draws."""

    def __init__(self):
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, stem):
        self.n += 1
        return f"{stem}{self.n}"

    def add(self, *items):
        self.body.extend(items)

    def define(self, stem, element):
        """Adds element(id) to the defs under a fresh id; returns the url() that refers to it."""
        i = self.uid(stem)
        self.defs.append(element(i))
        return f"url(#{i})"

    def blur(self, std):
        """A Gaussian blur filter of std (in the drawing's units) with room for the blur around the shape."""
        return self.define("f", lambda i: f'<filter id="{i}" x="-50%" y="-50%" width="200%" height="200%">'
                                          f'<feGaussianBlur stdDeviation="{num(std)}"/></filter>')

    def clip(self, content):
        return self.define("c", lambda i: f'<clipPath id="{i}">{joined(content)}</clipPath>')


def rasterise(svg_path, png_path, zoom=1.0):
    """Renders an SVG file to PNG at zoom times its own size."""
    subprocess.run(["rsvg-convert", "-z", num(float(zoom)), "-o", png_path, svg_path], check=True)
