/*
 * Reduces a stereo take to levels, spectra and figures. MeanPower squares and averages both
 * channels over a time range that FrameAt maps to frames, and it feeds both the 10 ms level
 * envelope and the held-note and held-chord levels. SpectrumDb applies a Hann window to 2^order
 * frames of each channel, transforms them with the in-place radix-2 Fft and sums the two channels'
 * normalised powers per bin; ThirdOctaveBandsDb regroups those bins into 28 bands. Measure and
 * PrintOf combine these measures, and SoundDistanceDb compares two prints entry by entry. Levels
 * pass through ToDb, which turns zero or near-zero power into the -120 dB floor.
 */
#include "TakeAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace preset_render {
namespace {

constexpr double kFloorDb = -120.0;
// The first 50 ms after each onset are left out of the held levels.
constexpr double kNoteHeldFrom = 0.05;
constexpr double kNoteReleasedAt = kNoteHeldSeconds;
constexpr double kChordHeldFrom = kChordStartSeconds + 0.05;
constexpr double kChordReleasedAt = kChordStartSeconds + kNoteHeldSeconds;
constexpr int kBands = 28;

// A power of 1e-12 is exactly -120 dB, so the floor meets the curve without a step.
double ToDb(double power) { return power > 1e-12 ? 10.0 * std::log10(power) : kFloorDb; }

int64_t FrameAt(const Take& take, double seconds) {
  // Seconds are truncated to a frame and clamped to 0..Frames(): 0.6 s gives frame 26460, and any
  // time past the end gives Frames().
  return std::clamp<int64_t>(static_cast<int64_t>(seconds * kSampleRate), 0, take.Frames());
}

// Mean power of both channels over [from, to).
double MeanPower(const Take& take, double from, double to) {
  const int64_t a = FrameAt(take, from);
  const int64_t b = FrameAt(take, to);
  // An empty or reversed range, including one that lies wholly past the end after clamping, has
  // power 0, which ToDb reports as -120 dB.
  if (b <= a) return 0.0;
  double sum = 0.0;
  for (int64_t i = 2 * a; i < 2 * b; ++i) {
    const double s = take.samples[static_cast<std::size_t>(i)];
    sum += s * s;
  }
  // Divides by the number of samples, which is two per frame.
  return sum / static_cast<double>(2 * (b - a));
}

// A forward, unnormalised transform done in place; x.size() must be a power of two for the bit
// reversal and the butterfly stages to cover every element.
void Fft(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  // Reorders x into bit-reversed index order, with j holding i's reversal and advanced by a
  // reversed increment; for n = 8, i = 1 swaps with j = 4 and i = 3 with j = 6.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Each stage merges transforms of length len/2 into transforms of length len, and the twiddle w
  // turns by -2π/len for each k.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = x[i + k];
        const std::complex<double> v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

std::vector<double> LevelEnvelopeDb(const Take& take) {
  std::vector<double> out;
  const double total = static_cast<double>(take.Frames()) / kSampleRate;
  // The 1e-9 slack keeps the last full step despite rounding in the repeated addition of 0.01; a
  // 2.4 s take gives 240 steps, and a partial step at the end is dropped.
  for (double t = 0.0; t + kEnvelopeStepSeconds <= total + 1e-9; t += kEnvelopeStepSeconds) {
    out.push_back(ToDb(MeanPower(take, t, t + kEnvelopeStepSeconds)));
  }
  return out;
}

std::vector<double> SpectrumDb(const Take& take, double fromSeconds, int order) {
  // Order 13 gives 8192 frames and 4097 bins, from 0 Hz to half the sample rate.
  const std::size_t n = std::size_t{1} << order;
  std::vector<double> power(n / 2 + 1, 0.0);
  const int64_t start = FrameAt(take, fromSeconds);
  double windowSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // The Hann weights over one full period sum to n / 2.
    windowSum += 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                      static_cast<double>(n));
  }
  for (int channel = 0; channel < 2; ++channel) {
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n; ++i) {
      const int64_t frame = start + static_cast<int64_t>(i);
      const double s =
          frame < take.Frames() ? take.samples[static_cast<std::size_t>(2 * frame + channel)] : 0.0;
      const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                            static_cast<double>(n));
      x[i] = s * w;
    }
    Fft(x);
    for (std::size_t k = 0; k < power.size(); ++k) {
      // A full-scale sine reads 0 dB: its peak is windowSum / 2.
      const double m = std::abs(x[k]) / (windowSum / 2.0);
      // The two channels' powers add: a full-scale sine in both channels gives 0.5 + 0.5, which is
      // 0 dB, and in one channel only it gives about -3 dB.
      power[k] += m * m / 2.0;
    }
  }
  std::vector<double> out(power.size());
  std::transform(power.begin(), power.end(), out.begin(), ToDb);
  return out;
}

double ThirdOctaveBandCentre(int band) { return 1000.0 * std::pow(2.0, (band - 15) / 3.0); }

std::vector<double> ThirdOctaveBandsDb(const std::vector<double>& spectrumDb) {
  // The bin spacing follows from the spectrum's length: 4097 bins give 44100 / 8192 ≈ 5.38 Hz.
  const double binHz = kSampleRate / (2.0 * static_cast<double>(spectrumDb.size() - 1));
  std::vector<double> bands(kBands, 0.0);
  for (std::size_t k = 1; k < spectrumDb.size(); ++k) {
    const double hz = static_cast<double>(k) * binHz;
    // Rounding 3 × log2(hz / 1000) picks the nearest third octave: 1000 Hz is band 15, 31.5 Hz
    // rounds to band 0 and 16000 Hz is band 27. Bins outside 0..27 are dropped, and a band that
    // receives no bin stays at -120 dB.
    const int band = static_cast<int>(std::lround(3.0 * std::log2(hz / 1000.0))) + 15;
    if (band < 0 || band >= kBands) continue;
    // Bins are summed as power, so the dB value is converted back first.
    bands[static_cast<std::size_t>(band)] += std::pow(10.0, spectrumDb[k] / 10.0);
  }
  std::transform(bands.begin(), bands.end(), bands.begin(), ToDb);
  return bands;
}

