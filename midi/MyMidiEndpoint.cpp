#include "midi/MyMidiEndpoint.h"

#include "app/App.h"
#include "app/ErrorCodes.h"
#include "platform/Exceptions.h"
#include "platform/SystemLog.h"

// Works from the moment the virtual destination exists, before the main
// window opens as well.
void MyMidiEndpoint::Event_Read(const std::shared_ptr<platform::MidiEndpoint>&,
                                const platform::MidiPacketList& list) {
  try {
    if (list.Count() < 1) return;
    const std::shared_ptr<platform::MidiEndpoint> thru = app().RivurAvoru_Thru;
    if (!thru) throw platform::NilObjectException("there is no virtual MIDI source");
    thru->Received(list);
  } catch (...) {
    platform::systemLog(ErrorCodes::kMidiVirtualInputOverflow);
  }
}
