#!/usr/bin/python3
"""Makes the program's start and end sounds: two short chimes of two notes each, synthesized here
(a rising fifth at start-up, a falling one at exit), as 16-bit PCM mono WAVE files.

Usage: make_sounds.py OUT-FOLDER   (writes StartVellora.wav and EndVellora.wav into it)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
NOTE_SECONDS = 0.32
LEVEL = 0.35 * 32767
C5, G5 = 523.25, 783.99


def note(frequency, seconds):
    """A bell-like note: a quick attack, then a decay; a soft octave above gives it colour."""
    frames = int(RATE * seconds)
    attack = int(RATE * 0.005)
    samples = []
    for n in range(frames):
        t = n / RATE
        envelope = min(1.0, n / attack) * math.exp(-6.0 * t)
        # The last few milliseconds fade to silence, so the note ends without a click.
        envelope *= min(1.0, (frames - n) / attack)
        wave_value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
        samples.append(envelope * wave_value / 1.3)
    return samples


def write(path, frequencies):
    samples = []
    for frequency in frequencies:
        samples += note(frequency, NOTE_SECONDS)
    data = b"".join(struct.pack("<h", round(LEVEL * s)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "StartVellora.wav"), (C5, G5))
    write(os.path.join(folder, "EndVellora.wav"), (G5, C5))


if __name__ == "__main__":
    main()
