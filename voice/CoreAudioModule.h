// The holder of the four voice objects. A voice object carries what belongs
// to one playing voice (its audio output and its pitch settings); its
// synthesis variables live in the sets V00..V03, which exist without it.
// "Voice n exists" means its holder here is set. Each holder is nil until
// the main window's set-up creates the voice and is kept until exit.
#pragma once

#include <memory>

class VoiceObject;

struct CoreAudioModuleState {
  std::shared_ptr<VoiceObject> Voice0;
  std::shared_ptr<VoiceObject> Voice1;
  std::shared_ptr<VoiceObject> Voice2;
  std::shared_ptr<VoiceObject> Voice3;

  // Voice n's holder for n in 0..3; throws platform::OutOfBoundsException
  // otherwise.
  std::shared_ptr<VoiceObject>& Voice(int n);

  // Drops the four voice objects, voice 3 first. The close sequence calls it
  // once the voices are stopped, so no voice object outlives the program's
  // other state into the end of the process.
  void Release();
};

inline CoreAudioModuleState CoreAudioModule;
