/*
 * Maps voice numbers 0..3 onto the four voice holders, and clears all of them on release.
 */
#include "voice/CoreAudioModule.h"

#include <string>

#include "platform/Exceptions.h"

std::shared_ptr<VoiceObject>& CoreAudioModuleState::Voice(int n) {
  switch (n) {
    case 0:
      return Voice0;
    case 1:
      return Voice1;
    case 2:
      return Voice2;
    case 3:
      return Voice3;
    default:
      throw platform::OutOfBoundsException("no voice " + std::to_string(n));
  }
}

void CoreAudioModuleState::Release() {
  // Resetting drops this holder's reference; the object ends only if no other shared_ptr still
  // holds it.
  Voice3.reset();
  Voice2.reset();
  Voice1.reset();
  Voice0.reset();
}
