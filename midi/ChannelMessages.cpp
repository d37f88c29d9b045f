// Note on, note off, program change, channel pressure and pitch bend: each
// makes the receive-channel test itself; notes are shifted by the global
// transpose, and a note-off releases the keys its note-ons played.
#include <bitset>
#include <cstddef>

#include "app/App.h"
#include "midi/MyMidiPort.h"
#include "midi/ProgramSelection.h"
#include "voice/VoiceVariables.h"

namespace {

constexpr int32_t kNoteOff = 0x80;
constexpr int32_t kNoteOn = 0x90;
constexpr int32_t kProgramChange = 0xC0;
constexpr int32_t kChannelPressure = 0xD0;
constexpr int32_t kPitchBend = 0xE0;

bool IsKey(int32_t key) { return key >= 0 && key < kKeyCount; }

}  // namespace

bool MyMidiPort::PassesChannel(int32_t base, int32_t status) const {
  if (CurrentChannel == 0) return true;
  return CurrentChannel >= 1 && CurrentChannel <= 16 && status == base + CurrentChannel - 1;
}

void MyMidiPort::ProcessNoteON(int32_t status, int32_t key, int32_t velocity) {
  if (velocity == 0) {
    ReleaseNote(kNoteOn, status, key, true);
    return;
  }
  App& a = app();
  const int32_t played = key + a.GlobalTranspose;
  if (!PassesChannel(kNoteOn, status) || !IsKey(played)) return;
  if (IsKey(key)) a.MidiNoteKeys[status & 0x0F][key].set(static_cast<std::size_t>(played));
  a.Allocate_Osc(status, played, velocity);
}

void MyMidiPort::ProcessNoteOFF(int32_t status, int32_t key) {
  ReleaseNote(kNoteOff, status, key, false);
}

void MyMidiPort::ReleaseNote(int32_t base, int32_t status, int32_t key, bool viaNoteOn) {
  if (!PassesChannel(base, status)) return;
  App& a = app();
  const auto release = [&](int32_t played) {
    if (viaNoteOn) {
      a.Allocate_Osc(status, played, 0);
    } else {
      a.DeallocateOsc(played);
    }
  };
  std::bitset<kKeyCount> played;
  if (IsKey(key)) {
    played = a.MidiNoteKeys[status & 0x0F][key];
    a.MidiNoteKeys[status & 0x0F][key].reset();
  }
  // A note held since before the last silencing is no longer remembered and
  // goes by the transpose in force.
  if (played.none()) {
    if (IsKey(key + a.GlobalTranspose)) release(key + a.GlobalTranspose);
    return;
  }
  // The key the mono voices sound goes last: released earlier, it would
  // hand them to another key of this same note-off, which would then fade
  // out at that key's pitch.
  const int32_t sounding = a.MonoMode ? a.MonophonicNote : -1;
  for (int32_t k = 0; k < kKeyCount; ++k) {
    if (k != sounding && played.test(static_cast<std::size_t>(k))) release(k);
  }
  if (IsKey(sounding) && played.test(static_cast<std::size_t>(sounding))) release(sounding);
}

void MyMidiPort::ProcessProgramChange(int32_t status, int32_t program) {
  if (!PassesChannel(kProgramChange, status)) return;
  const int32_t current = app().CurrentProgram;
  // The program already selected is not loaded again: its edits stay.
  if (program == current) return;
  midi::SelectProgramStep(program - current);
}

void MyMidiPort::ProcessAftertouch(int32_t status, int32_t value) {
  App& a = app();
  a.Aftertouch = static_cast<uint8_t>(value);
  if (!PassesChannel(kChannelPressure, status)) return;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).Aftertouch = a.Aftertouch;
}

void MyMidiPort::ProcessPitchBend(int32_t status, int32_t lsb, int32_t msb) {
  App& a = app();
  a.PitchBendValue = static_cast<int16_t>(lsb + 128 * msb);
  if (!PassesChannel(kPitchBend, status)) return;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).PitchBendValue = a.PitchBendValue;
}
