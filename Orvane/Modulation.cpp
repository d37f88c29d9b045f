#include "Modulation.h"

#include <cmath>

double Modulate(double param, int32_t control, int32_t amount) {
  // A positive amount lowers the parameter at rest and restores it as the
  // controller rises; a negative one lowers it as the controller rises. The
  // divisors 63 and 64 match the two ends of the amount range.
  double c = 0.0;
  if (amount > 0)
    c = (static_cast<double>(control) / -127.0 + 1.0) * (static_cast<double>(amount) / 63.0);
  else if (amount < 0)
    c = (static_cast<double>(control) / -127.0) * (static_cast<double>(amount) / 64.0);
  return (1.0 - c) * param;
}

void ModulateRingDepthFreq(double* actualRdepth, double* actualRfreq, double Rdepth, double Rfreq,
                           int32_t vel, int32_t wheel, int32_t after, int32_t SW13, int32_t SW14,
                           int32_t SW15, int32_t SW16, int32_t SW17, int32_t SW18) {
  *actualRdepth = Modulate(Rdepth, vel, SW13);
  *actualRdepth = Modulate(*actualRdepth, wheel, SW14);
  *actualRdepth = Modulate(*actualRdepth, after, SW15);
  *actualRfreq = Modulate(Rfreq, vel, SW16);
  *actualRfreq = Modulate(*actualRfreq, wheel, SW17);
  *actualRfreq = Modulate(*actualRfreq, after, SW18);
}

namespace {

// The most octaves a bend may span: 2^1023 is the largest power of two a
// double holds.
constexpr double kMaxBendOctaves = 1023.0;

}  // namespace

double CleverBend(int32_t BendValue, double BendCentMin, double BendCentMax) {
  // 9,830,400 = 8192 * 1200: the distance from the centre as a fraction of
  // 8192, times the limit in cents, over 1200 cents per octave. Each half of
  // the range uses only its own limit. The distance is taken in 64 bits, so
  // no bend value can overflow it.
  const int64_t value = BendValue;
  double e = 0.0;
  if (value > 8192)
    e = static_cast<double>(value - 8192) * BendCentMax / 9830400.0;
  else if (value < 8192)
    e = static_cast<double>(8192 - value) * BendCentMin / 9830400.0;
  // The ratio multiplies a phase increment, which must stay finite. A limit
  // beyond what a double can express as a ratio (a stale variable, a hostile
  // caller) is held to the largest one; a NaN limit does not bend at all.
  if (!(std::fabs(e) <= kMaxBendOctaves)) [[unlikely]]
    e = e > 0.0 ? kMaxBendOctaves : e < 0.0 ? -kMaxBendOctaves : 0.0;
  return std::pow(2.0, e);
}

void PitchBendModulation(void* OscState, int32_t PB_Release, double* Result1, double* Result2,
                         double* Result3, int32_t BendValue, double Min1, double Min2, double Min3,
                         double Max1, double Max2, double Max3) {
  // A releasing voice may keep the pitch it had at the note-off.
  if (orvane::loadStage(OscState) == StageRelease && PB_Release == 1) return;
  *Result1 = CleverBend(BendValue, Min1, Max1);
  *Result2 = CleverBend(BendValue, Min2, Max2);
  *Result3 = CleverBend(BendValue, Min3, Max3);
}

double ConvergeDouble(double target, double source) { return 0.001 * target + 0.999 * source; }

void OSC_Update(double* phase, double freq, double* freq2, double* freq3, float bendFreq,
                float glide1, float glide2, Boolean MonoMode) {
  *phase = *phase + *freq3;
  if (MonoMode) *freq2 = static_cast<double>(glide1) * freq + static_cast<double>(glide2) * *freq2;
  *freq3 = static_cast<double>(bendFreq) * 0.001 + 0.999 * *freq3;
}

void OSC_Update_All(double* phase1, double* phase2, double* phase3, double freq_OSC1,
                    double freq_OSC2, double freq_OSC3, double* freq2_OSC1, double* freq2_OSC2,
                    double* freq2_OSC3, double* freq3_OSC1, double* freq3_OSC2, double* freq3_OSC3,
                    float bendFreq1, float bendFreq2, float bendFreq3, float glide1, float glide2,
                    Boolean MonoMode) {
  *phase1 = *phase1 + *freq3_OSC1;
  *phase2 = *phase2 + *freq3_OSC2;
  *phase3 = *phase3 + *freq3_OSC3;
  if (MonoMode) {
    *freq2_OSC1 =
        static_cast<double>(glide1) * freq_OSC1 + static_cast<double>(glide2) * *freq2_OSC1;
    *freq2_OSC2 =
        static_cast<double>(glide1) * freq_OSC2 + static_cast<double>(glide2) * *freq2_OSC2;
    *freq2_OSC3 =
        static_cast<double>(glide1) * freq_OSC3 + static_cast<double>(glide2) * *freq2_OSC3;
  }
  *freq3_OSC1 = static_cast<double>(bendFreq1) * 0.001 + 0.999 * *freq3_OSC1;
  *freq3_OSC2 = static_cast<double>(bendFreq2) * 0.001 + 0.999 * *freq3_OSC2;
  *freq3_OSC3 = static_cast<double>(bendFreq3) * 0.001 + 0.999 * *freq3_OSC3;
}
