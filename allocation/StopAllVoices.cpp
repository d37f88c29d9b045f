// The last step of the close sequence: every running voice output stops.
#include "app/App.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

void App::StopAllVoices() {
  for (int32_t v = 0; v < kVoiceCount; ++v) {
    const auto& voice = CoreAudioModule.Voice(v);
    if (voice && voice->soundPlaying) voice->Stop();
  }
}

void App::StopAllVoicesAndExit() { StopAllVoices(); }
