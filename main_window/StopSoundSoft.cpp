/*
 * Two ways of silencing the four voices. The soft one zeroes each voice's envelope state in place
 * and then clears every record of held keys. The hard one stops and restarts each voice's output
 * and empties only the stealing order. Both touch the voices only when all four voice objects
 * exist, and both clear a voice's limiter entry after setting it idle.
 */
#include "main_window/StopSoundSoft.h"

#include <algorithm>

#include "allocation/LimiterReset.h"
#include "app/App.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace main_window {

namespace {

// True only when none of the four voice objects is null; one missing object makes both functions
// skip every voice.
bool AllVoicesExist() {
  return CoreAudioModule.Voice0 && CoreAudioModule.Voice1 && CoreAudioModule.Voice2 &&
         CoreAudioModule.Voice3;
}

}  // namespace

void StopSoundSoft() {
  App& a = app();
  if (AllVoicesExist()) {
    for (int32_t v = 0; v < kVoiceCount; ++v) {
      VoiceVars& vars = Voice(v);
      vars.amp = 0.0f;
      vars.amp2 = 0.0f;
      vars.Counter = 0;
      vars.FilterCounter = 0;
      vars.FilterStatus = StageIdle;
      vars.SetStage(StageIdle);
      // A silent voice must stop holding the others down in the limiter.
      allocation::ClearVoiceLimiter(v);
    }
  }
  a.MonophonicNote = -1;
  a.LowestKeyPressed = -1;
  a.HighestKeyPressed = -1;
  a.NoteOscillator.fill(-1);
  a.KeyPressed.fill(false);
  a.KeyPressedArray.clear();
  a.VOICE_FIFO.clear();
  for (auto& channel : a.MidiNoteKeys) channel.fill({});
}

void StopSound() {
  if (AllVoicesExist()) {
    for (int32_t v = 0; v < kVoiceCount; ++v) {
      VoiceObject& voice = *CoreAudioModule.Voice(v);
      voice.Stop();
      voice.Vars().SetStage(StageIdle);
      allocation::ClearVoiceLimiter(v);
      voice.Start();
    }
  }
  app().VOICE_FIFO.clear();
}

}  // namespace main_window
