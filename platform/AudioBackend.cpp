/*
 * Chooses the audio output: an optional override read from HALVO_AUDIO, then a fallback chain
 * JACK, ALSA, null clock that starts at the forced backend.
 */
#include "platform/AudioBackend.h"

#include <cstdlib>
#include <string>

#include "platform/AlsaAudioBackend.h"
#include "platform/JackAudioBackend.h"
#include "platform/NullAudioBackend.h"
#include "platform/SystemLog.h"

namespace platform {

std::optional<AudioBackendKind> audioBackendFromEnvironment() {
  const char* value = std::getenv("HALVO_AUDIO");
  if (value == nullptr || *value == '\0') return std::nullopt;
  const std::string name(value);
  if (name == "jack") return AudioBackendKind::Jack;
  if (name == "alsa") return AudioBackendKind::Alsa;
  if (name == "none") return AudioBackendKind::None;
  // The static is initialised once per process, so only the first unrecognised value is logged;
  // later bad values still return nothing, silently.
  static const bool reported = [&name] {
    systemLog("HALVO_AUDIO=" + name + " names no audio backend (jack, alsa, none); choosing one");
    return true;
  }();
  (void)reported;
  return std::nullopt;
}

std::unique_ptr<AudioBackend> openAudioBackend(std::optional<AudioBackendKind> forced) {
  // Unforced starts at JACK; forced Alsa skips JACK and falls to the null clock if ALSA fails;
  // forced None goes straight to the null clock.
  const AudioBackendKind first = forced.value_or(AudioBackendKind::Jack);
  if (first == AudioBackendKind::Jack) {
    if (auto jack = JackAudioBackend::Open()) return jack;
    // Only a forced JACK that fails is logged here.
    if (forced) systemLog("HALVO_AUDIO=jack: no JACK server answers; trying ALSA");
  }
  if (first != AudioBackendKind::None) {
    if (auto alsa = AlsaAudioBackend::Open()) return alsa;
    systemLog("No JACK server answers and no ALSA PCM \"default\" can be opened: no sound");
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
