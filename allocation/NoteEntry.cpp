// The two ways a note enters voice allocation, and the held-key bookkeeping
// both keep before they hand the note to the poly or the mono path.
#include <algorithm>

#include "app/App.h"
#include "voice/VoiceVariables.h"

namespace {

bool IsKey(int32_t key) { return key >= 0 && key < kKeyCount; }

}  // namespace

void App::Allocate_Osc(int32_t status, int32_t key, int32_t velocity) {
  // The key tables have room for keys 0..127 only.
  if (!IsKey(key)) return;
  if (velocity == 0) {
    DeallocateOsc(key);
    return;
  }
  KeyPressed[key] = true;
  // One entry per held key: a repeated note-on makes the key the most recent
  // one instead of adding a second entry, which a single note-off would
  // leave behind as a key that is no longer held.
  std::erase(KeyPressedArray, key);
  KeyPressedArray.push_back(key);
  CalculateLowestHighestKey(key, false);
  if (MonoMode) {
    AllocateOscMono(status, key, velocity, false);
    return;
  }
  // The voice still playing this key is released before the key takes a new
  // one; left alone it would sound on with no key left to release it.
  const int32_t playing = NoteOscillator[key];
  if (playing >= 0 && playing < kVoiceCount) DeallocateOscPoly(key);
  AllocateOscPoly(status, key, velocity);
}

void App::DeallocateOsc(int32_t key) {
  if (!IsKey(key)) return;
  KeyPressed[key] = false;
  if (const auto entry = std::ranges::find(KeyPressedArray, key); entry != KeyPressedArray.end()) {
    KeyPressedArray.erase(entry);
  }
  CalculateLowestHighestKey(key, true);
  if (MonoMode) {
    DeallocateOscMono(key);
  } else {
    DeallocateOscPoly(key);
  }
}

void App::CalculateLowestHighestKey(int32_t key, bool released) {
  if (!IsKey(key)) return;
  if (!released) {
    if (LowestKeyPressed == -1 || key < LowestKeyPressed) LowestKeyPressed = key;
    if (HighestKeyPressed == -1 || key > HighestKeyPressed) HighestKeyPressed = key;
    return;
  }
  if (key == HighestKeyPressed) {
    HighestKeyPressed = -1;
    for (int32_t k = key - 1; k >= 0; --k) {
      if (KeyPressed[k]) {
        HighestKeyPressed = k;
        break;
      }
    }
  }
  if (key == LowestKeyPressed) {
    LowestKeyPressed = -1;
    for (int32_t k = key + 1; k < kKeyCount; ++k) {
      if (KeyPressed[k]) {
        LowestKeyPressed = k;
        break;
      }
    }
  }
}
