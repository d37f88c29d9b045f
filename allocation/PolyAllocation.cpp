// Poly note-on: the first idle voice takes the note; with all four busy the
// head of the stealing order gives up its sound through a short fade.
#include <algorithm>

#include "allocation/EngineLed.h"
#include "allocation/VoiceNote.h"
#include "app/App.h"
#include "platform/Exceptions.h"
#include "platform/Random.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

struct NoteOn {
  int32_t key;
  int32_t velocity;
  int32_t lfoStatus;
  uint64_t lfoCounter;
};

void StartOnIdleVoice(App& app, VoiceObject& voice, const NoteOn& note) {
  VoiceVars& vars = voice.Vars();
  voice.MIDI_Note = note.key;
  vars.Velocity = static_cast<uint8_t>(note.velocity);
  allocation::WriteTargetPitch(app, voice, vars, note.key);
  // A new poly note starts at its pitch, without glide from the last one.
  allocation::JumpToTargetPitch(vars);
  vars.LFO_Status = note.lfoStatus;
  vars.LFO_Counter = note.lfoCounter;
  vars.cut2 = vars.cut;
  vars.FilterCounter = 0;
  vars.FilterStatus = StageAttack;
  vars.PB_Release = app.PB_Release;
  vars.Counter = 0;
  vars.SetStage(StageAttack);
  vars.phase_OSC1 = vars.phase_OSC2 = vars.phase_OSC3 = 0.0;
  vars.RING_Phase = 0.0;
}

// The stolen voice already plays the new note while it fades from the gain
// it has now; the voice engine restarts it at the attack when the fade ends.
void StartOnStolenVoice(App& app, VoiceObject& voice, const NoteOn& note) {
  VoiceVars& vars = voice.Vars();
  vars.PB_Release = app.PB_Release;
  vars.Counter = 0;
  voice.MIDI_Note = note.key;
  vars.Velocity = static_cast<uint8_t>(note.velocity);
  allocation::WriteTargetPitch(app, voice, vars, note.key);
  allocation::JumpToTargetPitch(vars);
  vars.LFO_Status = note.lfoStatus;
  vars.LFO_Counter = note.lfoCounter;
  vars.ReleaseLevel = vars.amp2;
  vars.SetStage(StageSoftenSteal);
}

}  // namespace

void App::AllocateOscPoly(int32_t /*status*/, int32_t key, int32_t velocity) {
  if (key < 0 || key >= kKeyCount) return;
  RefreshFifo();
  int32_t voice = -1;
  for (int32_t v = 0; v < kVoiceCount; ++v) {
    if (Voice(v).Stage() == StageIdle) {
      voice = v;
      break;
    }
  }
  NoteOn note{key, velocity, 0, 0};
  if (voice >= 0) {
    // Refused before the stealing order changes when the voice is missing.
    VoiceObject& object = allocation::ExistingVoice(voice);
    VOICE_FIFO.push_back(voice);
    LFO_Sync_Determine(voice, note.lfoStatus, note.lfoCounter);
    StartOnIdleVoice(*this, object, note);
  } else {
    if (VOICE_FIFO.empty()) {
      throw platform::OutOfBoundsException("no voice in the stealing order");
    }
    voice = VOICE_FIFO.front();
    VOICE_FIFO.erase(VOICE_FIFO.begin());
    VOICE_FIFO.push_back(voice);
    LFO_Sync_Determine(voice, note.lfoStatus, note.lfoCounter);
    if (const auto& object = CoreAudioModule.Voice(voice)) StartOnStolenVoice(*this, *object, note);
  }
  allocation::SwitchEngineLedOn();
  // The voice's previous key no longer owns it.
  if (const auto previous = std::ranges::find(NoteOscillator, voice);
      previous != NoteOscillator.end()) {
    *previous = -1;
  }
  NoteOscillator[key] = voice;
}

void App::RefreshFifo() {
  for (int32_t v = 0; v < kVoiceCount; ++v) {
    if (Voice(v).Stage() == StageIdle) std::erase(VOICE_FIFO, v);
  }
}

void App::LFO_Sync_Determine(int32_t voice, int32_t& lfoStatus, uint64_t& lfoCounter) {
  lfoStatus = 0;
  lfoCounter = 0;
  if (!LFO_Sync || VOICE_FIFO.empty()) return;
  const int32_t head = VOICE_FIFO.front();
  // Alone in the order, the voice starts its LFO from the beginning.
  if (voice == head) return;
  const VoiceVars& leader = Voice(head);
  lfoStatus = leader.LFO_Status;
  lfoCounter = leader.LFO_Counter;
}

double App::AnaFactor() {
  if (!WhiteNoise) throw platform::NilObjectException("no random source for the analog drift");
  return 1.0 + WhiteNoise->Gaussian() * AnaLevel;
}
