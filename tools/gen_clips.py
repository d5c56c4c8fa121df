#!/usr/bin/env python3
"""Writes the game's sound clips: small synthesised blips, sweeps, chimes, engine loops and two
music loops, as 16-bit mono WAV files at 22050 Hz in assets/Music/ (one file per clip name).

The output is the same on every run, so the committed files only change when this script does.
Run it from anywhere:  python3 tools/gen_clips.py [output-folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---- building blocks ---------------------------------------------------------------------------

class Noise:
    """A small xorshift generator, seeded from the clip name, so the noise never changes."""

    def __init__(self, name):
        h = 2166136261
        for ch in name.encode("utf-8"):
            h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
        self.state = h or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def n(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * n(seconds)


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def wave_at(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "triangle":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if kind == "saw":
        return 2.0 * p - 1.0
    raise ValueError(kind)


def envelope(i, total, attack, release, decay=0.0):
    """Linear attack, exponential body decay (per second) and a linear release at the end."""
    t = i / RATE
    a = n(attack) if attack > 0 else 0
    r = n(release) if release > 0 else 0
    g = 1.0
    if a and i < a:
        g = i / a
    if decay > 0:
        g *= math.exp(-decay * t)
    if r and i > total - r:
        g *= max(0.0, (total - i) / r)
    return g


def tone(f0, seconds, kind="sine", f1=None, attack=0.005, release=0.02, decay=0.0, vibrato=(0.0, 0.0), amp=1.0):
    """A tone gliding from f0 to f1 (exponentially), with an optional vibrato (rate Hz, depth)."""
    total = n(seconds)
    f1 = f0 if f1 is None else f1
    out = [0.0] * total
    phase = 0.0
    rate, depth = vibrato
    for i in range(total):
        k = i / total
        f = f0 * (f1 / f0) ** k
        if depth:
            f *= 1.0 + depth * math.sin(TAU * rate * i / RATE)
        phase += f / RATE
        out[i] = amp * wave_at(kind, phase) * envelope(i, total, attack, release, decay)
    return out


def chime(freq, seconds, partials=((1.0, 1.0), (2.0, 0.5), (3.0, 0.25)), decay=6.0, amp=1.0):
    total = n(seconds)
    out = [0.0] * total
    for i in range(total):
        t = i / RATE
        s = 0.0
        for ratio, weight in partials:
            s += weight * math.sin(TAU * freq * ratio * t) * math.exp(-decay * ratio ** 0.5 * t)
        out[i] = amp * s * envelope(i, total, 0.002, 0.03)
    return out


def noise(name, seconds, cutoff=4000.0, attack=0.002, release=0.05, decay=0.0, amp=1.0, sweep_to=None):
    """Noise through a one-pole low-pass whose cut-off may glide (a whoosh)."""
    gen = Noise(name)
    total = n(seconds)
    out = [0.0] * total
    y = 0.0
    for i in range(total):
        c = cutoff if sweep_to is None else cutoff * (sweep_to / cutoff) ** (i / total)
        alpha = 1.0 - math.exp(-TAU * c / RATE)
        y += alpha * (gen.next() - y)
        out[i] = amp * y * envelope(i, total, attack, release, decay)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    out = [0.0] * length
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def at(offset_seconds, track):
    return silence(offset_seconds) + track if offset_seconds > 0 else track


def seq(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def arpeggio(notes, step, hold, kind="triangle", amp=1.0, decay=4.0):
    return mix(*[at(i * step, tone(midi(m), hold, kind, decay=decay, amp=amp)) for i, m in enumerate(notes)])


def normalise(samples, peak=0.8):
    top = max((abs(v) for v in samples), default=0.0)
    if top <= 0:
        return samples
    g = peak / top
    return [v * g for v in samples]


# ---- loops: everything is written into a ring, so the end runs straight into the start --------

class Ring:
    def __init__(self, seconds):
        self.buf = [0.0] * n(seconds)

    def add(self, offset_seconds, track, gain=1.0):
        size = len(self.buf)
        start = int(round(offset_seconds * RATE))
        for i, v in enumerate(track):
            self.buf[(start + i) % size] += v * gain


def drum_kick(seconds=0.25):
    return tone(110.0, seconds, "sine", f1=40.0, attack=0.001, release=0.05, decay=9.0)


def drum_hat(name, seconds=0.05):
    return noise(name, seconds, cutoff=9000.0, attack=0.001, release=0.02, decay=40.0, amp=0.6)


def music_loop(name, bpm, chords, melody, lead="square", bass_kind="triangle"):
    """Bars of four beats: a chord per bar (root note first), a bass on every beat, a soft pad, a
    kick on beats 1 and 3, a hat on every half beat, and a melody of (beat, note, beats) notes."""
    beat = 60.0 / bpm
    bars = len(chords)
    ring = Ring(bars * 4 * beat)
    for b, chord in enumerate(chords):
        bar = b * 4 * beat
        for k in range(4):
            ring.add(bar + k * beat, tone(midi(chord[0] - 12), beat * 0.9, bass_kind, decay=2.0), 0.45)
        for note in chord:
            ring.add(bar, tone(midi(note), 4 * beat, "triangle", attack=0.05, release=0.2, decay=0.4), 0.12)
        ring.add(bar, drum_kick(), 0.6)
        ring.add(bar + 2 * beat, drum_kick(), 0.5)
        for h in range(8):
            ring.add(bar + h * beat / 2, drum_hat(name + str(b * 8 + h)), 0.25)
    for start, note, beats in melody:
        ring.add(start * beat, tone(midi(note), beats * beat * 0.95, lead, decay=1.5, release=0.05), 0.16)
    return normalise(ring.buf, 0.7)


def engine_loop(name, seconds, base, amp_wobble=8.0):
    """A motor: a low saw with harmonics (whole cycles per loop) and a little rumble."""
    ring = Ring(seconds)
    total = len(ring.buf)
    cycles = round(base * seconds)
    f = cycles / seconds
    wobble = round(amp_wobble * seconds) / seconds
    body = [0.0] * total
    for i in range(total):
        t = i / RATE
        g = 0.8 + 0.2 * math.sin(TAU * wobble * t)
        body[i] = g * (0.6 * wave_at("saw", f * t) + 0.3 * math.sin(TAU * 2 * f * t) + 0.15 * math.sin(TAU * 3 * f * t))
    ring.add(0, body)
    rumble = noise(name, seconds * 2, cutoff=600.0, attack=0, release=0)
    ring.add(0, rumble[total:], 0.5)  # the second half: the filter has settled
    return normalise(ring.buf, 0.7)


def city_loop(name, seconds):
    """Far traffic: low filtered noise, a slow swell, a distant horn and a passing car."""
    ring = Ring(seconds)
    total = len(ring.buf)
    bed = noise(name, seconds * 2, cutoff=350.0, attack=0, release=0)[total:]
    swell = round(0.5 * seconds) / seconds
    ring.add(0, [v * (0.75 + 0.25 * math.sin(TAU * swell * i / RATE)) for i, v in enumerate(bed)])
    ring.add(seconds * 0.3, tone(midi(58), 0.35, "square", attack=0.03, release=0.1, amp=0.05))
    ring.add(seconds * 0.6, noise(name + "car", 1.2, cutoff=300.0, sweep_to=1500.0, attack=0.5, release=0.6), 0.6)
    return normalise(ring.buf, 0.5)


# ---- the game's clips ----------------------------------------------------------------------------

def clips():
    c = {}
    c["click"] = tone(1800, 0.05, "sine", decay=60)
    c["Hide"] = tone(900, 0.15, "triangle", f1=400)
    c["show"] = tone(500, 0.15, "triangle", f1=1000)
    c["Show"] = mix(chime(midi(84), 0.4), at(0.08, chime(midi(91), 0.35, amp=0.7)))
    c["Open"] = arpeggio([72, 76, 79], 0.06, 0.15)
    c["OpenShop"] = arpeggio([88, 91, 95, 100], 0.05, 0.2, kind="sine")
    c["PopUp_1"] = tone(300, 0.14, "sine", f1=1200, decay=8)
    c["PopUp_2"] = mix(chime(midi(79), 0.3), at(0.1, chime(midi(84), 0.25)))
    c["NoMoney"] = seq(tone(160, 0.12, "square", amp=0.6), silence(0.04), tone(140, 0.14, "square", amp=0.6))
    c["costCoin"] = seq(tone(midi(83), 0.07, "square", amp=0.5), tone(midi(88), 0.2, "square", decay=10, amp=0.5))
    c["AddCar"] = mix(drum_kick(0.2), at(0.05, tone(400, 0.25, "triangle", f1=800, decay=4)))
    c["Merge"] = mix(tone(300, 0.35, "saw", f1=1200, amp=0.3, decay=2), at(0.3, chime(midi(84), 0.3)))
    c["deletecar_1"] = mix(noise("deletecar_1", 0.35, cutoff=3000, sweep_to=300, decay=3), tone(220, 0.3, "triangle", f1=90))
    c["CarSelected"] = seq(tone(1200, 0.04, "sine"), silence(0.03), tone(1600, 0.05, "sine"))
    c["unlockpark"] = arpeggio([72, 76, 79, 84], 0.08, 0.25)
    c["upgrading"] = tone(400, 0.45, "square", f1=1300, vibrato=(18, 0.04), amp=0.5, decay=1.5)
    c["fuel"] = tone(180, 0.3, "sine", f1=320, vibrato=(30, 0.25), decay=3)
    c["tstar_2"] = mix(chime(midi(96), 0.4, decay=8), at(0.05, chime(midi(100), 0.35, decay=8, amp=0.6)))
    c["finish"] = seq(arpeggio([67, 72, 76], 0.12, 0.14, kind="square", amp=0.5), tone(midi(79), 0.6, "square", amp=0.5, decay=2))
    c["monsterplaysuccess"] = mix(arpeggio([60, 64, 67, 72, 76, 79], 0.1, 0.5, kind="triangle", decay=2),
                                  at(0.6, chime(midi(84), 0.6, decay=3)))
    c["qte"] = tone(1200, 0.1, "square", amp=0.5, decay=20)
    c["Tap"] = mix(noise("Tap", 0.04, cutoff=5000, decay=80), tone(900, 0.05, "sine", decay=50))
    c["tapcontinue"] = tone(700, 0.1, "triangle", f1=1100, decay=10)
    c["Number"] = tone(2400, 0.04, "square", amp=0.4, decay=80)
    c["Perfect"] = mix(chime(midi(76), 0.6, decay=4), chime(midi(79), 0.6, decay=4), chime(midi(84), 0.6, decay=4))
    c["Picture_Show"] = mix(*[at(i * 0.04, chime(midi(84 + i * 2), 0.2, decay=12, amp=0.6)) for i in range(8)])
    c["HitKey"] = chime(1320, 0.4, partials=((1.0, 1.0), (2.76, 0.5), (5.4, 0.25)), decay=7)
    c["CoutingTime"] = seq(*[seq(tone(1000, 0.08, "square", amp=0.4), silence(0.12)) for _ in range(3)])
    c["oilbuff_1"] = mix(tone(200, 0.3, "sine", f1=600, vibrato=(25, 0.2), decay=4), noise("oilbuff_1", 0.2, cutoff=800, decay=12))
    c["boostbuff_4"] = mix(noise("boostbuff_4", 0.4, cutoff=500, sweep_to=6000, decay=2), tone(300, 0.4, "saw", f1=900, amp=0.3))
    c["break_slowDown_car_001"] = mix(tone(180, 0.8, "saw", f1=60, amp=0.5, release=0.2),
                                      noise("break_slowDown_car_001", 0.8, cutoff=2000, sweep_to=200, release=0.3))
    c["OpenBox"] = mix(tone(120, 0.2, "saw", f1=90, amp=0.3), at(0.15, arpeggio([84, 88, 91, 96], 0.05, 0.25, kind="sine")))
    c["BoxRefuse"] = seq(tone(midi(67), 0.12, "triangle"), tone(midi(62), 0.2, "triangle", decay=6))
    c["sku_finished"] = mix(chime(midi(88), 0.5, decay=5), at(0.1, chime(midi(93), 0.4, decay=5)), noise("sku_finished", 0.08, cutoff=7000, decay=50, amp=0.5))
    c["MainClick_1"] = seq(tone(880, 0.06, "sine"), tone(1320, 0.09, "sine", decay=20))
    c = {name: normalise(s) for name, s in c.items()}
    # Loops.
    c["Play_1"] = music_loop("Play_1", 128, [[60, 64, 67], [57, 60, 64], [65, 69, 72], [67, 71, 74]],
                             [(0, 76, 1), (1, 79, 1), (2, 76, 0.5), (2.5, 74, 0.5), (3, 72, 1),
                              (4, 72, 1), (5, 76, 1), (6, 74, 2), (8, 77, 1), (9, 76, 1), (10, 72, 2),
                              (12, 74, 1), (13, 71, 1), (14, 67, 2)])
    c["PlayBGM_V3"] = music_loop("PlayBGM_V3", 140, [[57, 60, 64], [53, 57, 60], [60, 64, 67], [55, 59, 62]],
                                 [(0, 69, 0.5), (0.5, 72, 0.5), (1, 76, 1), (2, 74, 1), (3, 72, 1),
                                  (4, 69, 1.5), (5.5, 72, 0.5), (6, 69, 2), (8, 72, 0.5), (8.5, 76, 0.5),
                                  (9, 79, 1), (10, 76, 2), (12, 74, 1), (13, 71, 1), (14, 74, 2)],
                                 lead="triangle", bass_kind="square")
    c["CityBGM"] = city_loop("CityBGM", 4.0)
    c["car_boost_001_cir"] = engine_loop("car_boost_001_cir", 1.0, 110.0)
    return c


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Music")
    os.makedirs(out, exist_ok=True)
    total = 0
    for name, samples in sorted(clips().items()):
        path = os.path.join(out, name + ".wav")
        write(path, samples)
        total += os.path.getsize(path)
        print(f"{name:24s} {len(samples) / RATE:5.2f} s")
    print(f"{total / 1024:.0f} KiB in {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
