// How the panel writes the four voices. Some values go into every voice set
// whether or not its voice object exists; others only into the voices that
// exist, each tested by itself. Both visit the voices in order 0 to 3.
#pragma once

#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace main_window {

// f(VoiceVars&) for V00..V03.
template <class F>
void ForEachVoice(F&& f) {
  for (int v = 0; v < kVoiceCount; ++v) f(Voice(v));
}

// f(VoiceVars&) for the sets whose voice object exists.
template <class F>
void ForEachExistingVoice(F&& f) {
  for (int v = 0; v < kVoiceCount; ++v) {
    if (CoreAudioModule.Voice(v)) f(Voice(v));
  }
}

// f(VoiceObject&) for the voice objects that exist; the object's Vars() is
// its set.
template <class F>
void ForEachVoiceObject(F&& f) {
  for (int v = 0; v < kVoiceCount; ++v) {
    if (const auto& object = CoreAudioModule.Voice(v)) f(*object);
  }
}

}  // namespace main_window
