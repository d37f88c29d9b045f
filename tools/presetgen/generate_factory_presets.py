#!/usr/bin/env python3
"""Builds the synthesizer's factory bank: 64 presets and 64 init programs.

Writes two files, both committed:
  programs/FactoryPresetText.cpp   the 64 presets' name and values lines and
                                   the init program's, as C++ literals built
                                   into the program.
  resources/factory_presets.hsb    the same bank as a bank file (the text the
                                   program builds from those literals).

Run from anywhere:
  python3 tools/presetgen/generate_factory_presets.py           write both
  python3 tools/presetgen/generate_factory_presets.py --check   compare only
  python3 tools/presetgen/generate_factory_presets.py --report  list presets

Every preset starts from the init program (the parameter defaults) and
changes what its recipe names. Oscillators a recipe does not list are silent.
Before anything is written every program is checked: each of the 75 values
inside what its control can store, indices 75..255 zero, and the values that
stay the same across all presets (master tune, portamento, key priority, pan,
transpose, wheel and aftertouch to amplitude, the volume) as they must be.

Handy numbers for the recipes (T = 1 - log10(11 - |v| / 127) for the sliders
of -1270..-127):
  cutoff        20 Hz + 20000 T: -200 530 Hz, -300 1.3 kHz, -450 2.5 kHz,
                -600 3.7 kHz, -700 5.2 kHz, -900 8.3 kHz, -1270 20 kHz
  LFO speed     20 T Hz (at least 0.2): -254 0.9, -500 3, -700 5.2,
                -900 8.3, -1100 12.6
  LFO depth     T: vibrato -140 +-8 cents, -150 +-14, -170 +-26, -254 +-80;
                tremolo, wah and auto-pan take it as a fraction
  levels        T / 3 each: -1270 loudest, -699 about -12 dB, -127 silent
  envelopes     -127..0: |v| / 127 x 10 s (-1 80 ms, -13 1 s, -50 3.9 s);
                sustains |v| / 127
  fine tune     -64 in tune; -58 -9 cents, -70 +9 cents, -54 -16, -74 +16
  LFO delay     |v| / 127 x 3 s
  ring          slow 160 T Hz, fast 4000 T + 120 Hz; depth T
  modulation    a positive amount lowers its destination while the source is
                at rest and restores it at 127; a negative one lowers it as
                the source rises
"""

import argparse
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CPP_PATH = os.path.join(ROOT, "programs", "FactoryPresetText.cpp")
BANK_PATH = os.path.join(ROOT, "resources", "factory_presets.hsb")

BANK_HEADER = "HALVO_SYNTH_BANK_FILE_V1.0"
EMPTY_NAME = "<No name assigned>"
PROGRAMS = 128
PRESETS = 64
VALUES = 256

FOOTAGES = (32, 16, 8, 4, 2)
SUB_OCTAVES = (2, 4)

# (name, minimum, maximum, default, the only values it can store or None),
# by parameter index 0..74.
PARAMETERS = [
    ("osc1_feet", 2, 32, 8, FOOTAGES),
    ("osc2_feet", 2, 32, 8, FOOTAGES),
    ("osc3_feet", 2, 32, 8, FOOTAGES),
    ("osc1_wave", 0, 87, 0, None),
    ("osc2_wave", 0, 87, 0, None),
    ("osc3_wave", 0, 87, 0, None),
    ("osc1_transpose", -12, 12, 0, None),
    ("osc2_transpose", -12, 12, 0, None),
    ("osc3_transpose", -12, 12, 0, None),
    ("osc1_fine", -127, 0, -64, None),
    ("osc2_fine", -127, 0, -64, None),
    ("osc3_fine", -127, 0, -64, None),
    ("osc1_level", -1270, -127, -699, None),
    ("osc2_level", -1270, -127, -699, None),
    ("osc3_level", -1270, -127, -699, None),
    ("master_tune", -127, 0, -64, None),
    ("drift", -127, 0, 0, None),
    ("volume", -1270, -127, -1270, None),
    ("mono", 0, 1, 0, None),
    ("legato", 0, 1, 0, None),
    ("portamento", -10000, -1, -1, None),
    ("key_priority", 1, 3, 3, None),
    ("ring_mode", 0, 2, 0, None),
    ("ring_depth", -1270, -127, -127, None),
    ("ring_rate", -1270, -127, -127, None),
    ("vibrato", 0, 1, 0, None),
    ("wah", 0, 1, 0, None),
    ("tremolo", 0, 1, 0, None),
    ("lfo_delay", -127, 0, 0, None),
    ("lfo_depth", -1270, -127, -127, None),
    ("lfo_speed", -1270, -127, -127, None),
    ("cutoff", -1270, -127, -1270, None),
    ("resonance", -1270, -127, -127, None),
    ("saturation", -127, 0, 0, None),
    ("fenv_invert", 0, 1, 0, None),
    ("fenv_attack", -127, 0, 0, None),
    ("fenv_decay", -127, 0, 0, None),
    ("fenv_sustain", -127, 0, -127, None),
    ("fenv_release", -127, 0, 0, None),
    ("fenv_amount", -127, 0, -127, None),
    ("attack", -127, 0, 0, None),
    ("decay", -127, 0, 0, None),
    ("sustain", -127, 0, -127, None),
    ("release", -127, 0, 0, None),
    ("bend_release", 0, 1, 0, None),
    ("bend_range", 1, 64, 2, None),
    ("pan", 0, 127, 64, None),
    ("transpose", -24, 24, 0, None),
    ("vel_amp", -64, 63, 0, None),
    ("wheel_amp", -64, 63, 0, None),
    ("touch_amp", -64, 63, 0, None),
    ("vel_cutoff", -64, 63, 0, None),
    ("wheel_cutoff", -64, 63, 0, None),
    ("touch_cutoff", -64, 63, 0, None),
    ("vel_lfo_depth", -64, 63, 0, None),
    ("wheel_lfo_depth", -64, 63, 0, None),
    ("touch_lfo_depth", -64, 63, 0, None),
    ("vel_lfo_speed", -64, 63, 0, None),
    ("wheel_lfo_speed", -64, 63, 0, None),
    ("touch_lfo_speed", -64, 63, 0, None),
    ("vel_ring_depth", -64, 63, 0, None),
    ("wheel_ring_depth", -64, 63, 0, None),
    ("touch_ring_depth", -64, 63, 0, None),
    ("vel_ring_rate", -64, 63, 0, None),
    ("wheel_ring_rate", -64, 63, 0, None),
    ("touch_ring_rate", -64, 63, 0, None),
    ("lfo_sync", 0, 1, 0, None),
    ("lfo_shape", 0, 5, 0, None),
    ("autopan", 0, 1, 0, None),
    ("sub1_level", 0, 127, 0, None),
    ("sub2_level", 0, 127, 0, None),
    ("sub3_level", 0, 127, 0, None),
    ("sub1_octave", 2, 4, 2, SUB_OCTAVES),
    ("sub2_octave", 2, 4, 2, SUB_OCTAVES),
    ("sub3_octave", 2, 4, 2, SUB_OCTAVES),
]
INDEX = {name: i for i, (name, *_rest) in enumerate(PARAMETERS)}
INIT = [p[3] for p in PARAMETERS]

