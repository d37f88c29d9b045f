// Poly note-off and the stealing order: a voice in its release moves ahead
// of the sounding voices, so the next steal takes a fading voice first.
#include <algorithm>
#include <iterator>

#include "allocation/VoiceNote.h"
#include "app/App.h"
#include "voice/VoiceVariables.h"

void App::DeallocateOscPoly(int32_t key) {
  if (key < 0 || key >= kKeyCount) return;
  const int32_t voice = NoteOscillator[key];
  // A key whose voice was stolen maps to no voice and releases nothing.
  if (voice >= 0 && voice < kVoiceCount) allocation::StartRelease(Voice(voice));
  CleverVoiceStealer(voice);
  NoteOscillator[key] = -1;
}

void App::CleverVoiceStealer(int32_t voice) {
  const auto entry = std::ranges::find(VOICE_FIFO, voice);
  if (entry == VOICE_FIFO.end()) return;
  const auto from = std::distance(VOICE_FIFO.begin(), entry);
  // The first place ahead of the voice whose voice is not releasing: the
  // voice goes there, behind the voices released before it.
  std::ptrdiff_t to = -1;
  for (std::ptrdiff_t n = from - 1; n >= 0; --n) {
    if (Voice(VOICE_FIFO[n]).Stage() != StageRelease) to = n;
  }
  if (to < 0) return;
  VOICE_FIFO.insert(VOICE_FIFO.begin() + to, voice);
  VOICE_FIFO.erase(VOICE_FIFO.begin() + from + 1);
}
