#!/usr/bin/env python3
"""Makes assets/Avviso.mp3, the schedule's alarm: two soft bell tones, under two seconds.

Synthesised here (sums of decaying sines) and encoded with the `lame` encoder:
    python3 tools/make_chime.py && lame --quiet -m m -b 64 /tmp/avviso.wav assets/Avviso.mp3
"""
import math
import struct
import sys
import wave

RATE = 22050


def bell(frequency, start, length, samples):
    # A bell: the fundamental and two softer partials, each fading at its own pace.
    partials = ((1.0, 1.0, 3.0), (2.0, 0.35, 5.0), (3.0, 0.15, 7.0))
    first = int(start * RATE)
    for n in range(int(length * RATE)):
        t = n / RATE
        attack = min(1.0, t / 0.005)
        value = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * frequency * k * t) for k, a, d in partials)
        samples[first + n] += 0.3 * attack * value


def main(path):
    samples = [0.0] * int(1.8 * RATE)
    bell(880.0, 0.0, 1.0, samples)   # A5
    bell(659.25, 0.45, 1.3, samples)  # E5
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/avviso.wav")
