// The virtual destination "HalvoCorvent IN": whatever other programs send to
// it leaves the virtual source "HalvoCorvent THRU" unchanged, list by list.
#pragma once

#include <memory>

#include "platform/MidiObjects.h"

class MyMidiEndpoint : public platform::MidiEndpoint {
 public:
  // Passes a non-empty list on, whole; a failure (no virtual source, the
  // MIDI system refusing) drops the list with the HC-7 log line.
  void Event_Read(const std::shared_ptr<platform::MidiEndpoint>& endpoint,
                  const platform::MidiPacketList& list) override;
};
