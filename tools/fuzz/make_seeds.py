#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are the test fixtures and the shapes the tests build (tuning
files, tuning dumps and octave messages, packet lists, program, bank and
preferences texts, display messages), small, in the input layout each target
documents at its top. Run from anywhere; existing seeds of the same name are
overwritten, seeds added by hand (regression cases) are kept.
"""
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "fuzz" / "corpus"


def put(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)


def factory_programs():
    lines = (ROOT / "resources" / "factory_presets.hsb").read_text().split("\n")
    return [(lines[1 + 2 * p], lines[2 + 2 * p]) for p in range(64)]


# --- Tuning files: "<file name>\n" then the content ---------------------------
def tuning_seeds():
    for path in sorted((ROOT / "tests" / "tuning" / "data").iterdir()):
        put("tuning_file", "fixture-" + path.name, path.name.encode() + b"\n" + path.read_bytes())
    put("tuning_file", "start-key-out-of-range", "bad.sgx\n@128\n440\n")
    put("tuning_file", "one-interval", "steps.sgx\n:intervals\n@60\n261.63\n")
    put("tuning_file", "full-keyboard",
        "all.sgx\n@0\n" + "".join("%.4f\n" % (8.1758 * 2 ** (k / 12)) for k in range(128)))
    put("tuning_file", "name-with-controls", "Pe\tlog\x7f 7.sgx\n@60\n300\n330\n363\n400\n")
    put("tuning_file", "bom-crlf-huge", b"x.sgx\n\xef\xbb\xbf@69\r\n440\r\n1e308\r\n-5\r\n")
    # Two keys with a pitch and the rest of the keyboard without, in Mac
    # line ends: a key without a pitch, bent, once rendered no number.
    put("tuning_file", "two-keys-rest-unpitched", "two.sgx\n@77\r440\r880\r")


# --- MTS: flags, data offset (little-endian), block ---------------------------
# A frequency word of 7F 7F 7F leaves its key without a pitch (0 Hz).
UNPITCHED = [0x7F, 0x7F, 0x7F]


def dump(size, name, shift=0, device=0x7F, unpitched=()):
    d = [0xF0, 0x7E, device, 0x08, 0x01 if size == 408 else 0x04]
    if size == 409:
        d.append(0x00)
    d.append(0x00)
    d += [ord(name[i]) if i < len(name) else 0x20 for i in range(16)]
    for key in range(128):
        d += UNPITCHED if key in unpitched else [min(max(key + shift, 0), 127), 0, 0]
    s = d[1]
    for b in d[2:]:
        s ^= b
    d += [s & 0x7F, 0xF7]
    return bytes(d)


def octave(ff, gg, hh, c=0x00):
    return bytes([0xF0, 0x7E, 0x7F, 0x08, 0x08, ff, gg, hh, c] + [0x40] * 11 + [0xF7])


def mts_seeds():
    put("mts", "dump-408", bytes([0, 22, 0]) + dump(408, "Pelog 7", 3))
    put("mts", "dump-409", bytes([0, 23, 0]) + dump(409, "Slendro", -9))
    bad = bytearray(dump(408, "Bad sum"))
    bad[-2] ^= 1
    put("mts", "dump-bad-checksum-while-storing", bytes([2, 22, 0]) + bytes(bad))
    fine = bytearray(dump(408, "\x01\x7f\xc3\xa9tude"))
    fine[22 + 3 * 60:22 + 3 * 60 + 3] = bytes([0x7F, 0x7F, 0x7F])  # no change
    fine[22 + 3 * 61:22 + 3 * 61 + 3] = bytes([69, 0x7F, 0x7F])
    put("mts", "dump-odd-words-and-name", bytes([0, 22, 0]) + bytes(fine))
    put("mts", "octave", bytes([1, 0, 0]) + octave(0x03, 0x7F, 0x7F, 0x00))
    put("mts", "octave-short", bytes([1, 0, 0]) + octave(0, 0, 1)[:19])


# --- MIDI packets: per list, channel, then length-prefixed packets -----------
def packet(data):
    data = bytes(data)
    n = len(data)
    if n < 0x80:
        return bytes([n]) + data
    return bytes([0x80 | n >> 8, n & 0xFF]) + data


def midi_seeds():
    notes = [[0x90, 60, 100], [0x90, 64, 90], [0x90, 67, 80], [0x90, 72, 70], [0x90, 76, 60],
             [0x80, 64, 0], [0x90, 60, 0], [0x91, 62, 100], [0xE0, 0x00, 0x60], [0xD0, 90],
             [0xA0, 60, 10], [0xF8], []]
    put("midi_packets", "notes-bend-aftertouch", bytes([100, 0]) + b"".join(map(packet, notes)))
    controllers = [[0xB0, c, v] for c, v in [(1, 100), (7, 75), (74, 20), (71, 127), (5, 64),
                                              (65, 127), (126, 0), (127, 0), (123, 0), (10, 0),
                                              (91, 64), (93, 1), (2, 50), (3, 0x7F)]]
    put("midi_packets", "controllers", bytes([100, 1]) + b"".join(map(packet, controllers)))
    put("midi_packets", "program-changes",
        bytes([1, 0]) + b"".join(map(packet, [[0xC0, 5], [0xC0, 127], [0xC3, 0], [0xC0, 200]])))
    d = dump(408, "Whole")
    put("midi_packets", "dump-whole", bytes([1, 1]) + packet(d) + packet([0x90, 69, 100]))
    d = dump(409, "Split", 5)
    put("midi_packets", "dump-split",
        bytes([2, 0]) + packet(d[:256]) + packet(d[256:]) + packet([0x90, 69, 100]))
    put("midi_packets", "dump-interrupted",
        bytes([3, 0]) + packet(d[:256]) + packet(octave(0, 0, 1)) + packet(d[256:]))
    put("midi_packets", "octave-and-note",
        bytes([4, 0]) + packet(octave(0, 0, 1, 0x10)) + packet([0x90, 61, 100]))
    put("midi_packets", "long-list", bytes([150, 0]) + packet([0x90, 60, 1]) * 120)
    # Five valid messages: a program, a dump that leaves key 69 without a
    # pitch, the widest bend range, that key, and the bend fully down.
    unpitched = [[0xC0, 13], list(dump(408, "no pitch at 69", unpitched=(69,))), [0xB0, 23, 127],
                 [0x90, 69, 100], [0xE0, 0x00, 0x00]]
    put("midi_packets", "unpitched-key-bent-down",
        bytes([4, 1]) + b"".join(map(packet, unpitched)))


# --- Program files: "<file name>\n" then the content ---------------------------
def program_seeds():
    programs = factory_programs()
    for p in (0, 17, 63):
        name, values = programs[p]
        put("program_file", "factory-%02d" % p,
            "patch.hsp\nHALVO_SYNTH_PROGRAM_FILE_V1.0\n%s\n%s\n" % (name, values))
    put("program_file", "controls-and-odd-values",
        "ctrl.hsp\nHALVO_SYNTH_PROGRAM_FILE_V1.0\nA\tB\rC\n40000 1.5 abc -32768 1e9  -7\n")
    put("program_file", "crlf-bom",
        b"p\xc3\xa9.hsp\n\xef\xbb\xbfHALVO_SYNTH_PROGRAM_FILE_V1.0\r\nName\r\n1 2 3 \r\n")
    put("program_file", "wrong-header", "x.hsp\nHALVO_SYNTH_BANK_FILE_V1.0\nName\n1 2 3 \n")


# --- Bank files: "<file name>\n" then the content ------------------------------
def bank_seeds():
    programs = factory_programs()
    lines = ["HALVO_SYNTH_BANK_FILE_V1.0"]
    for p in range(128):
        if p < 4:
            lines += list(programs[p * 16])
        else:
            lines += ["Slot %d" % p, "%d 0 %d " % (p, -p)]
    put("bank_file", "small-bank", "bank.hsb\n" + "\n".join(lines) + "\n")
    odd = list(lines)
    odd[1] = "Tab\there\x7f"
    odd[2] = "40000 -40000 abc 1.5  7"
    put("bank_file", "odd-names-and-values", "odd.hsb\n" + "\r\n".join(odd) + "\r\n")


# --- Preferences: the file's bytes ---------------------------------------------
def preferences_text(header, tuning, values_of, crlf=False):
    lines = [header, "", "/tmp", "", "/nonexistent/folder", "", "Pelog 7", tuning,
             values_of(-1)]
    for p in range(128):
        lines += ["Stored %d" % p, values_of(p)]
    end = "\r\n" if crlf else "\n"
    return end.join(lines) + end


def preferences_seeds():
    programs = factory_programs()
    tuning = " ".join("%g" % (440 * 2 ** ((r - 133) / 12)) for r in range(256)) + " "
    # Real values for the edit buffer and a few programs, short lines for
    # the rest: the seed stays small.
    real = lambda p: programs[p + 1][1] if p < 4 else "%d 0 %d " % (p, -p)
    put("preferences", "stored-memory",
        preferences_text("HALVO_SYNTH_PREFERENCES_V1.0 007 00105 -00026 CUST 01 ", tuning, real))
    short = lambda p: "%d 1 2 " % p
    put("preferences", "short-lines-crlf",
        preferences_text("HALVO_SYNTH_PREFERENCES_V1.0 200 99999 -99999 12ET 40 ", "1e308 -1 nan ",
                         short, crlf=True))
    put("preferences", "header-only-magic",
        preferences_text("HALVO_SYNTH_PREFERENCES_V1.0", "", short))
    put("preferences", "empty", "")
    # A stored tuning whose key 69 (row 133) holds the largest double.
    huge = tuning.split(" ")
    huge[133] = "1e308"
    put("preferences", "huge-key-frequency",
        preferences_text("HALVO_SYNTH_PREFERENCES_V1.0 007 00105 -00026 CUST 01 ", " ".join(huge),
                         real))


# --- Display text: row selector (row = byte % 8 - 1), then the message ------
def display_seeds():
    put("display_text", "program-row", b"\x01Prog 000: Pulseboard")
    put("display_text", "tuning-row-utf8", "\x02Tuning: \u00d1and\u00fa \u266a".encode())
    put("display_text", "status-too-long", b"\x05" + b"Loaded file: " + b"x" * 40)
    put("display_text", "controls-and-bad-bytes", b"\x05a\nb\r\n\tc\x1f\x7f\xff\xc3(\xe2\x82")
    put("display_text", "no-such-row", b"\x07Row 6")
    put("display_text", "empty-message", b"\x03")


if __name__ == "__main__":
    tuning_seeds()
    mts_seeds()
    midi_seeds()
    program_seeds()
    bank_seeds()
    preferences_seeds()
    display_seeds()
    for target in sorted(os.listdir(CORPUS)):
        folder = CORPUS / target
        size = sum(f.stat().st_size for f in folder.iterdir())
        print("%-14s %3d seeds %7d bytes" % (target, len(list(folder.iterdir())), size))
