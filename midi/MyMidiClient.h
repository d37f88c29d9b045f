// The synthesizer's MIDI client "HalvoCorvent MIDI client": every set-up
// notification rebuilds the source and destination lists and pop-ups, once
// the main window is open.
#pragma once

#include <memory>
#include <string>

#include "platform/MidiObjects.h"

class MyMidiClientMBS : public platform::MidiClient {
 public:
  void Event_ThruConnectionsChanged() override;
  void Event_SetupChanged() override;
  void Event_SerialPortOwnerChanged() override;
  void Event_ObjectRemoved(const std::shared_ptr<platform::MidiObject>& parent,
                           const std::shared_ptr<platform::MidiObject>& child) override;
  void Event_ObjectAdded(const std::shared_ptr<platform::MidiObject>& parent,
                         const std::shared_ptr<platform::MidiObject>& child) override;
  void Event_PropertyChanged(const std::shared_ptr<platform::MidiObject>& target,
                             const std::string& theProperty) override;

 private:
  static void Rebuild();
};
