// The controller cases, by group; each group is defined in the file named
// above it. Every case takes (member, value) as ControllerAction does: the
// cases of a set take the oscillator or the amount number as member, the
// others ignore it. The numbers they answer to are bound in one place, the
// table of ControllerDispatch.cpp.
#pragma once

#include <cstdint>

namespace midi {

// MasterControllers.cpp: the master section and the performance settings.
void ModulationWheel(int32_t, int32_t value);
void MasterVolume(int32_t, int32_t value);
void Pan(int32_t, int32_t value);
void PitchBendRange(int32_t, int32_t value);
void ReleasePitchBendSwitch(int32_t, int32_t value);
void GlobalTranspose(int32_t, int32_t value);
void MasterTune(int32_t, int32_t value);
void AnalogWarmth(int32_t, int32_t value);
void TuningSwapSwitch(int32_t, int32_t value);
void AllNotesOff(int32_t, int32_t value);

// LfoRingControllers.cpp: the LFO and the ring modulator.
void LfoVibratoSwitch(int32_t, int32_t value);
void LfoWahSwitch(int32_t, int32_t value);
void LfoTremoloSwitch(int32_t, int32_t value);
void LfoAutoPanSwitch(int32_t, int32_t value);
void LfoWaveform(int32_t, int32_t value);
void LfoVoiceSyncSwitch(int32_t, int32_t value);
void LfoDelayTime(int32_t, int32_t value);
void LfoDepth(int32_t, int32_t value);
void LfoFrequency(int32_t, int32_t value);
void RingSpeedSwitch(int32_t, int32_t value);
void RingDepth(int32_t, int32_t value);
void RingFrequency(int32_t, int32_t value);

// MatrixControllers.cpp: the 18 modulation amounts (member: amount 1..18).
void MatrixAmount(int32_t amount, int32_t value);

// OscillatorControllers.cpp: level, tuning, waveform and sub-oscillator of
// one oscillator (member: oscillator 1..3).
void SubOscillatorLevel(int32_t oscillator, int32_t value);
void SubOscillatorOctave(int32_t oscillator, int32_t value);
void OscillatorWaveform(int32_t oscillator, int32_t value);
void OscillatorFineTune(int32_t oscillator, int32_t value);
void OscillatorLevel(int32_t oscillator, int32_t value);

// EnvelopeFilterControllers.cpp: the amplitude envelope, the filter and the
// filter envelope.
void AmpEnvAttackTime(int32_t, int32_t value);
void AmpEnvDecayTime(int32_t, int32_t value);
void AmpEnvSustainLevel(int32_t, int32_t value);
void AmpEnvReleaseTime(int32_t, int32_t value);
void FilterCutoff(int32_t, int32_t value);
void FilterResonance(int32_t, int32_t value);
void FilterSaturation(int32_t, int32_t value);
void FilterEnvAttackTime(int32_t, int32_t value);
void FilterEnvDecayTime(int32_t, int32_t value);
void FilterEnvSustainLevel(int32_t, int32_t value);
void FilterEnvReleaseTime(int32_t, int32_t value);
void FilterEnvAmount(int32_t, int32_t value);
void FilterInverseEnvelope(int32_t, int32_t value);

// RangeTransposeControllers.cpp: footage and transpose of one oscillator
// (member: oscillator 1..3).
void OscillatorOctave(int32_t oscillator, int32_t value);
void OscillatorTranspose(int32_t oscillator, int32_t value);

// MonoControllers.cpp: the monophonic section.
void PortamentoTime(int32_t, int32_t value);
void LegatoSwitch(int32_t, int32_t value);
void MonoKeyPriority(int32_t, int32_t value);
void MonophonicMode(int32_t, int32_t value);
void PolyphonicMode(int32_t, int32_t value);

}  // namespace midi