TakeFigures Measure(const Take& take) {
  TakeFigures f;
  for (float s : take.samples) {
    // A NaN or infinite sample clears finite and is kept out of the peak.
    if (!std::isfinite(s)) {
      f.finite = false;
      continue;
    }
    f.peak = std::max(f.peak, std::abs(s));
  }
  f.noteRmsDb = ToDb(MeanPower(take, kNoteHeldFrom, kNoteReleasedAt));
  f.chordRmsDb = ToDb(MeanPower(take, kChordHeldFrom, kChordReleasedAt));

  const std::vector<double> envelope = LevelEnvelopeDb(take);
  const auto step = [](double seconds) {
    return static_cast<std::size_t>(std::lround(seconds / kEnvelopeStepSeconds));
  };
  // These are steps 60 (the release at 0.6 s) and 120 (the chord onset at 1.2 s), capped at the
  // envelope's length for a short take.
  const std::size_t releaseStep = std::min(step(kNoteReleasedAt), envelope.size());
  const std::size_t chordStep = std::min(step(kChordStartSeconds), envelope.size());
  double loudest = kFloorDb;
  std::size_t loudestAt = 0;
  // The note's loudest level is sought only while the note is held.
  for (std::size_t i = 0; i < releaseStep; ++i) {
    if (envelope[i] > loudest) {
      loudest = envelope[i];
      loudestAt = i;
    }
  }
  for (std::size_t i = 0; i <= loudestAt; ++i) {
    // 90 % of the amplitude: 0.9 dB below.
    if (envelope[i] >= loudest - 0.9) {
      // The attack has the 10 ms resolution of the envelope: it is the start of the first step
      // that reaches the level.
      f.attackSeconds = static_cast<double>(i) * kEnvelopeStepSeconds;
      break;
    }
  }
  f.noteLoudestDb = *std::max_element(envelope.begin(), envelope.begin() + chordStep);
  f.chordLoudestDb = *std::max_element(envelope.begin() + chordStep, envelope.end());
  // Uses step 59, the 0.59 to 0.60 s step just before the release, measured against the loudest
  // level.
  if (releaseStep > 0) f.sustainDb = envelope[releaseStep - 1] - loudest;
  std::size_t ring = releaseStep;
  while (ring < chordStep && envelope[ring] > loudest - 40.0) ++ring;
  f.ringSeconds = static_cast<double>(ring - releaseStep) * kEnvelopeStepSeconds;

  // 2^14 = 16384 frames from 0.1 s span about 0.37 s, ending before the note's release; the bins
  // are about 2.69 Hz apart.
  const std::vector<double> spectrum = SpectrumDb(take, 0.1, 14);
  const double binHz = kSampleRate / (2.0 * static_cast<double>(spectrum.size() - 1));
  double weighted = 0.0;
  double total = 0.0;
  double strongest = kFloorDb;
  for (std::size_t k = 1; k < spectrum.size(); ++k) {
    const double p = std::pow(10.0, spectrum[k] / 10.0);
    const double hz = static_cast<double>(k) * binHz;
    weighted += p * hz;
    total += p;
    // The pitch is the strongest bin from 25 Hz to 1200 Hz, so its precision is the 2.69 Hz bin
    // spacing; middle C, at about 261.6 Hz, falls in this range.
    if (hz >= 25.0 && hz <= 1200.0 && spectrum[k] > strongest) {
      strongest = spectrum[k];
      f.pitchHz = hz;
    }
  }
  // The power-weighted mean frequency, leaving out the 0 Hz bin.
  f.centroidHz = total > 0.0 ? weighted / total : 0.0;

  double sum = 0.0;
  double diff = 0.0;
  for (int64_t i = 0; i < take.Frames(); ++i) {
    const double l = take.samples[static_cast<std::size_t>(2 * i)];
    const double r = take.samples[static_cast<std::size_t>(2 * i + 1)];
    sum += (l + r) * (l + r);
    diff += (l - r) * (l - r);
  }
  // Identical channels give 0 and a signal on the left channel only gives 1; a silent take gives
  // 0.
  f.stereoWidth = sum > 0.0 ? std::sqrt(diff / sum) : 0.0;
  return f;
}

SoundPrint PrintOf(const Take& take) {
  SoundPrint print;
  const auto add = [&print](const std::vector<double>& levels) {
    // Floored at -80 dB, so differences below that level do not count.
    for (double db : levels) print.levels.push_back(std::max(db, -80.0));
  };
  // For a 2.4 s take the print holds 240 envelope steps and two sets of 28 bands, 296 values in
  // all, using spectra of the default order 13.
  add(LevelEnvelopeDb(take));
  add(ThirdOctaveBandsDb(SpectrumDb(take, 0.1)));
  add(ThirdOctaveBandsDb(SpectrumDb(take, kChordStartSeconds + 0.1)));
  return print;
}

double SoundDistanceDb(const SoundPrint& a, const SoundPrint& b) {
  // Only the entries both prints have are compared; two empty prints are 0 dB apart.
  const std::size_t count = std::min(a.levels.size(), b.levels.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) sum += std::abs(a.levels[i] - b.levels[i]);
  return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace preset_render
