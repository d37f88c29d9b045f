/*
 * Each accessor reaches one object through app(), or through the pointer it is given, and throws
 * NilObjectException naming what is missing when that pointer is empty. Otherwise it returns a
 * reference, which stays valid only while the owning shared pointer still holds the object.
 */
#include "midi/MidiAccess.h"

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MyMidiPort.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/MidiObjects.h"

namespace midi {

platform::MidiClient& Client() {
  App& a = app();
  if (!a.client) throw platform::NilObjectException("there is no MIDI client");
  return *a.client;
}

MyMidiPort& InputPort() {
  App& a = app();
  if (!a.port) throw platform::NilObjectException("there is no MIDI input port");
  return *a.port;
}

RivurAvoruWindow& MainWindow() {
  App& a = app();
  if (!a.RivurAvoru) throw platform::NilObjectException("there is no main window");
  return *a.RivurAvoru;
}

// The caller's own pointer is checked rather than an application field, so this one function
// serves each of the tuning buffers.
platform::MemoryBlock& Buffer(const std::shared_ptr<platform::MemoryBlock>& block) {
  if (!block) throw platform::NilObjectException("a MIDI tuning buffer is missing");
  return *block;
}

}  // namespace midi
