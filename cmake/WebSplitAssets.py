#!/usr/bin/env python3
"""Splits the packed assets in three for the page. FIRST_SCREENS lists sprites by section:
"[first frame]" (the loading screen: they stay in PACKED, the package the game starts with) and
"[home screen]" (moved to HOME, fetched as soon as the game runs); every other sprite and clip
moves to LATER (fetched once the home screen is up). PACKED/later.txt then lists every moved
file, relative to the asset folder, a clip with its format ("audio/x.wav seconds channels rate"),
so the game knows them as on their way, and a clip's length before it is here.
With PACKAGER SITE, packs all three (SITE/courtside.data, courtside-home.data and
courtside-later.data, each with its loader .js), each file's bytes beside those of its identical
twins (a cat's idle sprite is its plain one), where the server's compression takes the second
copy for nothing.
Usage: WebSplitAssets.py PACKED HOME LATER FIRST_SCREENS [PACKAGER SITE]"""
import hashlib
import subprocess
import os
import shutil
import struct
import sys
import wave


def clip_format(path):
    """(seconds, channels, rate) of a WAV or Ogg Vorbis file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"OggS":
        at = data.find(b"\x01vorbis")
        if at < 0:
            raise ValueError(f"{path}: Ogg without a Vorbis identification header")
        channels = data[at + 11]
        rate = struct.unpack_from("<I", data, at + 12)[0]
        last = data.rfind(b"OggS")
        granule = struct.unpack_from("<q", data, last + 6)[0]
        return granule / rate, channels, rate
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate(), w.getnchannels(), w.getframerate()


def pack(packager, root, data, js):
    """ROOT's files at /assets in the package DATA with its loader JS, twins side by side."""
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files.append((hashlib.md5(f.read()).hexdigest(), os.path.relpath(path, root)))
    first_of = {}
    for digest, rel in sorted(files, key=lambda f: f[1]):
        first_of.setdefault(digest, rel)
    files.sort(key=lambda f: (first_of[f[0]], f[1]))
    args = [f"{os.path.join(root, rel)}@/assets/{rel}" for _, rel in files]
    subprocess.run([sys.executable, packager, data, "--preload", *args, f"--js-output={js}", "--no-node"],
                   check=True, stdout=subprocess.DEVNULL)


def main():
    packed, home, later, listing = sys.argv[1:5]
    sections = {"first frame": set(), "home screen": set()}
    section = None
    with open(listing) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                section = line.strip("[]")
                if section not in sections:
                    sys.exit(f"{listing}: unknown section [{section}]")
            elif section is None:
                sys.exit(f"{listing}: {line} before any section")
            else:
                sections[section].add(line)
    first, at_home = sections["first frame"], sections["home screen"]
    for d in (home, later):
        shutil.rmtree(d, ignore_errors=True)
    moved = []
    for folder, suffix in (("sprites", ".png"), ("audio", ".wav")):
        src = os.path.join(packed, folder)
        if not os.path.isdir(src):
            continue
        for name in sorted(os.listdir(src)):
            rel = f"{folder}/{name}"
            if not name.endswith(suffix) or rel in first:
                continue
            to = home if rel in at_home else later
            os.makedirs(os.path.join(to, folder), exist_ok=True)
            line = rel
            if folder == "audio":
                seconds, channels, rate = clip_format(os.path.join(src, name))
                line += f" {seconds:.6f} {channels} {rate}"
            shutil.move(os.path.join(src, name), os.path.join(to, rel))
            moved.append(line)
    missing = sorted(r for r in first if not os.path.exists(os.path.join(packed, r)))
    missing += sorted(r for r in at_home if not os.path.exists(os.path.join(home, r)))
    if missing:
        sys.exit(f"{listing} names files the assets do not have: {', '.join(missing)}")
    with open(os.path.join(packed, "later.txt"), "w") as f:
        f.write("".join(l + "\n" for l in moved))
    print(f"first frame: {len(first)} sprites; home screen: {len(at_home)}; later: {len(moved) - len(at_home)}")
    if len(sys.argv) > 6:
        packager, site = sys.argv[5:7]
        for root, name in ((packed, "courtside"), (home, "courtside-home"), (later, "courtside-later")):
            data = name + ".data"
            js = "courtside-data.js" if name == "courtside" else name + ".js"
            pack(packager, root, os.path.join(site, data), os.path.join(site, js))


main()
