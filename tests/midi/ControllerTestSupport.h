// The controller tests: the front panel with its real handlers (the
// handler tests' fixture), the application's input port reading from it,
// and a port object whose ProcessControl a test may call directly. The
// init program is loaded onto the panel, so every control starts where
// the program puts it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../main_window/HandlerTestSupport.h"
#include "midi/MyMidiPort.h"
#include "platform/MidiPacket.h"
#include "platform/SystemLog.h"

// The port's controller entry, open to the tests.
class PortUnderTest : public MyMidiPort {
 public:
  using MyMidiPort::ProcessControl;
};

class ControllerTest : public HandlerTest {
 protected:
  ControllerTest() {
    a_.RivurAvoru = window_;
    a_.MIDI_OK = true;
    a_.MIDI_ON = true;
    a_.port->CurrentChannel = 0;
    port_.CurrentChannel = 0;
    LoadInitProgram();
  }

  // The init program (the parameter defaults) on the panel, stored as the
  // current program, nothing marked as edited.
  void LoadInitProgram() {
    a_.Param = ParamSet{};
    a_.ParameterInit();
    a_.ProgramTable[static_cast<size_t>(a_.CurrentProgram)] = a_.Param;
    W().ParameterPass();
    a_.ChangeMode = false;
  }

  // One control change, straight into the port's controller entry (on
  // channel 1 unless a status is given): exceptions reach the test.
  void Send(int32_t controller, int32_t value, int32_t status = 0xB0) {
    port_.ProcessControl(status, controller, value);
  }
  // A packet list of control changes as the MIDI system hands it to the
  // application's input port.
  void Read(const std::vector<std::vector<uint8_t>>& messages) {
    platform::MidiPacketList list;
    for (const auto& bytes : messages) list.Append(platform::MidiPacket(bytes));
    a_.port->Event_Read(nullptr, list);
  }

  int64_t Runs() const { return window_->HandlerCalls(); }

  PortUnderTest port_;
  platform::LogCapture log_;
};
