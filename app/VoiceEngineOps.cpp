// The application object's operations on the voices' signal state.
#include <cmath>
#include <cstdint>

#include "app/App.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/Random.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceVariables.h"

namespace {

// Zeroes the voice's four stage outputs and its previous input and stage values, so the filter's
// next sample starts from rest.
void clearLadder(VoiceVars& v) {
  v.y1 = v.y2 = v.y3 = v.y4 = 0.0f;
  v.oldx = v.oldy1 = v.oldy2 = v.oldy3 = 0.0f;
}

}  // namespace

// Only voices for which CoreAudioModule.Voice(n) holds are cleared.
void App::InitMoogFilter() {
  for (int n = 0; n < kVoiceCount; ++n) {
    if (CoreAudioModule.Voice(n)) clearLadder(Voice(n));
  }
}

void App::LoPass_ResetFilter(int32_t n) {
  if (n < 0 || n >= kVoiceCount) return;
  if (CoreAudioModule.Voice(n)) clearLadder(Voice(n));
}

float App::GetSample(float phase, int32_t base) {
  if (!mWaveMemory) throw platform::NilObjectException("no wave memory");
  // Turns phase into a fraction of a cycle starting at -pi: phase 0 gives x 0.5, phase -pi gives x
  // 0.
  const float x = static_cast<float>((static_cast<double>(phase) + 3.141592653589793) / Double_PI);
  // Folds x into an offset from 0 to 510: phase 0 gives 0, pi/2 gives 127, -pi/2 gives 383; the
  // read multiplies by 4 bytes per float.
  const double offset =
      std::floor((2.0 * (x - std::floor(static_cast<double>(x) + 0.5)) + 1.0) * 255.5);
  // The block's checked read refuses a position outside the wave memory.
  return mWaveMemory->Single((static_cast<int64_t>(offset) + base) * 4);
}

float App::GetSampleRing(float phase, float ringPhase, int32_t base) {
  float s = GetSample(phase, base);
  // With depth d the result is (1-d)*s + d*s*sin(ringPhase); d 1 leaves only the ring product.
  if (RING_Mode > 0 && RING_Depth > 0.0f) {
    const float scaled = s * RING_Depth;
    s = static_cast<float>((1.0 - RING_Depth) * s + scaled * std::sin(ringPhase));
  }
  return s;
}

float App::GetWhiteNoise() {
  if (!WhiteNoise) throw platform::NilObjectException("no noise generator");
  return static_cast<float>(WhiteNoise->Gaussian() / 2.0);
}

float App::GetWhiteNoiseRing(float ringPhase) {
  float s = GetWhiteNoise();
  if (RING_Mode > 0 && RING_Depth > 0.0f) {
    const float scaled = s * RING_Depth;
    s = static_cast<float>((1.0 - RING_Depth) * s + scaled * std::sin(ringPhase));
  }
  return s;
}

void App::AntiClipping(float a, float b) {
  float sum = V00.amp + V01.amp;
  sum = sum + V02.amp;
  sum = sum + V03.amp;
  // Q_Factor 4 with a equal to b gives g 2, doubling the sum; a 0.8 sum then scales every voice by
  // 0.625.
  const float g = static_cast<float>((Q_Factor / 2.0) / (std::fabs(a - b) * 70.0 + 1.0));
  if (g > 1.0f) sum = sum * g;
  const float c = 1.0f / sum;
  if (c < 1.0f) {
    for (int n = 0; n < kVoiceCount; ++n) Voice(n).amp *= c;
  }
}

void App::AntiClipping_Mk2(int32_t n) {
  if (n < 0 || n >= kVoiceCount) return;
  float others = 0.0f;
  for (int m = 0; m < kVoiceCount; ++m) {
    if (m != n) others = others + Voice(m).amp;
  }
  // Others at 0.7 cap this voice at 0.3; no headroom leaves it unchanged.
  const float h = 1.0f - others;
  VoiceVars& v = Voice(n);
  if (v.amp > h && h > 0.0f) v.amp = h;
}
