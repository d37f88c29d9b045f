#!/usr/bin/env python3
"""Builds the synthesizer's built-in wave memory: 90 single cycles of 512 samples.

Writes two files that are committed beside this script's output folder:
  resources/wave_memory.txt   the sample text: 46,080 integers in -32767..32767,
                              joined by single commas, no spaces, no line break;
                              values 512k..512k+511 are the samples of cycle k.
  voice/WaveMemoryText.cpp    the same text as a C++ constant, built into the
                              program.

Run from anywhere:  python3 tools/wavegen/generate_wave_memory.py [--preview out.png]
--preview also draws every cycle into one PNG (cycle number in each corner) to
look at; the picture is not part of the program.

Only the standard library is used, and every random choice comes from one
generator with a fixed seed, so the output is the same on every run.

What the cycles are (stored cycle numbers; the selector maps waveform numbers
onto them):
  0        a sine cycle with its reference samples
  1..42    named instrument and synthesizer cycles (see NAMED_CYCLES)
  43..48   six sawtooths
  49       a triangle
  50       an analog-style square, 51..54 pulses of the same make
  55..59   analog pulses of decreasing width
  60..82   two-operator FM cycles: sin(c*t + I*sin(m*t)) and relatives
  83..85   spectral cycles built from chosen partial sets
  86       random values, 87 random full-scale values of either sign
  88, 89   silence
Additive cycles are band-limited to harmonics 1..255 (below half the 512
sample rate of a cycle) with Lanczos sigma factors against ringing; filters act
on each harmonic by their complex response, so the cycles keep the phase shapes
of the analog circuits they imitate. Each cycle is centred and scaled so that
its largest magnitude is exactly 32767.
"""

import argparse
import cmath
import math
import os
import random
import struct
import sys
import zlib

N = 512  # samples per cycle
CYCLES = 90
FULL = 32767
TOP = 255  # highest harmonic a 512-sample cycle can hold below its Nyquist
SEED = 0x48434F52

TWO_PI = 2.0 * math.pi
SIN = [math.sin(TWO_PI * k / N) for k in range(N)]
COS = [math.cos(TWO_PI * k / N) for k in range(N)]

RNG = random.Random(SEED)


# --- Spectra: functions from harmonic number n (1..TOP) to a complex amplitude c;
# --- harmonic n contributes Im(c * e^(i n t)), so c = 1 is a sine in sine phase.

def saw(n):
    """Rising ramp."""
    return -1.0 / n


def square(n):
    return 1.0 / n if n % 2 else 0.0


