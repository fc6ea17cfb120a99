#!/usr/bin/env python3
"""Writes the panel's sounds into resources/Sound/: 16-bit stereo PCM at 44100 Hz.

    ed_alarm_light_hard.wav  looping alarm: a two-tone warble, seamless when looped
    ed_domofon.wav           looping door-phone ring: a two-note chime, then a pause
    touch3.wav               a short, soft click for every touch
    confirm.wav              a rising two-note confirmation

The sounds are synthesised here, so they can be changed and made again:
    python3 tools/sounds/make_sounds.py [output-folder]
The output is the same on every run (no randomness, no time stamps).
"""
import math
import os
import struct
import sys

RATE = 44100


def envelope(i, n, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if a and i < a:
        return i / a
    if r and i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def alarm():
    # 3 s: 0.25 s at 880 Hz and 0.25 s at 660 Hz, six times, each tone faded in and out over 4 ms
    # so that neither the tone changes nor the loop point click. Slightly square for urgency.
    out = []
    for k in range(12):
        f = 880 if k % 2 == 0 else 660
        n = int(RATE * 0.25)
        for i in range(n):
            s = math.sin(2 * math.pi * f * i / RATE)
            s = 0.75 * s + 0.25 * math.copysign(abs(s) ** 0.3, s)
            out.append(0.55 * s * envelope(i, n, 0.004, 0.004))
    return out


def chime(freqs, length, decay):
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(math.sin(2 * math.pi * f * t) * math.exp(-t / decay) for f in freqs) / len(freqs)
        out.append(0.6 * s * envelope(i, n, 0.003, 0.05))
    return out


def ring():
    # "ding-dong", then silence: 2 s per loop.
    total = int(RATE * 2.0)
    out = chime([659.25, 1318.5], 0.45, 0.25) + chime([523.25, 1046.5], 0.8, 0.35)
    return out + [0.0] * (total - len(out))


def click():
    n = int(RATE * 0.035)
    return [0.45 * math.sin(2 * math.pi * 2200 * i / RATE) * math.exp(-i / (RATE * 0.006))
            * envelope(i, n, 0.0005, 0.005) for i in range(n)]


def confirm():
    return chime([783.99, 1567.98], 0.12, 0.08) + chime([1046.5, 2093.0], 0.22, 0.12)


def pcm(samples):
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack('<hh', v, v)
    return bytes(frames)


def write(path, samples, extended_format=False):
    data = pcm(samples)
    fmt = struct.pack('<HHIIHH', 1, 2, RATE, RATE * 4, 4, 16)
    if extended_format:
        fmt += struct.pack('<H', 0)  # extension size field: no extension
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'resources', 'Sound')
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, 'ed_alarm_light_hard.wav'), alarm())
    write(os.path.join(folder, 'ed_domofon.wav'), ring(), extended_format=True)
    write(os.path.join(folder, 'touch3.wav'), click())
    write(os.path.join(folder, 'confirm.wav'), confirm())


if __name__ == '__main__':
    main()
