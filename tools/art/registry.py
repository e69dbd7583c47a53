"""Collects sprites while the generators run, then writes the SVGs and the manifest."""
import os


class Sprite:
    def __init__(self, name, folder, svg, w, h, slice_=None, points=None, file=None):
        self.name, self.folder, self.svg, self.w, self.h = name, folder, svg, w, h
        self.slice = slice_
        self.points = points or {}
        self.file = file or f"{folder}/{name}.svg"


class Registry:
    def __init__(self):
        self.sprites = []
        self.names = set()

    def add(self, name, folder, svg, w, h, slice_=None, points=None):
        assert name not in self.names, name
        if slice_:
            left, top, right, bottom = slice_
            # the stretchable middle must keep at least one pixel each way
            assert left + right < w and top + bottom < h, (name, slice_)
        for key, (x, y) in (points or {}).items():
            assert 0 <= x <= w and 0 <= y <= h, (name, key)
        self.names.add(name)
        self.sprites.append(Sprite(name, folder, svg, w, h, slice_, points))

    def alias(self, name, of, points=None):
        """A second name for an existing drawing (same SVG, same size)."""
        src = next(s for s in self.sprites if s.name == of)
        assert name not in self.names, name
        self.names.add(name)
        self.sprites.append(Sprite(name, src.folder, None, src.w, src.h, src.slice,
                                   points or src.points, file=src.file))

    def write(self, art_dir):
        for s in self.sprites:
            if s.svg is None:
                continue
            p = os.path.join(art_dir, s.file)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            write_if_changed(p, s.svg)
        lines = [MANIFEST_HEADER]
        for s in self.sprites:
            fields = [s.name, s.file, str(s.w), str(s.h)]
            if s.slice:
                fields += ["slice"] + [str(v) for v in s.slice]
            for key, (x, y) in s.points.items():
                fields += [key, str(x), str(y)]
            lines.append(" ".join(fields) + "\n")
        write_if_changed(os.path.join(art_dir, "sprites.txt"), "".join(lines))


def write_if_changed(p, content):
    """Untouched files keep their time stamps, so the build re-rasterises only what changed."""
    if os.path.exists(p):
        with open(p) as fh:
            if fh.read() == content:
                return
    with open(p, "w") as fh:
        fh.write(content)


MANIFEST_HEADER = """\
# Sprite manifest: one sprite per line, fields separated by spaces.
#   name  svg-file  width  height  [slice LEFT TOP RIGHT BOTTOM]  [POINT X Y]...
# svg-file is relative to assets/art; width and height are the raster size in pixels.
# slice: 9-slice borders in pixels (corners keep their size, edges and centre stretch).
# POINT: a named point in the sprite's pixels, origin top-left, y down
#   (pivot = where the object's origin sits, paw = where the cat holds its racket).
# Written by tools/art/generate.py; regenerate instead of editing by hand.
"""