def triangle(n):
    if n % 2 == 0:
        return 0.0
    return (-1.0 if (n // 2) % 2 else 1.0) / (n * n)


def pulse(width):
    """High for the first `width` of the cycle."""
    def spectrum(n):
        return 1j * cmath.exp(-1j * math.pi * n * width) * math.sin(math.pi * n * width) / n
    return spectrum


def octave_up(spectrum, steps=1):
    """The same wave an octave (or `steps` octaves) higher."""
    factor = 2 ** steps

    def shifted(n):
        return spectrum(n // factor) if n % factor == 0 else 0.0
    return shifted


def partials(table, random_phase=False):
    """A fixed table {harmonic: amplitude}, optionally with seeded phases."""
    phases = {}
    for n in sorted(table):
        phases[n] = RNG.uniform(0.0, TWO_PI) if random_phase else 0.0

    def spectrum(n):
        return table.get(n, 0.0) * cmath.exp(1j * phases.get(n, 0.0))
    return spectrum


def mix(*terms):
    """Sum of (gain, spectrum) pairs."""
    def spectrum(n):
        return sum(gain * part(n) for gain, part in terms)
    return spectrum


def shaped(spectrum, *filters):
    def result(n):
        value = spectrum(n)
        for response in filters:
            value *= response(n)
        return value
    return result


# --- Filters: complex responses at harmonic n, cutoffs in harmonics.

def lp1(fc):
    return lambda n: 1.0 / (1.0 + 1j * n / fc)


def hp1(fc):
    return lambda n: (1j * n / fc) / (1.0 + 1j * n / fc)


def lp2(fc, q=0.7071):
    def response(n):
        s = 1j * n / fc
        return 1.0 / (1.0 + s / q + s * s)
    return response


def hp2(fc, q=0.7071):
    def response(n):
        s = 1j * n / fc
        return (s * s) / (1.0 + s / q + s * s)
    return response


def ladder(fc, k=0.0):
    """Four-pole transistor ladder low-pass with feedback k (self-oscillates at 4)."""
    def response(n):
        s = 1j * n / fc
        return (1.0 + k) / ((1.0 + s) ** 4 + k)
    return response


def peak(fc, q, gain):
    """Resonant boost of `gain` (linear, added to 1) around harmonic fc."""
    def response(n):
        s = 1j * n / fc
        return 1.0 + gain * (s / q) / (1.0 + s / q + s * s)
    return response


def tilt(power):
    return lambda n: n ** -power


# --- Rendering ---------------------------------------------------------------

def sigma(n, top):
    x = math.pi * n / (top + 1)
    return math.sin(x) / x


def additive(spectrum, top=TOP):
    out = [0.0] * N
    for n in range(1, top + 1):
        c = complex(spectrum(n)) * sigma(n, top)
        if abs(c) < 1e-9:
            continue
        a, b = c.real, c.imag  # Im((a + ib) e^(int)) = a sin(nt) + b cos(nt)
        for j in range(N):
            k = (n * j) % N
            out[j] += a * SIN[k] + b * COS[k]
    return out


def formula(function):
    """Samples a closed-form cycle; t runs over one period."""
    return [function(TWO_PI * j / N) for j in range(N)]


def fm(c, m, index):
    """Two-operator FM with integer ratios, so the cycle closes."""
    check_fm_band(c, [(m, index)])
    return formula(lambda t: math.sin(c * t + index * math.sin(m * t)))


def check_fm_band(c, modulators):
    """Keeps FM sidebands well below harmonic 256: beyond index + 12 side
    frequencies per modulator the Bessel weights are far below one LSB."""
    reach = c + sum((index + 12) * m for m, index in modulators)
    if reach >= 256:
        raise ValueError(f"FM cycle would reach harmonic {reach}")


def to_int(value):
    return int(math.floor(value + 0.5))


def normalised(samples):
    mean = sum(samples) / N
    centred = [x - mean for x in samples]
    largest = max(abs(x) for x in centred)
    if largest == 0.0:
        raise ValueError("silent cycle")
    values = [to_int(x * FULL / largest) for x in centred]
    return [max(-FULL, min(FULL, v)) for v in values]


# --- Cycles with reference samples ------------------------------------------

def reference_sine():
    values = []
    for j in range(N):
        values.append(max(-FULL, to_int(-103 + 32763 * math.sin(TWO_PI * j / N))))
    values[1], values[2], values[3] = 296, 698, 1100
    values[510], values[511] = -906, -103
    return values


def settle(values, start, end, frm, to):
    """Eases from value `frm` at sample `start` to `to` at sample `end`."""
    span = end - start
    for j in range(start, end + 1):
        weight = 0.5 + 0.5 * math.cos(math.pi * (j - start) / span)
        values[j] = to_int(to + (frm - to) * weight)


RISE = [934, 12622, 22300, 28120, 30584, 30994]  # samples 1..6
HIGH = 29094
FALL = [24336, 9792, -8465, -22117, -29527, -32194]
LOW = -29302
LAST = -24544


def analog_pulse(positive):
    """Square (258 positive samples) or pulse with `positive` samples 1..positive
    above zero: fast rise with overshoot, flat top, fall with undershoot, flat
    bottom, and the start of the next rise at sample 511."""
    values = [0] * N
    values[1:7] = RISE
    fall_at = positive - 1  # the first two fall samples are still positive
    settle_end = min(22, fall_at - 1)
    settle(values, 6, settle_end, RISE[-1], HIGH)
    for j in range(settle_end + 1, fall_at):
        values[j] = HIGH
    values[fall_at:fall_at + 6] = FALL
    bottom = fall_at + 5
    settle(values, bottom, bottom + 17, FALL[-1], LOW)
    for j in range(bottom + 18, N - 1):
        values[j] = LOW
    values[N - 1] = LAST
    values[0] = -256 if positive == 258 else -12380
    return values


# --- Named cycles (stored cycles 1..42) --------------------------------------

def named_cycles():
    return [
        ("MINIMOOG_BS_1", lambda: additive(shaped(saw, ladder(6, 1.2)))),
        ("MINIMOOG_BS_2", lambda: additive(shaped(mix((1, saw), (0.7, square)), ladder(4.5, 2.0)))),
        ("OBERHEIM_SAW", lambda: additive(shaped(saw, lp2(60, 0.6)))),
        ("OBERHEIM_BRAS", lambda: additive(shaped(saw, lp2(10, 1.3), peak(5, 1.5, 1.0)))),
        ("ARP2600_STR", lambda: additive(shaped(mix((1, saw), (0.5, pulse(0.3))), lp2(24, 0.8), hp1(1.5)))),
        ("ARP2600_BS", lambda: additive(shaped(square, ladder(5, 2.5)))),
        ("ODYSSEY_BS", lambda: additive(shaped(mix((1, pulse(0.25)), (0.6, saw)), ladder(7, 2.8)))),
        ("ARP_OBOE", lambda: additive(shaped(pulse(0.12), hp2(3, 0.7), peak(5, 3, 4), lp2(14)))),
        ("PROPHET_SAW", lambda: additive(shaped(saw, ladder(22, 0.8)))),
        ("SH101_SQR", lambda: additive(shaped(square, ladder(16, 1.0)))),
        ("JUNO60_STR", lambda: additive(shaped(mix((1, saw), (0.4, pulse(0.4))), lp2(30), hp1(2)))),
        ("SYS100_SQR", lambda: additive(shaped(square, ladder(9, 3.0)))),
        ("JUP8_STR", lambda: additive(shaped(mix((1, saw), (0.5, octave_up(saw))), lp2(28, 0.8)))),
        ("HOHNER_MUSET", lambda: additive(shaped(pulse(0.18), peak(6, 2, 3), lp2(40)))),
        ("FARFISA", lambda: additive(shaped(mix((1, square), (0.6, octave_up(square)),
                                                (0.3, octave_up(pulse(0.25), 2))), lp1(40)))),
        ("HAMMOND_B3", lambda: additive(partials({1: 1.0, 2: 1.0, 3: 0.9, 4: 0.5, 6: 0.2, 8: 0.3},
                                                 random_phase=True))),
        ("SYNCLA_BELL", lambda: fm(2, 7, 2.6)),
        ("FAIRLIGHT_FLT", lambda: additive(partials({1: 1.0, 2: 0.22, 3: 0.12, 4: 0.04, 5: 0.03,
                                                     6: 0.015}, random_phase=True))),
        ("DS-8_1", lambda: fm(1, 1, 1.8)),
        ("DS-8_2", lambda: fm(1, 2, 2.2)),
        ("DS-8_3", lambda: fm(1, 3, 3.0)),
        ("DS-8_4", lambda: fm(2, 1, 4.0)),
        ("DS-8_5", lambda: fm(1, 4, 1.4)),
        ("DW8000_1", lambda: additive(lambda n: abs(math.sin(math.pi * n / 7.3)) / n ** 1.3)),
        ("DW8000_2", lambda: [a + 0.15 * b for a, b in zip(fm(1, 1, 1.2), fm(14, 1, 0.0))]),
        ("DW8000_3", lambda: additive(shaped(pulse(0.08), peak(9, 4, 5), hp1(2)))),
        ("DW8000_4", lambda: additive(partials({1: 1.0, 2: 0.7, 3: 0.35, 4: 0.5, 6: 0.2, 8: 0.3}))),
        ("DW8000_5", lambda: additive(shaped(saw, peak(7, 2, 3), lp2(18)))),
        ("DW8000_6", lambda: additive(shaped(mix((1, square), (0.4, saw)), peak(4, 1.5, 2.5),
                                             peak(12, 2, 1.5), lp2(30)))),
        ("DW8000_7", lambda: additive(shaped(saw, peak(3, 2.5, 2), peak(10, 3, 2.5),
                                             peak(22, 3, 1.5), lp2(45)))),
        ("M1_BOTTLE", lambda: additive(partials({1: 1.0, 2: 0.1, 3: 0.05, 4: 0.02}))),
        ("M1_ORGAN", lambda: additive(partials({1: 1.0, 2: 0.9, 3: 0.5, 4: 0.6, 5: 0.2, 6: 0.4,
                                                8: 0.35, 10: 0.15, 12: 0.15, 16: 0.1},
                                               random_phase=True))),
        ("MS20_1", lambda: additive(shaped(saw, lp2(12, 4)))),
        ("MS20_2", lambda: additive(shaped(pulse(0.3), lp2(18, 2.5)))),
        ("MS20_3", lambda: additive(shaped(square, hp2(6, 3)))),
        ("MS20_4", lambda: additive(shaped(saw, hp2(4, 1.5), lp2(25, 3)))),
        ("MS20_5", lambda: additive(shaped(square, lp2(5.2, 6)))),
        ("MS20_6", lambda: additive(shaped(pulse(0.1), lp2(30, 1.8), hp1(3)))),
        ("PROPHECY_BS1", lambda: additive(shaped(mix((1, saw), (0.6, partials({1: 1.0}))),
                                                 ladder(5, 1.0)))),
        ("PROPHECY_BS2", lambda: additive(shaped(pulse(0.35), ladder(6, 3.2)))),
        ("PROPHECY_LD", lambda: additive(shaped(mix((1, saw), (0.5, square)), ladder(35, 2.0)))),
        ("WSTATION_ORG", lambda: additive(partials({1: 1.0, 2: 0.6, 3: 0.8, 4: 0.5, 5: 0.3, 6: 0.5,
                                                    8: 0.4, 10: 0.2, 12: 0.2},
                                                   random_phase=True))),
    ]


def sawtooths():
    return [
        additive(saw),
        additive(shaped(saw, tilt(0.15))),
        additive(shaped(lambda n: -saw(n), lp1(40))),
        additive(shaped(saw, lp2(20))),
        additive(shaped(saw, hp1(1))),
        additive(shaped(saw, ladder(30, 2.5))),
    ]


def analog_pulses():
    return [additive(shaped(pulse(width), lp2(70, 0.9), hp1(0.3)))
            for width in (0.42, 0.33, 0.25, 0.16, 0.08)]


def fm_cycles():
    def two_modulators(m1, i1, m2, i2):
        check_fm_band(1, [(m1, i1), (m2, i2)])
        return formula(lambda t: math.sin(t + i1 * math.sin(m1 * t) + i2 * math.sin(m2 * t)))

    def cascade(m1, i1, m2, i2):
        check_fm_band(1, [(m1, i1 + i2), (m2, i2 * m1)])
        return formula(lambda t: math.sin(t + i1 * math.sin(m1 * t + i2 * math.sin(m2 * t))))

    def two_carriers():
        return formula(lambda t: 0.7 * math.sin(t + 1.3 * math.sin(t))
                       + 0.5 * math.sin(4 * t + 2.0 * math.sin(t)))

    simple = [(1, 1, 1.0), (1, 1, 2.5), (1, 2, 1.5), (1, 2, 3.5), (1, 3, 2.0), (1, 3, 4.0),
              (2, 1, 1.5), (2, 1, 3.0), (3, 1, 2.0), (1, 4, 2.0), (1, 5, 1.5), (1, 7, 1.2),
              (3, 2, 2.5), (2, 3, 2.0), (1, 1, 5.0), (5, 1, 3.0), (1, 6, 3.0)]
    cycles = [fm(c, m, index) for c, m, index in simple]
    cycles.append(two_modulators(1, 1.5, 5, 0.8))
    cycles.append(two_modulators(2, 2.0, 7, 1.0))
    cycles.append(cascade(1, 1.5, 1, 1.2))
    cycles.append(cascade(2, 2.0, 3, 1.5))
    cycles.append(two_carriers())
    cycles.append(fm(1, 8, 2.5))
    return cycles


def spectral_cycles():
    def vowel(n):
        envelope = (math.exp(-((n - 6) / 2.0) ** 2) + 0.7 * math.exp(-((n - 10) / 2.5) ** 2)
                    + 0.3 * math.exp(-((n - 24) / 4.0) ** 2))
        return envelope + 0.05 / n ** 0.6

    primes = [n for n in range(2, 98) if all(n % d for d in range(2, int(n ** 0.5) + 1))]
    return [
        additive(partials({n: vowel(n) for n in range(1, 65)}, random_phase=True)),
        additive(partials({1: 1.0, **{p: 1.0 / math.sqrt(p) for p in primes}}, random_phase=True)),
        additive(partials({1: 1.0, **{n: 0.3 for n in range(16, 41)}}, random_phase=True)),
    ]


def build():
    cycles = [None] * CYCLES
    cycles[0] = reference_sine()
    for k, (_, make) in enumerate(named_cycles(), start=1):
        cycles[k] = normalised(make())
    for k, wave in enumerate(sawtooths(), start=43):
        cycles[k] = normalised(wave)
    cycles[49] = normalised(additive(triangle))
    cycles[50] = analog_pulse(258)
    for k, positive in zip(range(51, 55), (130, 66, 34, 18)):
        cycles[k] = analog_pulse(positive)
    for k, wave in enumerate(analog_pulses(), start=55):
        cycles[k] = normalised(wave)
    for k, wave in enumerate(fm_cycles(), start=60):
        cycles[k] = normalised(wave)
    for k, wave in enumerate(spectral_cycles(), start=83):
        cycles[k] = normalised(wave)
    cycles[86] = [RNG.randint(-FULL, FULL) for _ in range(N)]
    cycles[87] = [FULL if RNG.getrandbits(1) else -FULL for _ in range(N)]
    cycles[88] = [0] * N
    cycles[89] = [0] * N
    check(cycles)
    return cycles


def check(cycles):
    assert len(cycles) == CYCLES and all(len(c) == N for c in cycles)
    assert all(-FULL <= v <= FULL for c in cycles for v in c)
    sine = cycles[0]
    assert sine[0:4] == [-103, 296, 698, 1100] and sine[510:] == [-906, -103]
    assert sine[128] == 32660 and max(sine) == 32660 and sine[256] == -103
    assert [j for j, v in enumerate(sine) if v == -FULL] == list(range(378, 391))
    square_wave = cycles[50]
    assert square_wave[0:7] == [-256] + RISE
    assert set(square_wave[22:257]) == {HIGH} and square_wave[257:262] == FALL[:5]
    assert min(square_wave) == -32194 and set(square_wave[279:511]) == {LOW}
    assert square_wave[511] == LAST
    for k, positive in zip(range(51, 55), (130, 66, 34, 18)):
        wave = cycles[k]
        assert wave[0] == -12380 and wave[1:7] == RISE and wave[511] == LAST
        assert [j for j, v in enumerate(wave) if v > 0] == list(range(1, positive + 1))
        assert wave[positive - 1:positive + 5] == FALL and LOW in wave
    assert set(cycles[87]) == {-FULL, FULL}
    for k in list(range(1, 49)) + list(range(55, 86)):
        assert max(abs(v) for v in cycles[k]) == FULL, k


# --- Output ------------------------------------------------------------------

def sample_text(cycles):
    return ",".join(str(v) for c in cycles for v in c)


def cpp_source(text):
    lines = [
        "// Generated by tools/wavegen/generate_wave_memory.py from the same data as",
        "// resources/wave_memory.txt; change the generator, not this file.",
        '#include "voice/WaveMemoryText.h"',
        "",
        "namespace {",
        "",
        "// Short literals that the compiler joins into the one sample text.",
        "constexpr char kWaveText[] =",
    ]
    items = text.split(",")
    line = ""
    for i, item in enumerate(items):
        piece = item + ("," if i + 1 < len(items) else "")
        if len(line) + len(piece) > 90:
            lines.append(f'    "{line}"')
            line = ""
        line += piece
    lines.append(f'    "{line}";')
    lines += [
        "",
        "}  // namespace",
        "",
        "std::string_view BuiltInWaveText() { return {kWaveText, sizeof(kWaveText) - 1}; }",
        "",
    ]
    return "\n".join(lines)


DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def write_preview(cycles, path):
    """Contact sheet: 10 cycles per row, 128 x 72 pixels each."""
    cell_w, cell_h, columns = 128, 72, 10
    rows = (CYCLES + columns - 1) // columns
    width, height = columns * cell_w, rows * cell_h
    pixels = bytearray(b"\xff" * (width * height * 3))

    def put(x, y, rgb):
        if 0 <= x < width and 0 <= y < height:
            offset = (y * width + x) * 3
            pixels[offset:offset + 3] = bytes(rgb)

    for k, wave in enumerate(cycles):
        x0, y0 = (k % columns) * cell_w, (k // columns) * cell_h
        for x in range(cell_w):
            put(x0 + x, y0, (160, 160, 160))
            put(x0 + x, y0 + cell_h // 2, (220, 220, 220))
        for y in range(cell_h):
            put(x0, y0 + y, (160, 160, 160))

        def to_y(v):
            return y0 + cell_h // 2 - int(round(v * (cell_h // 2 - 4) / FULL))

        previous = to_y(wave[0])
        span = cell_w - 2
        for x in range(1, span + 1):
            samples = wave[(x - 1) * N // span:x * N // span]
            ys = [to_y(v) for v in samples] + [previous]
            low, high = min(ys), max(ys)
            for y in range(low, high + 1):
                put(x0 + x, y, (0, 0, 160))
            previous = to_y(samples[-1])
        for d, ch in enumerate(str(k)):
            for bit, on in enumerate(DIGITS[int(ch)]):
                if on == "1":
                    for sy in range(2):
                        for sx in range(2):
                            put(x0 + 3 + d * 8 + (bit % 3) * 2 + sx, y0 + 3 + (bit // 3) * 2 + sy,
                                (200, 0, 0))

    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3])
                   for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write a contact sheet PNG to this path")
    args = parser.parse_args()
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    cycles = build()
    text = sample_text(cycles)
    os.makedirs(os.path.join(root, "resources"), exist_ok=True)
    with open(os.path.join(root, "resources", "wave_memory.txt"), "w", encoding="ascii",
              newline="") as out:
        out.write(text)
    with open(os.path.join(root, "voice", "WaveMemoryText.cpp"), "w", encoding="ascii",
              newline="\n") as out:
        out.write(cpp_source(text))
    if args.preview:
        write_preview(cycles, args.preview)
    return 0


if __name__ == "__main__":
    sys.exit(main())
