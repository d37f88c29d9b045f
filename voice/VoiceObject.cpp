#include "voice/VoiceObject.h"

#include "voice/VoiceVariables.h"

// The audio output is added by the voice engine's output module; until then
// a voice prepares its variables and only records whether it was started.
VoiceObject::VoiceObject(int32_t voiceNumber) : voiceNumber_(voiceNumber) {
  Vars().CreateSharedObjects();
}

VoiceObject::~VoiceObject() = default;

VoiceVars& VoiceObject::Vars() const { return Voice(voiceNumber_); }

void VoiceObject::Start() { soundPlaying = true; }

void VoiceObject::Stop() { soundPlaying = false; }