# The same in every preset (the volume has one exception).
FIXED = {"master_tune": -64, "portamento": -1, "key_priority": 3, "pan": 64,
         "transpose": 0, "wheel_amp": 0, "touch_amp": 0}
VOLUME = -1270
QUIET_PROGRAM, QUIET_VOLUME = 17, -1261

# Waveform numbers.
SINE, TRIANGLE, SQUARE_1, SQUARE_2 = 0, 1, 2, 3
PULSE_4, PULSE_8, PULSE_16 = 4, 5, 6
ANAPULSE_1, ANAPULSE_2 = 8, 9
SAW_1, SAW_2, SAW_3, SAW_4, SAW_6 = 13, 14, 15, 16, 18
MINIMOOG_BS_1, MINIMOOG_BS_2, OBERHEIM_SAW, OBERHEIM_BRAS = 19, 20, 21, 22
ARP2600_STR, ARP2600_BS, ODYSSEY_BS, ARP_OBOE, PROPHET_SAW = 23, 24, 25, 26, 27
SH101_SQR, JUNO60_STR, JUP8_STR = 28, 29, 31
FARFISA, HAMMOND_B3, SYNCLA_BELL, FAIRLIGHT_FLT = 33, 34, 35, 36
DW8000_3, M1_ORGAN, MS20_2, MS20_6, WSTATION_ORG = 44, 50, 52, 56, 60
FM_2, FM_3, FM_4, FM_7, FM_10, FM_12, FM_14, FM_23 = 62, 63, 64, 67, 70, 72, 74, 83
SPECTRAL_1, SPECTRAL_2, SPECTRAL_3, NOISE = 84, 85, 86, 87

# LFO shapes.
LFO_SINE, LFO_TRIANGLE, LFO_SQUARE, LFO_RANDOM = 0, 1, 2, 5
# Ring modulator modes.
RING_SLOW, RING_FAST = 1, 2

NAMES = [
    "Pulseboard", "80's dream synth", "Dystopia", "FM bells",
    "SH-101 short square", "Electronic bells", "Stereotype", "Waldorf taste",
    "Farfisa organ", "Bleepy square solo", "Extreme aftertouch", "Halvo clavinet",
    "Stoned synth", "Electric organ", "Square fat lead", "FM Wurly wannabe",
    "Monochord", "Plucked mono solo", "Sea of waves", "Lullaby",
    "Concrete stuff", "Sawtooth keyboard", "Halvo organ", "Massive lead",
    "Synclavier bells", "Full analog", "Full analog II", "Quark lead",
    "Plucked bass", "Deep mono bass", "TB-303 Bass Line", "Rezo bass",
    "Biomechanoid", "Lonely sines", "Piano bells", "Velocity domain",
    "Tremulation", "Orange Bontempi", "Square keys", "Atmosphere",
    "Chirpy birds", "Sweepy pad", "Harpsynthron (what?)", "Electric organ II",
    "Broken tube synth", "Extasaw", "Bell tower maze", "Breathy growl",
    "Trance Seq", "Trance Seq II", "Spatial cabasa", "Stalactites",
    "Fast sequence", "Quite windy, innit?", "Antarctic frost", "Rising pad",
    "Synth snippet", "Jet propulsion", "TR-909 Kick Drum", "Kick'n'bass",
    "Singing drums", "Noisy wheel trump", "Altair IV", "Cheap rotorcraft",
]

