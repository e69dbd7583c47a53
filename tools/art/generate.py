#!/usr/bin/env python3
"""Writes every SVG under assets/art/ and the sprite manifest assets/art/sprites.txt.

Run after changing a drawing: python3 tools/art/generate.py
The SVGs are committed; the build only rasterises them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from registry import Registry  # noqa: E402
import cats  # noqa: E402
import courts  # noqa: E402
import items  # noqa: E402
import icons  # noqa: E402
import ui  # noqa: E402
import readme  # noqa: E402

MODULES = [courts, cats, items, icons, ui]


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    art = os.path.join(root, "assets", "art")
    reg = Registry()
    for m in MODULES:
        m.register(reg)
    reg.write(art)
    readme.write(reg, art)
    print(f"{len(reg.sprites)} sprites written to {art}")


if __name__ == "__main__":
    main()
