// Checked access to the objects the MIDI code reaches through the
// application object: a missing one raises NilObjectException (which the
// MIDI callbacks' boundaries catch and log) instead of being dereferenced.
#pragma once

#include <memory>

class MyMidiPort;
class RivurAvoruWindow;
namespace platform {
class MemoryBlock;
class MidiClient;
}  // namespace platform

namespace midi {

platform::MidiClient& Client();
MyMidiPort& InputPort();
RivurAvoruWindow& MainWindow();
platform::MemoryBlock& Buffer(const std::shared_ptr<platform::MemoryBlock>& block);

}  // namespace midi