# The four presets whose values are given, indices 0..74, verbatim.
GIVEN = {
    0: "8 8 8 8 5 11 0 0 0 -64 -64 -64 -1270 -1270 -1270 -64 -21 -1270 0 0 -1 3 0 -127 -127 0 "
       "0 0 -22 -735 -302 -817 -621 -13 0 0 -13 -9 -42 -127 0 0 -68 -33 1 2 64 0 63 0 0 63 0 0 "
       "0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 21 12 35 2 4 2",
    9: "8 16 16 2 0 0 0 0 0 -64 -56 -64 -1126 -662 -714 -64 -89 -1270 1 0 -1 3 1 -1270 -384 0 "
       "1 0 0 -1270 -724 -1013 -1085 -92 1 -10 -9 -37 -9 -127 0 -13 -64 -5 1 2 64 0 50 0 0 20 "
       "20 0 0 0 0 0 0 0 60 0 0 63 0 0 0 5 1 0 10 10 2 4 2",
    27: "8 16 8 15 17 18 0 0 0 -61 -64 -63 -1013 -1219 -1085 -64 -1 -1270 1 1 -1 3 0 -127 -127 "
        "0 1 0 -17 -704 -940 -1270 -1167 0 0 -1 -2 -11 0 -127 0 -1 -96 0 0 2 64 0 63 0 0 63 10 "
        "45 0 0 40 0 0 40 0 0 63 0 0 63 0 0 1 17 17 40 2 2 4",
    60: "8 16 16 87 0 0 0 0 0 -64 -56 -62 -1126 -662 -714 -64 -118 -1270 1 0 -1 3 2 -1270 -611 "
        "1 1 1 0 -172 -745 -951 -498 -63 0 0 0 -19 0 -127 0 -1 0 0 0 64 64 0 50 0 0 20 20 0 0 0 "
        "0 0 0 0 63 0 0 63 0 0 0 5 1 0 10 10 2 4 2",
}


def osc(wave, feet=8, level=-1000, fine=-64, transpose=0):
    """One oscillator of a recipe."""
    return {"wave": wave, "feet": feet, "level": level, "fine": fine, "transpose": transpose}


SILENT = osc(SINE, level=-127)


def preset(oscillators, **settings):
    """A recipe: up to three oscillators (the rest silent) and other settings
    by parameter name."""
    values = {}
    padded = list(oscillators) + [SILENT] * (3 - len(oscillators))
    if len(padded) != 3:
        raise ValueError("at most three oscillators")
    for n, o in enumerate(padded, start=1):
        for key, value in o.items():
            values["osc%d_%s" % (n, key)] = value
    for key, value in settings.items():
        if key not in INDEX:
            raise ValueError("unknown parameter " + key)
        values[key] = value
    return values


