// One playing voice: its output on the default audio device and its pitch
// settings. Its synthesis variables are the set Voice(VoiceNumber()).
#pragma once

#include <cstdint>

#include "voice/VoicePitchSettings.h"

class VoiceVars;

class VoiceObject : public VoicePitchSettings {
 public:
  // Prepares the voice's shared objects (stage word, noise, square table)
  // and asks the default output device for its figures.
  explicit VoiceObject(int32_t voiceNumber);
  virtual ~VoiceObject();
  VoiceObject(const VoiceObject&) = delete;
  VoiceObject& operator=(const VoiceObject&) = delete;

  int32_t VoiceNumber() const { return voiceNumber_; }
  VoiceVars& Vars() const;

  // Resets the rendering state and starts the voice's output; soundPlaying
  // tells whether it runs.
  virtual void Start();
  // Stops the voice's output.
  virtual void Stop();

  bool soundPlaying = false;

 private:
  int32_t voiceNumber_;
};
