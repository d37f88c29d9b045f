/*
 * Chooses and makes MIDI backends. The environment may force one kind, the chain lists the kinds
 * to try from there, and makeMidiBackend builds an unopened backend of a kind, giving the inert
 * one for None and Fake. This file also holds the inert backend's Send, which always throws, and
 * the single testing slot that ScopedMidiBackendForTesting fills and restores.
 */
#include "platform/MidiBackend.h"

#include <cstdlib>
#include <string>

#include "platform/AlsaMidiBackend.h"
#include "platform/Exceptions.h"
#include "platform/JackMidiBackend.h"
#include "platform/NullMidiBackend.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

std::shared_ptr<MidiBackend>& testingBackend() {
  static std::shared_ptr<MidiBackend> backend;
  return backend;
}

}  // namespace

void NullMidiBackend::Send(int32_t, const MidiPacketList&) {
  throw RuntimeException("no MIDI system to send through");
}

std::optional<MidiBackendKind> midiBackendFromEnvironment() {
  const char* value = std::getenv("HALVO_MIDI");
  // An unset or empty variable forces nothing.
  if (value == nullptr || *value == '\0') return std::nullopt;
  const std::string name(value);
  if (name == "alsa") return MidiBackendKind::Alsa;
  if (name == "jack") return MidiBackendKind::Jack;
  if (name == "none") return MidiBackendKind::None;
  // The static initialiser runs once per program, so only the first unknown value is logged,
  // whatever later calls find.
  static const bool reported = [&name] {
    systemLog("HALVO_MIDI=" + name + " names no MIDI backend (alsa, jack, none); choosing one");
    return true;
  }();
  (void)reported;
  return std::nullopt;
}

std::vector<MidiBackendKind> midiBackendChain(std::optional<MidiBackendKind> forced) {
  const std::vector<MidiBackendKind> chain = {MidiBackendKind::Alsa, MidiBackendKind::Jack,
                                              MidiBackendKind::None};
  if (!forced) return chain;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // Forcing Jack gives Jack and then None; forcing Alsa gives the whole chain.
    if (chain[i] == *forced) return {chain.begin() + static_cast<std::ptrdiff_t>(i), chain.end()};
  }
  // Fake is not in the chain, so forcing it leaves only None.
  return {MidiBackendKind::None};
}

std::shared_ptr<MidiBackend> makeMidiBackend(MidiBackendKind kind) {
  switch (kind) {
    case MidiBackendKind::Alsa:
      return std::make_shared<AlsaMidiBackend>();
    case MidiBackendKind::Jack:
      return std::make_shared<JackMidiBackend>();
    case MidiBackendKind::None:
    case MidiBackendKind::Fake:
      break;
  }
  return std::make_shared<NullMidiBackend>();
}

ScopedMidiBackendForTesting::ScopedMidiBackendForTesting(std::shared_ptr<MidiBackend> backend)
    : previous_(std::move(testingBackend())) {
  testingBackend() = std::move(backend);
}

ScopedMidiBackendForTesting::~ScopedMidiBackendForTesting() {
  testingBackend() = std::move(previous_);
}

std::shared_ptr<MidiBackend> ScopedMidiBackendForTesting::Current() { return testingBackend(); }

}  // namespace platform