# The other 60 presets, each built to sound like its name. Rendered and
# looked at with build/bin/presetrender (a note, then a chord, at velocity
# 100). Rules of thumb the renders taught:
#   - the filter closes completely once its release is over, so a tail is
#     heard only as long as fenv_release lasts: it follows release;
#   - mono stacks three voices on one key (about +9 dB), so mono presets
#     keep their oscillators lower;
#   - the envelopes are straight lines: a decay that must be heard while the
#     key is held is short (-10 .. -25).
DESIGNED = {
    1: preset([osc(PROPHET_SAW, level=-1150, fine=-58), osc(PROPHET_SAW, level=-1150, fine=-70),
               osc(JUNO60_STR, 16, -850)],
              cutoff=-600, resonance=-300, fenv_attack=-2, fenv_decay=-30, fenv_sustain=-80,
              fenv_release=-30, fenv_amount=-70, attack=-3, decay=-20, sustain=-110,
              release=-30, vibrato=1, lfo_shape=LFO_TRIANGLE, lfo_delay=-40, lfo_depth=-150,
              lfo_speed=-600, drift=-30, vel_amp=40),
    2: preset([osc(ARP2600_BS, 16, -1270), osc(OBERHEIM_SAW, 8, -1100, transpose=1),
               osc(SPECTRAL_3, 8, -800, transpose=6)],
              ring_mode=RING_SLOW, ring_depth=-500, ring_rate=-300, cutoff=-450, resonance=-1000,
              saturation=-60, attack=-8, release=-45, fenv_release=-45, wah=1,
              lfo_shape=LFO_RANDOM, lfo_depth=-600, lfo_speed=-250, drift=-80, vel_amp=30),
    3: preset([osc(FM_3, 8, -1150), osc(FM_12, 4, -850, fine=-70)],
              fenv_decay=-10, fenv_sustain=0, fenv_release=-12, fenv_amount=-50,
              decay=-10, sustain=0, release=-12, vel_amp=50),
    4: preset([osc(SH101_SQR, 16, -1100)], mono=1, sub1_level=80,
              cutoff=-250, resonance=-700, fenv_decay=-3, fenv_sustain=-10, fenv_release=-2,
              fenv_amount=-110, decay=-4, sustain=0, release=-2, vel_cutoff=40),
    5: preset([osc(SINE, 8, -1200), osc(TRIANGLE, 4, -900, transpose=7)],
              ring_mode=RING_FAST, ring_depth=-900, ring_rate=-500,
              decay=-8, sustain=0, release=-10, fenv_release=-10, vel_amp=40),
    6: preset([osc(SAW_1, 8, -1050, fine=-60), osc(SAW_2, 8, -1050, fine=-68)],
              autopan=1, lfo_shape=LFO_SQUARE, lfo_depth=-1270, lfo_speed=-400,
              cutoff=-700, resonance=-400, decay=-20, sustain=-90, release=-12,
              fenv_release=-12, vel_amp=30),
    7: preset([osc(SPECTRAL_1, 8, -1200), osc(DW8000_3, 8, -1150, fine=-56),
               osc(SPECTRAL_2, 8, -950)],
              cutoff=-550, resonance=-900, fenv_attack=-5, fenv_decay=-30, fenv_sustain=-60,
              fenv_release=-25, fenv_amount=-90, wah=1, lfo_shape=LFO_TRIANGLE,
              lfo_depth=-450, lfo_speed=-220, release=-25, vel_cutoff=30),
    8: preset([osc(FARFISA, 8, -1100), osc(FARFISA, 4, -800), osc(SQUARE_1, 16, -600)],
              release=-1, fenv_release=-1, vibrato=1, lfo_depth=-150, lfo_speed=-800),
    10: preset([osc(SAW_2, 8, -1100, fine=-58), osc(SAW_2, 8, -1100, fine=-70),
                osc(OBERHEIM_SAW, 16, -800)],
               cutoff=-900, resonance=-700, touch_cutoff=50, vibrato=1, wah=1,
               lfo_depth=-400, lfo_speed=-600, touch_lfo_depth=63, touch_lfo_speed=40,
               ring_mode=RING_SLOW, ring_depth=-600, ring_rate=-400, touch_ring_depth=50,
               attack=-5, release=-20, fenv_release=-20),
    11: preset([osc(PULSE_8, 8, -1200), osc(PULSE_16, 4, -700)],
               cutoff=-450, resonance=-600, fenv_decay=-4, fenv_sustain=-20, fenv_release=-1,
               fenv_amount=-100, decay=-8, sustain=-30, release=-1, vel_amp=50, vel_cutoff=63),
    12: preset([osc(OBERHEIM_SAW, 8, -1000, fine=-50), osc(OBERHEIM_SAW, 8, -1000, fine=-78)],
               drift=-127, vibrato=1, wah=1, lfo_shape=LFO_TRIANGLE, lfo_depth=-250,
               lfo_speed=-220, saturation=-60, cutoff=-700, resonance=-300,
               attack=-2, release=-15, fenv_release=-15),
    13: preset([osc(HAMMOND_B3, 8, -1150), osc(SINE, 4, -750), osc(SINE, 2, -550)],
               release=-2, fenv_release=-2, tremolo=1, lfo_depth=-300, lfo_speed=-850),
    14: preset([osc(SQUARE_1, 8, -800, fine=-60), osc(SQUARE_2, 8, -800, fine=-68),
                osc(SQUARE_1, 16, -550)],
               mono=1, legato=1, sub1_level=40, cutoff=-600, resonance=-350, saturation=-40,
               vibrato=1, lfo_delay=-30, lfo_depth=-160, lfo_speed=-700, release=-3,
               fenv_release=-3, vel_amp=20),
    15: preset([osc(FM_2, 8, -1100), osc(SINE, 8, -700)],
               cutoff=-900, decay=-30, sustain=-25, release=-6, fenv_release=-6, tremolo=1,
               lfo_depth=-400, lfo_speed=-700, vel_amp=55, vel_cutoff=40),
    16: preset([osc(TRIANGLE, 8, -1000)], mono=1,
               cutoff=-900, resonance=-300, fenv_decay=-20, fenv_sustain=-60, fenv_release=-15,
               fenv_amount=-60, decay=-15, sustain=-30, release=-15, vel_amp=30),
    17: preset([osc(SAW_3, 8, -1000, fine=-60), osc(SAW_1, 8, -1000, fine=-68)],
               mono=1, volume=QUIET_VOLUME,
               cutoff=-300, resonance=-600, fenv_decay=-5, fenv_sustain=-15, fenv_release=-4,
               fenv_amount=-120, decay=-12, sustain=-40, release=-4, vibrato=1, lfo_delay=-30,
               lfo_depth=-150, lfo_speed=-700, vel_cutoff=30),
    18: preset([osc(NOISE, 8, -1270)],
               wah=1, lfo_depth=-1000, lfo_speed=-140, cutoff=-500, resonance=-800,
               autopan=1, attack=-12, release=-50, fenv_release=-50),
    19: preset([osc(SINE, 8, -1150), osc(TRIANGLE, 4, -550)],
               decay=-30, sustain=0, release=-25, fenv_release=-25, vibrato=1, lfo_delay=-40,
               lfo_depth=-140, lfo_speed=-500, vel_amp=30),
    20: preset([osc(NOISE, 8, -700), osc(FM_23, 8, -1000, transpose=-5)],
               ring_mode=RING_FAST, ring_depth=-1100, ring_rate=-900, wah=1, autopan=1,
               lfo_shape=LFO_RANDOM, lfo_depth=-800, lfo_speed=-700, saturation=-127,
               cutoff=-800, resonance=-600, decay=-15, sustain=-20, release=-20,
               fenv_release=-20),
    21: preset([osc(SAW_1, 8, -1150), osc(SAW_1, 16, -900)],
               cutoff=-700, resonance=-250, fenv_decay=-15, fenv_sustain=-60, fenv_release=-6,
               fenv_amount=-70, decay=-20, sustain=-80, release=-6, vel_amp=30, vel_cutoff=30),
    22: preset([osc(M1_ORGAN, 16, -1000), osc(WSTATION_ORG, 8, -1000), osc(SINE, 4, -800)],
               release=-2, fenv_release=-2, tremolo=1, vibrato=1, lfo_depth=-150,
               lfo_speed=-850),
    23: preset([osc(OBERHEIM_SAW, 8, -800), osc(PROPHET_SAW, 8, -800, fine=-54),
                osc(SAW_1, 16, -700, fine=-72)],
               mono=1, legato=1, sub1_level=50, sub2_level=30, sub2_octave=4,
               saturation=-30, resonance=-500, cutoff=-700, fenv_decay=-10, fenv_sustain=-80,
               fenv_release=-4, fenv_amount=-60, vibrato=1, lfo_delay=-30, lfo_depth=-160,
               lfo_speed=-650, release=-4, vel_amp=20),
    24: preset([osc(SYNCLA_BELL, 8, -1200), osc(FM_7, 2, -650)],
               fenv_decay=-12, fenv_sustain=0, fenv_release=-14, fenv_amount=-40,
               decay=-12, sustain=0, release=-14, vel_amp=60),
    25: preset([osc(MINIMOOG_BS_1, 8, -1100), osc(OBERHEIM_SAW, 8, -1100, fine=-58),
                osc(SAW_1, 16, -700)],
               fenv_attack=-6, fenv_decay=-30, fenv_sustain=-70, fenv_release=-10,
               fenv_amount=-90, cutoff=-450, resonance=-300, attack=-1, decay=-10,
               sustain=-110, release=-10, drift=-80, vel_cutoff=30),
    26: preset([osc(ANAPULSE_1, 8, -1100), osc(ANAPULSE_2, 8, -1100, fine=-70)],
               sub1_level=70, attack=-6, release=-15, fenv_release=-15, wah=1,
               lfo_shape=LFO_TRIANGLE, lfo_depth=-400, lfo_speed=-254, drift=-100,
               cutoff=-600, resonance=-500, fenv_decay=-20, fenv_sustain=-80, fenv_amount=-60),
    28: preset([osc(ARP2600_BS, 16, -1270), osc(SQUARE_1, 32, -900)],
               cutoff=-300, resonance=-650, fenv_decay=-4, fenv_sustain=-5, fenv_release=-2,
               fenv_amount=-120, decay=-10, sustain=-10, release=-2, vel_cutoff=40, vel_amp=30),
    29: preset([osc(SINE, 16, -1000), osc(TRIANGLE, 32, -700)],
               mono=1, legato=1, sub1_level=80, sub1_octave=4, cutoff=-250, release=-2,
               fenv_release=-2),
    30: preset([osc(SAW_1, 16, -1100)],
               mono=1, legato=1, cutoff=-170, resonance=-1230, saturation=-80,
               fenv_decay=-3, fenv_sustain=0, fenv_release=-1, fenv_amount=-127,
               decay=-25, sustain=-90, release=-1, vel_cutoff=63),
    31: preset([osc(MINIMOOG_BS_2, 16, -1200), osc(ODYSSEY_BS, 16, -1100, fine=-60)],
               mono=1, cutoff=-200, resonance=-1150, fenv_decay=-8, fenv_sustain=-20,
               fenv_release=-3, fenv_amount=-110, decay=-15, sustain=-70, release=-3),
    32: preset([osc(MS20_6, 8, -1270), osc(NOISE, 8, -650), osc(MS20_2, 4, -1000, fine=-76)],
               ring_mode=RING_FAST, ring_depth=-800, ring_rate=-400, wheel_ring_rate=-40,
               wah=1, lfo_shape=LFO_RANDOM, lfo_depth=-700, lfo_speed=-900,
               resonance=-600, cutoff=-1000, attack=-2, release=-20, fenv_release=-20),
    33: preset([osc(SINE, 8, -1200)],
               attack=-2, release=-40, fenv_release=-40, vibrato=1, lfo_delay=-80,
               lfo_depth=-145, lfo_speed=-550, drift=-30),
    34: preset([osc(FM_4, 8, -1150), osc(TRIANGLE, 8, -650)],
               decay=-10, sustain=0, release=-8, fenv_decay=-8, fenv_sustain=0,
               fenv_release=-8, fenv_amount=-60, cutoff=-900, vel_amp=63, vel_cutoff=40),
    35: preset([osc(OBERHEIM_SAW, 8, -1100), osc(SAW_2, 8, -1000, fine=-70)],
               vel_amp=63, vel_cutoff=63, vel_lfo_depth=-50, vibrato=1, lfo_depth=-170,
               lfo_speed=-650, ring_mode=RING_SLOW, ring_depth=-600, ring_rate=-400,
               vel_ring_depth=63, decay=-20, sustain=-90, release=-15, fenv_release=-15,
               cutoff=-1000, resonance=-300),
    36: preset([osc(FAIRLIGHT_FLT, 8, -1100), osc(JUNO60_STR, 8, -1000)],
               tremolo=1, lfo_shape=LFO_SQUARE, lfo_depth=-1100, lfo_speed=-900,
               attack=-1, release=-20, fenv_release=-20),
    37: preset([osc(SQUARE_2, 8, -1100), osc(PULSE_4, 4, -800)],
               vibrato=1, tremolo=1, lfo_depth=-145, lfo_speed=-900, cutoff=-600, release=-2,
               fenv_release=-2),
    38: preset([osc(SQUARE_1, 8, -1100), osc(SQUARE_1, 4, -600)],
               cutoff=-700, fenv_decay=-10, fenv_sustain=-50, fenv_release=-4, fenv_amount=-60,
               decay=-15, sustain=-60, release=-4, vel_amp=40, vel_cutoff=30),
    39: preset([osc(JUP8_STR, 8, -1270), osc(ARP2600_STR, 8, -1270, fine=-56),
                osc(JUNO60_STR, 16, -1000)],
               attack=-12, decay=-50, sustain=-110, release=-50, fenv_release=-50, wah=1,
               autopan=1, lfo_shape=LFO_TRIANGLE, lfo_depth=-500, lfo_speed=-200, drift=-40,
               cutoff=-900, resonance=-400),
    40: preset([osc(SINE, 2, -1270), osc(TRIANGLE, 2, -1000, transpose=4)],
               vibrato=1, lfo_shape=LFO_RANDOM, lfo_depth=-400, lfo_speed=-1100,
               decay=-3, sustain=0, release=-6, fenv_release=-6),
    41: preset([osc(OBERHEIM_SAW, 8, -1200, fine=-58), osc(OBERHEIM_SAW, 8, -1200, fine=-70)],
               fenv_attack=-25, fenv_decay=-50, fenv_sustain=-40, fenv_release=-50,
               fenv_amount=-110, resonance=-900, cutoff=-800, attack=-8, release=-50),
    42: preset([osc(TRIANGLE, 8, -1100), osc(SAW_2, 4, -600)],
               decay=-12, sustain=0, release=-15, fenv_decay=-10, fenv_sustain=0,
               fenv_release=-15, fenv_amount=-90, cutoff=-800, vel_amp=40),
    43: preset([osc(HAMMOND_B3, 16, -1000), osc(WSTATION_ORG, 4, -800), osc(SINE, 8, -900)],
               release=-2, fenv_release=-2, tremolo=1, vibrato=1, lfo_depth=-150,
               lfo_speed=-950),
    44: preset([osc(SAW_4, 8, -1100, fine=-40), osc(ARP_OBOE, 8, -1000, fine=-90)],
               saturation=-127, drift=-127, vibrato=1, lfo_shape=LFO_RANDOM, lfo_depth=-200,
               lfo_speed=-400, cutoff=-600, resonance=-500, attack=-1, sustain=-100,
               release=-10, fenv_release=-10),
    45: preset([osc(SAW_1, 8, -1100, fine=-54), osc(SAW_1, 8, -1100, fine=-74),
                osc(SAW_1, 16, -900)],
               sub1_level=50, cutoff=-1000, resonance=-200, attack=-1, release=-25,
               fenv_release=-25, vel_amp=20),
    46: preset([osc(SYNCLA_BELL, 8, -1100), osc(FM_10, 4, -800, transpose=5)],
               ring_mode=RING_SLOW, ring_depth=-400, ring_rate=-500,
               decay=-10, sustain=0, release=-18, fenv_release=-18, autopan=1,
               lfo_shape=LFO_RANDOM, lfo_depth=-1000, lfo_speed=-300),
    47: preset([osc(SAW_6, 8, -1100), osc(NOISE, 8, -700)],
               saturation=-100, wah=1, lfo_shape=LFO_RANDOM, lfo_depth=-500, lfo_speed=-850,
               touch_cutoff=30, fenv_attack=-3, fenv_decay=-20, fenv_sustain=-60,
               fenv_release=-8, fenv_amount=-90, resonance=-700, cutoff=-800, attack=-2,
               release=-8),
    48: preset([osc(SAW_2, 8, -1270, fine=-58), osc(SAW_2, 8, -1270, fine=-70)],
               cutoff=-450, resonance=-700, fenv_decay=-2, fenv_sustain=0, fenv_release=-3,
               fenv_amount=-120, decay=-3, sustain=0, release=-3, lfo_sync=1, vel_cutoff=30),
    49: preset([osc(SAW_1, 8, -1270, fine=-60), osc(PULSE_4, 8, -1000, fine=-68)],
               cutoff=-500, resonance=-900, fenv_decay=-5, fenv_sustain=0, fenv_release=-4,
               fenv_amount=-110, decay=-6, sustain=0, release=-4, lfo_sync=1, wah=1,
               lfo_shape=LFO_SQUARE, lfo_depth=-900, lfo_speed=-900, ring_mode=RING_SLOW,
               ring_depth=-600, ring_rate=-700, vel_cutoff=30),
    50: preset([osc(NOISE, 8, -1100)],
               resonance=-500, decay=-1, sustain=0, release=-1, fenv_release=-1, autopan=1,
               lfo_shape=LFO_RANDOM, lfo_depth=-1270, lfo_speed=-1000, vel_amp=40),
    51: preset([osc(SINE, 2, -1100), osc(FM_14, 4, -850)],
               ring_mode=RING_FAST, ring_depth=-700, ring_rate=-900,
               decay=-8, sustain=0, release=-25, fenv_release=-25, autopan=1,
               lfo_shape=LFO_RANDOM, lfo_depth=-1000, lfo_speed=-500, drift=-60),
    52: preset([osc(SQUARE_1, 8, -1200), osc(SAW_1, 16, -1000)],
               wah=1, lfo_shape=LFO_SQUARE, lfo_depth=-900, lfo_speed=-1100, lfo_sync=1,
               resonance=-800, cutoff=-700, decay=-5, sustain=-60, release=-3,
               fenv_release=-3),
    53: preset([osc(NOISE, 8, -1270)],
               cutoff=-650, resonance=-1100, wah=1, lfo_depth=-1000, lfo_speed=-150,
               attack=-8, release=-60, fenv_release=-60, autopan=1),
    54: preset([osc(SPECTRAL_3, 4, -1270), osc(SINE, 2, -900)],
               ring_mode=RING_SLOW, ring_depth=-300, ring_rate=-800,
               attack=-10, decay=-60, sustain=-80, release=-60, fenv_release=-60,
               cutoff=-1100, resonance=-700),
    55: preset([osc(JUNO60_STR, 8, -1270), osc(SAW_1, 8, -1100, fine=-70),
                osc(JUP8_STR, 16, -900)],
               fenv_attack=-40, fenv_sustain=-127, fenv_release=-60, fenv_amount=-127,
               cutoff=-1050, resonance=-500, attack=-12, release=-60),
    56: preset([osc(PULSE_4, 8, -1270), osc(SAW_1, 4, -1000)],
               decay=-3, sustain=0, release=-2, fenv_decay=-2, fenv_sustain=0, fenv_release=-2,
               fenv_amount=-100, resonance=-600, cutoff=-700),
    57: preset([osc(NOISE, 8, -1270), osc(SAW_1, 32, -1000)],
               ring_mode=RING_FAST, ring_depth=-600, ring_rate=-300, fenv_attack=-25,
               fenv_sustain=-127, fenv_release=-60, fenv_amount=-127, resonance=-1100,
               cutoff=-1000, attack=-8, release=-60),
    58: preset([osc(SINE, 32, -1270), osc(NOISE, 8, -200)],
               mono=1, sub1_level=127, cutoff=-300, resonance=-900, fenv_decay=-1,
               fenv_sustain=0, fenv_release=-2, fenv_amount=-127, decay=-3, sustain=0,
               release=-2, vel_amp=63),
    59: preset([osc(SINE, 32, -1270), osc(ARP2600_BS, 16, -900)],
               mono=1, fenv_decay=-2, fenv_sustain=-15, fenv_release=-2, fenv_amount=-127,
               resonance=-800, cutoff=-300, decay=-6, sustain=-40, release=-2),
    61: preset([osc(OBERHEIM_BRAS, 8, -1270), osc(NOISE, 8, -650)],
               fenv_attack=-3, fenv_decay=-10, fenv_sustain=-90, fenv_release=-4,
               fenv_amount=-80, cutoff=-700, resonance=-400, vibrato=1, lfo_depth=-200,
               lfo_speed=-650, wheel_lfo_depth=63, ring_mode=RING_SLOW, ring_depth=-600,
               ring_rate=-400, wheel_ring_depth=50, release=-4),
    62: preset([osc(SINE, 8, -1100), osc(SINE, 8, -700, transpose=7)],
               mono=1, legato=1, ring_mode=RING_SLOW, ring_depth=-400, ring_rate=-300,
               vibrato=1, lfo_delay=-30, lfo_depth=-254, lfo_speed=-760,
               attack=-5, release=-40, fenv_release=-40),
    63: preset([osc(NOISE, 8, -1000), osc(SQUARE_1, 32, -900)],
               mono=1, tremolo=1, lfo_shape=LFO_SQUARE, lfo_depth=-1270, lfo_speed=-1000,
               lfo_sync=1, cutoff=-350, resonance=-400, release=-10, fenv_release=-10),
}


