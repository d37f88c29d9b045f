#include "voice/Lfo.h"

#include <cmath>

#include "platform/Exceptions.h"
#include "platform/Random.h"
#include "platform/RealToInt.h"
#include "voice/VoiceVariables.h"

namespace {

constexpr float kMaxSpeed = 20.0f;
constexpr double kTwoPi = 6.2831853;

enum LfoShape : int32_t {
  kSine = 0,
  kTriangle = 1,
  kSquare = 2,
  kRisingSaw = 3,
  kFallingSaw = 4,
  kRandomHold = 5,
};

// The value of a shape at t ms into a cycle of quarter period p ms, or false
// when t lies past the cycle's end.
bool ShapeValue(const VoiceVars& voice, double t, double p, double& value) {
  switch (voice.LFO_Waveform) {
    case kSine:
      if (t < 4.0 * p) {
        value = std::sin(t * (1.0 / (4.0 * p)) * kTwoPi);
        return true;
      }
      return false;
    case kTriangle:
      if (t < p) {
        value = t / p;
      } else if (t < 3.0 * p) {
        value = 2.0 - t / p;
      } else if (t < 4.0 * p) {
        value = t / p - 4.0;
      } else {
        return false;
      }
      return true;
    case kSquare:
      if (t < 2.0 * p) {
        value = 1.0;
      } else if (t < 4.0 * p) {
        value = -1.0;
      } else {
        return false;
      }
      return true;
    case kRisingSaw:
      if (t < 2.0 * p) {
        value = t / (2.0 * p);
      } else if (t < 4.0 * p) {
        value = t / (2.0 * p) - 2.0;
      } else {
        return false;
      }
      return true;
    case kFallingSaw:
      if (t < 2.0 * p) {
        value = -t / (2.0 * p);
      } else if (t < 4.0 * p) {
        value = 2.0 - t / (2.0 * p);
      } else {
        return false;
      }
      return true;
    case kRandomHold:
      if (t < 4.0 * p) {
        value = voice.LFO_Rnd_Level;
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool IsKnownShape(int32_t waveform) { return waveform >= kSine && waveform <= kRandomHold; }

}  // namespace

double LFO_Calc(VoiceVars& voice, ModulateFunction* modulate) {
  if (modulate == nullptr) throw platform::NilObjectException("LFO_Calc: no Modulate");
  double level = 0.0;
  if (!LFO_TryCalc(voice, modulate, level)) {
    throw platform::NilObjectException("LFO_Calc: the voice has no random generator");
  }
  return level;
}

bool LFO_TryCalc(VoiceVars& voice, ModulateFunction* modulate, double& value) noexcept {
  if (modulate == nullptr) return false;

  // Each cell's result is held as a Single before the next one.
  float speed = static_cast<float>(modulate(voice.LFO_Speed, voice.Velocity, voice.ModSW10));
  speed = static_cast<float>(modulate(speed, voice.ModWheel, voice.ModSW11));
  speed = static_cast<float>(modulate(speed, voice.Aftertouch, voice.ModSW12));
  if (speed > kMaxSpeed) speed = kMaxSpeed;

  double level = 0.0;
  if (speed > 0.0f) {
    const double t =
        static_cast<double>(voice.LFO_Counter) / static_cast<double>(voice.SampleRate1000);
    const float newPeriod = static_cast<float>((1.0 / static_cast<double>(speed)) * 250.0);

    if (voice.LFO_Status == 0) {
      // The delay: the first buffer that starts at or past it restarts the
      // counter for the first cycle and still outputs 0.
      if (t >= static_cast<double>(voice.LFO_Delay)) {
        voice.LFO_Period = newPeriod;
        voice.LFO_Counter = 0;
        voice.LFO_Status = 1;
      }
    } else if (voice.LFO_Status == 1 && IsKnownShape(voice.LFO_Waveform)) {
      const double period = voice.LFO_Period;
      if (ShapeValue(voice, t, period, level)) {
        // Keep the place in the cycle at the new speed.
        voice.LFO_Period = newPeriod;
        voice.LFO_Counter = platform::RoundToUInt64(t / period * static_cast<double>(newPeriod) *
                                                    static_cast<double>(voice.SampleRate1000));
      } else {
        // The cycle has ended: wrap. Only the random shape has a value here,
        // its new level.
        voice.LFO_Period = newPeriod;
        voice.LFO_Counter = 0;
        if (voice.LFO_Waveform == kRandomHold) {
          if (!voice.WhiteNoise) return false;
          voice.LFO_Rnd_Level = voice.WhiteNoise->Number() * 2.0 - 1.0;
          level = voice.LFO_Rnd_Level;
        }
      }
    }
  }

  if (voice.NumSamples > 0) voice.LFO_Counter += static_cast<uint64_t>(voice.NumSamples);
  value = level;
  return true;
}
