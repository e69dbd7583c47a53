#!/usr/bin/env python3
"""Halves the sample rate of long 16-bit PCM WAV files in place (music: the download's biggest
files), averaging each pair of samples, which also filters what the lower rate cannot hold.
Short effects and anything that is not 16-bit PCM are left as they are.
Usage: WebHalveMusic.py MIN_BYTES FILE..."""
import array
import sys
import wave


def halve(path):
    with wave.open(path, "rb") as w:
        channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2 or rate < 32000:
            return False
        samples = array.array("h", w.readframes(frames))
    if sys.byteorder == "big":
        samples.byteswap()
    out = array.array("h")
    step = 2 * channels
    for at in range(0, len(samples) - step + 1, step):
        for c in range(channels):
            out.append((samples[at + c] + samples[at + channels + c]) // 2)
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate // 2)
        w.writeframes(out.tobytes())
    return True


def main():
    limit = int(sys.argv[1])
    for path in sys.argv[2:]:
        try:
            with open(path, "rb") as f:
                big = len(f.read()) >= limit
            if big and halve(path):
                print(f"halved the sample rate of {path}")
        except (wave.Error, EOFError) as e:
            sys.exit(f"{path}: not a WAV file we can read ({e})")


if __name__ == "__main__":
    main()