def row_of(program):
    """Values 0..74 of a factory program."""
    if program in GIVEN:
        values = [int(v) for v in GIVEN[program].split()]
        if len(values) != len(PARAMETERS):
            raise ValueError("given row %d has %d values" % (program, len(values)))
        return values
    if program < PRESETS:
        values = list(INIT)
        for key, value in DESIGNED[program].items():
            values[INDEX[key]] = value
        return values
    return list(INIT)


def check(rows):
    """Raises ValueError unless every program is within what it must be."""
    problems = []
    if len(NAMES) != PRESETS or len(set(NAMES)) != PRESETS:
        problems.append("there must be 64 different names")
    if set(DESIGNED) | set(GIVEN) != set(range(PRESETS)) or set(DESIGNED) & set(GIVEN):
        problems.append("every preset is given or designed, once")
    for name in NAMES:
        if not name.isascii() or name != name.strip() or not 0 < len(name) <= 20:
            problems.append("bad name %r" % name)
    for program, values in enumerate(rows):
        where = "program %d" % program
        if len(values) != len(PARAMETERS):
            problems.append("%s: %d values" % (where, len(values)))
            continue
        for i, (name, low, high, _default, choices) in enumerate(PARAMETERS):
            v = values[i]
            if (choices is not None and v not in choices) or not low <= v <= high:
                problems.append("%s: %s = %d cannot be stored" % (where, name, v))
        if program >= PRESETS:
            if values != INIT:
                problems.append("%s: not the init program" % where)
            continue
        for name, v in FIXED.items():
            if values[INDEX[name]] != v:
                problems.append("%s: %s must be %d" % (where, name, v))
        volume = QUIET_VOLUME if program == QUIET_PROGRAM else VOLUME
        if values[INDEX["volume"]] != volume:
            problems.append("%s: volume must be %d" % (where, volume))
        audible = any(values[INDEX["osc%d_level" % n]] != -127 for n in (1, 2, 3)) or any(
            values[INDEX["sub%d_level" % n]] > 0 for n in (1, 2, 3))
        if not audible:
            problems.append("%s: no oscillator sounds" % where)
    seen = {}
    for program, values in enumerate(rows[:PRESETS]):
        key = tuple(values)
        if key in seen:
            problems.append("programs %d and %d are the same" % (seen[key], program))
        seen[key] = program
    if problems:
        raise ValueError("\n".join(problems))


