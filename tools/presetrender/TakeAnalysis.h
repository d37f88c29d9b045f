// Measures of a rendered take: how loud it is over time, what its spectrum
// looks like, and a few figures that say what kind of sound it is (attack,
// sustain, ring-out, brightness, pitch). The contact sheet draws them; the
// tests compare them.
#pragma once

#include <cstdint>
#include <vector>

#include "OfflineSynth.h"

namespace preset_render {

// The level of a take in 10 ms steps: RMS of both channels, in dB (−120 for
// silence).
inline constexpr double kEnvelopeStepSeconds = 0.01;
std::vector<double> LevelEnvelopeDb(const Take& take);

// The magnitude spectrum of both channels over [fromSeconds, fromSeconds +
// 2^order samples), Hann-windowed, in dB relative to a full-scale sine;
// bin i is i × kSampleRate / 2^order Hz, up to half the sample rate.
std::vector<double> SpectrumDb(const Take& take, double fromSeconds, int order = 13);

// The spectrum reduced to third-octave bands from 31.5 Hz to 16 kHz (28
// bands), each the power sum of its bins, in dB.
std::vector<double> ThirdOctaveBandsDb(const std::vector<double>& spectrumDb);
double ThirdOctaveBandCentre(int band);

struct TakeFigures {
  float peak = 0.0f;         // the largest sample magnitude of either channel
  bool finite = true;        // no NaN or infinity anywhere
  double noteRmsDb = -120;   // the single note while held
  double chordRmsDb = -120;  // the chord while held
  // The loudest 10 ms of the note (with its ring-out), and of the chord.
  double noteLoudestDb = -120;
  double chordLoudestDb = -120;
  double attackSeconds = 0;  // from the note-on to 90 % of the note's loudest level
  // The note's level just before its release against its loudest, in dB
  // (0: sustains; very negative: decayed while held).
  double sustainDb = 0;
  // How long the note sounds on after its release until it is 40 dB under
  // its loudest (at most the time left before the chord).
  double ringSeconds = 0;
  double centroidHz = 0;   // spectral centroid of the held note
  double pitchHz = 0;      // the strongest low partial of the held note
  double stereoWidth = 0;  // RMS of L − R against RMS of L + R
};

TakeFigures Measure(const Take& take);

// What a take sounds like, for comparing: its level envelope and the band
// levels of its held note and held chord, in dB, none below −80 dB (quieter
// is not heard).
struct SoundPrint {
  std::vector<double> levels;
};
SoundPrint PrintOf(const Take& take);

// How differently two takes sound: the mean absolute difference of their
// prints, in dB.
double SoundDistanceDb(const SoundPrint& a, const SoundPrint& b);

}  // namespace preset_render
