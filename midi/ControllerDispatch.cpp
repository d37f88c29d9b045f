/*
 * Binds MIDI controller numbers to their cases and runs them. kCases lists each bound number with
 * its action and member. ControllerTable builds a 128-entry lookup from it once, on first use.
 * DispatchController indexes that table after handing the message to an optional test probe.
 * MyMidiPort::ProcessControl is the entry point: it applies the receive-channel test for
 * control-change status, then dispatches.
 */
#include "midi/ControllerDispatch.h"

#include <string>

#include "midi/ControllerGroups.h"
#include "midi/MyMidiPort.h"
#include "platform/Exceptions.h"

namespace midi {
namespace {

// Every received controller and its case: the one place that binds the
// numbers. The rear panel's chart lists the same numbers.
constexpr ControllerCase kCases[] = {
    {1, &ModulationWheel},
    {5, &PortamentoTime},
    {7, &MasterVolume},
    {10, &Pan},
    {12, &LfoVibratoSwitch},
    {13, &LfoWahSwitch},
    {14, &LfoTremoloSwitch},
    {15, &LfoAutoPanSwitch},
    {18, &LfoWaveform},
    {19, &LfoVoiceSyncSwitch},
    {20, &LfoDelayTime},
    {21, &LfoDepth},
    {22, &LfoFrequency},
    {23, &PitchBendRange},
    {24, &RingSpeedSwitch},
    {25, &RingDepth},
    {26, &RingFrequency},
    {27, &AmpEnvAttackTime},
    {28, &AmpEnvDecayTime},
    {29, &AmpEnvSustainLevel},
    {30, &AmpEnvReleaseTime},
    {31, &ReleasePitchBendSwitch},
    {32, &GlobalTranspose},
    {33, &MatrixAmount, 1},
    {34, &MatrixAmount, 2},
    {35, &MatrixAmount, 3},
    {36, &MatrixAmount, 4},
    {37, &MatrixAmount, 5},
    {38, &MatrixAmount, 6},
    {39, &MatrixAmount, 7},
    {40, &MatrixAmount, 8},
    {41, &MatrixAmount, 9},
    {42, &MatrixAmount, 10},
    {43, &MatrixAmount, 11},
    {44, &MatrixAmount, 12},
    {45, &MatrixAmount, 13},
    {46, &MatrixAmount, 14},
    {47, &MatrixAmount, 15},
    {48, &MatrixAmount, 16},
    {49, &MatrixAmount, 17},
    {50, &MatrixAmount, 18},
    {58, &SubOscillatorLevel, 1},
    {59, &SubOscillatorLevel, 2},
    {60, &SubOscillatorLevel, 3},
    {61, &SubOscillatorOctave, 1},
    {62, &SubOscillatorOctave, 2},
    {63, &SubOscillatorOctave, 3},
    {68, &LegatoSwitch},
    {76, &MonoKeyPriority},
    {77, &FilterCutoff},
    {78, &FilterResonance},
    {79, &FilterSaturation},
    {85, &FilterEnvAttackTime},
    {86, &FilterEnvDecayTime},
    {87, &FilterEnvSustainLevel},
    {88, &FilterEnvReleaseTime},
    {89, &FilterEnvAmount},
    {90, &FilterInverseEnvelope},
    {102, &OscillatorWaveform, 1},
    {103, &OscillatorWaveform, 2},
    {104, &OscillatorWaveform, 3},
    {105, &OscillatorOctave, 1},
    {106, &OscillatorOctave, 2},
    {107, &OscillatorOctave, 3},
    {108, &OscillatorTranspose, 1},
    {109, &OscillatorTranspose, 2},
    {110, &OscillatorTranspose, 3},
    {111, &OscillatorFineTune, 1},
    {112, &OscillatorFineTune, 2},
    {113, &OscillatorFineTune, 3},
    {114, &OscillatorLevel, 1},
    {115, &OscillatorLevel, 2},
    {116, &OscillatorLevel, 3},
    {117, &MasterTune},
    {118, &AnalogWarmth},
    {119, &TuningSwapSwitch},
    {123, &AllNotesOff},
    {126, &MonophonicMode},
    {127, &PolyphonicMode},
};

// Numbers not listed keep the value-initialised case, whose action is null. A duplicate or
// out-of-range number throws instead of overwriting; a second entry for 33, for example, would
// meet the action already stored there.
std::array<ControllerCase, 128> BuildTable() {
  std::array<ControllerCase, 128> table{};
  for (const ControllerCase& c : kCases) {
    if (c.number < 0 || c.number >= 128 ||
        table[static_cast<std::size_t>(c.number)].action != nullptr) {
      throw platform::RuntimeException("controller " + std::to_string(c.number) +
                                       " has no single case");
    }
    table[static_cast<std::size_t>(c.number)] = c;
  }
  return table;
}

// A function-local static, so the probe exists at its first use; an empty function object counts
// as no probe.
std::function<void(int32_t, int32_t, int32_t)>& Probe() {
  static std::function<void(int32_t, int32_t, int32_t)> probe;
  return probe;
}

}  // namespace

std::span<const ControllerCase> ControllerCases() { return kCases; }

const std::array<ControllerCase, 128>& ControllerTable() {
  // Built on the first call. If BuildTable throws, the static stays uninitialised, so the next
  // call runs BuildTable again and throws again.
  static const std::array<ControllerCase, 128> table = BuildTable();
  return table;
}

void DispatchController(int32_t status, int32_t controller, int32_t value) {
  // The probe sees every message that passed the channel test, including numbers outside 0..127
  // and numbers with no case.
  if (Probe()) Probe()(status, controller, value);
  // Guards the table index against a negative number or one of 128 and up.
  if (controller < 0 || controller >= 128) return;
  const ControllerCase& c = ControllerTable()[static_cast<std::size_t>(controller)];
  // Unbound numbers such as 2 or 120 have a null action and do nothing; cases listed without a
  // member get 0.
  if (c.action != nullptr) c.action(c.member, value);
}

void SetControllerProbeForTesting(
    std::function<void(int32_t status, int32_t controller, int32_t value)> probe) {
  Probe() = std::move(probe);
}

}  // namespace midi

// The status byte only chooses the channel; no case reads it.
void MyMidiPort::ProcessControl(int32_t status, int32_t controller, int32_t value) {
  // 0xB0 is the control-change status. With receive channel 0 every channel passes; otherwise only
  // 0xB0 plus the channel minus one passes.
  if (!PassesChannel(0xB0, status)) return;
  midi::DispatchController(status, controller, value);
}