def values_line(values):
    full = list(values) + [0] * (VALUES - len(values))
    return "".join("%d " % v for v in full)


def bank_text(rows):
    lines = [BANK_HEADER]
    for program, values in enumerate(rows):
        lines.append(NAMES[program] if program < PRESETS else EMPTY_NAME)
        lines.append(values_line(values))
    return "".join(line + "\n" for line in lines)


def cpp_literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cpp_text(rows):
    out = [
        "// Generated by tools/presetgen/generate_factory_presets.py, with",
        "// resources/factory_presets.hsb; change the generator, not this file.",
        "// clang-format off",
        '#include "programs/FactoryPresetText.h"',
        "",
        "namespace {",
        "",
        "constexpr std::array<FactoryPresetLines, kFactoryPresetCount> kPresets = {{",
    ]
    for program in range(PRESETS):
        out.append("    {%s," % cpp_literal(NAMES[program]))
        out.append("     %s}," % cpp_literal(values_line(rows[program])))
    out += [
        "}};",
        "",
        "constexpr FactoryPresetLines kInitProgram = {",
        "    %s," % cpp_literal(EMPTY_NAME),
        "    %s};" % cpp_literal(values_line(INIT)),
        "",
        "}  // namespace",
        "",
        "const std::array<FactoryPresetLines, kFactoryPresetCount>& FactoryPresets() {",
        "  return kPresets;",
        "}",
        "",
        "FactoryPresetLines FactoryInitProgram() { return kInitProgram; }",
        "// clang-format on",
    ]
    return "\n".join(out) + "\n"


