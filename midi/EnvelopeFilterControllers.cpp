// The amplitude envelope, the filter and the filter envelope: each moves
// its slider, and the inversion switch compares with its own state.
#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"
#include "skin/NiceButton.h"

namespace midi {

void AmpEnvAttackTime(int32_t, int32_t value) { SetSlider("A1_Slider", -value); }
void AmpEnvDecayTime(int32_t, int32_t value) { SetSlider("D1_Slider", -value); }
void AmpEnvSustainLevel(int32_t, int32_t value) { SetSlider("S1_Slider", -value); }
void AmpEnvReleaseTime(int32_t, int32_t value) { SetSlider("R1_Slider", -value); }

void FilterCutoff(int32_t, int32_t value) { SetSlider("CutoffSlider", WideSliderPosition(value)); }
void FilterResonance(int32_t, int32_t value) { SetSlider("ResoSlider", WideSliderPosition(value)); }
void FilterSaturation(int32_t, int32_t value) { SetSlider("Sat_Slider", -value); }

void FilterEnvAttackTime(int32_t, int32_t value) { SetSlider("FA1_Slider", -value); }
void FilterEnvDecayTime(int32_t, int32_t value) { SetSlider("FD1_Slider", -value); }
void FilterEnvSustainLevel(int32_t, int32_t value) { SetSlider("FS1_Slider", -value); }
void FilterEnvReleaseTime(int32_t, int32_t value) { SetSlider("FR1_Slider", -value); }
void FilterEnvAmount(int32_t, int32_t value) { SetSlider("FAMT1_Slider", -value); }

// Unlike the other switches, on for any value but 0.
void FilterInverseEnvelope(int32_t, int32_t value) {
  PressSwitch("ADSR_Dir_Button", value > 0, [] { return ButtonNamed("ADSR_Dir_Button").value; });
}

}  // namespace midi
