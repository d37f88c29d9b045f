#include "midi/MyMidiClient.h"

#include "app/App.h"

// Each notice rebuilds both lists: a change that the MIDI system reports
// several times is rebuilt several times, and every rebuild silences the
// voices. Nothing is caught: a failure goes to the unhandled-exception
// report.
void MyMidiClientMBS::Rebuild() {
  App& a = app();
  if (!a.MIDI_ON) return;
  a.UpdateSetup();
  a.UpdateDestinations();
}

void MyMidiClientMBS::Event_ThruConnectionsChanged() { Rebuild(); }
void MyMidiClientMBS::Event_SetupChanged() { Rebuild(); }
void MyMidiClientMBS::Event_SerialPortOwnerChanged() { Rebuild(); }
void MyMidiClientMBS::Event_ObjectRemoved(const std::shared_ptr<platform::MidiObject>&,
                                          const std::shared_ptr<platform::MidiObject>&) {
  Rebuild();
}
void MyMidiClientMBS::Event_ObjectAdded(const std::shared_ptr<platform::MidiObject>&,
                                        const std::shared_ptr<platform::MidiObject>&) {
  Rebuild();
}
void MyMidiClientMBS::Event_PropertyChanged(const std::shared_ptr<platform::MidiObject>&,
                                            const std::string&) {
  Rebuild();
}