def taper(v):
    return 1.0 - math.log10(11.0 - abs(v) / 127.0)


def report(rows):
    for program in range(PRESETS):
        v = rows[program]
        mix = sum(taper(v[INDEX["osc%d_level" % n]]) for n in (1, 2, 3)) / 3.0
        cutoff = 20.0 + 20000.0 * taper(v[INDEX["cutoff"]])
        print("%2d %-21s mix %.2f  cutoff %6.0f Hz  %s%s" % (
            program, NAMES[program], mix, cutoff, "mono " if v[INDEX["mono"]] else "",
            "given" if program in GIVEN else ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the committed files with the output; write nothing")
    parser.add_argument("--report", action="store_true", help="list the presets")
    args = parser.parse_args()

    rows = [row_of(program) for program in range(PROGRAMS)]
    try:
        check(rows)
    except ValueError as error:
        print(error, file=sys.stderr)
        return 1
    if args.report:
        report(rows)
        return 0
    outputs = {CPP_PATH: cpp_text(rows), BANK_PATH: bank_text(rows)}
    if args.check:
        stale = []
        for path, text in outputs.items():
            try:
                with open(path, "r", encoding="ascii", newline="") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for path in stale:
            print("not the generator's output: " + os.path.relpath(path, ROOT), file=sys.stderr)
        return 1 if stale else 0
    for path, text in outputs.items():
        with open(path, "w", encoding="ascii", newline="") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
