// Mono mode: voices 0, 1 and 2 play one key together; key priority picks
// the key, legato and fall-back change only the pitch, portamento glides.
#include <array>

#include "allocation/EngineLed.h"
#include "allocation/VoiceNote.h"
#include "app/App.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

// Voices 0..2 play a mono note; voice 3 stays silent.
constexpr int32_t kMonoVoices = 3;

bool HeldLegato(const VoiceVars& vars) {
  const int32_t stage = vars.Stage();
  return stage == StageAttack || stage == StageDecay || stage == StageSustain;
}

void StartMonoVoice(App& app, VoiceObject& voice, int32_t key, int32_t velocity, bool fallBack) {
  VoiceVars& vars = voice.Vars();
  voice.MIDI_Note = key;
  vars.Velocity = static_cast<uint8_t>(velocity);
  allocation::WriteTargetPitch(app, voice, vars, key);
  // Any portamento but exactly 1 glides from wherever the voice is.
  if (app.Portamento == 1.0f) allocation::JumpToTargetPitch(vars);
  vars.PB_Release = app.PB_Release;
  if (fallBack || (app.Legato && HeldLegato(vars))) return;
  vars.LFO_Status = 0;
  vars.LFO_Counter = 0;
  if (vars.amp2 > 0.0f) {
    // Still audible: fade out first, then the voice engine restarts it.
    vars.Counter = 0;
    vars.ReleaseLevel = vars.amp2;
    vars.SetStage(StageSoftenSteal);
    return;
  }
  vars.cut2 = vars.cut;
  vars.FilterCounter = 0;
  vars.FilterStatus = StageAttack;
  vars.Counter = 0;
  vars.SetStage(StageAttack);
  vars.phase_OSC1 = vars.phase_OSC2 = vars.phase_OSC3 = 0.0;
  vars.RING_Phase = 0.0;
}

}  // namespace

void App::AllocateOscMono(int32_t /*status*/, int32_t key, int32_t velocity, bool fallBack) {
  if (key < 0 || key >= kKeyCount) return;
  const bool takesOver = MonophonicNote == -1 || fallBack ||
                         (MonoKeyMode == 1 && key == LowestKeyPressed) ||
                         (MonoKeyMode == 2 && key == HighestKeyPressed) || MonoKeyMode == 3;
  if (takesOver) {
    // Refused before anything changes when a mono voice is missing.
    std::array<VoiceObject*, kMonoVoices> voices{};
    for (int32_t v = 0; v < kMonoVoices; ++v) voices[v] = &allocation::ExistingVoice(v);
    MonophonicNote = key;
    for (VoiceObject* voice : voices) StartMonoVoice(*this, *voice, key, velocity, fallBack);
  }
  allocation::SwitchEngineLedOn();
}

void App::DeallocateOscMono(int32_t key) {
  // No key, not even -1 while no mono note sounds, releases the voices.
  if (key < 0 || key >= kKeyCount) return;
  if (key != MonophonicNote) return;
  const int32_t next = GetMonoKey();
  MonophonicSecondKey = next;
  if (next == -1) {
    MonophonicNote = -1;
    for (int32_t v = 0; v < kMonoVoices; ++v) allocation::StartRelease(Voice(v));
    return;
  }
  // The fall-back keeps the velocity of the note that last took over.
  AllocateOscMono(0, MonophonicSecondKey, Voice(0).Velocity, true);
}

int32_t App::GetMonoKey() {
  switch (MonoKeyMode) {
    case 1:
      return LowestKeyPressed;
    case 2:
      return HighestKeyPressed;
    case 3:
      return KeyPressedArray.empty() ? -1 : KeyPressedArray.back();
    default:
      return -1;
  }
}
