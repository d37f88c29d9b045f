// The MIDI set-up at start-up: the client, its two ports, the virtual
// source and destination, the first lists, the first source connected.
#include "app/App.h"
#include "app/ErrorCodes.h"
#include "midi/MidiTexts.h"
#include "midi/MyMidiClient.h"
#include "midi/MyMidiEndpoint.h"
#include "midi/MyMidiPort.h"
#include "platform/MessageBox.h"

void App::InitMIDI() {
  client = std::make_shared<MyMidiClientMBS>();
  client->Init(midi::kClientName);
  if (client->Handle() == 0) {
    // The application object's inert input port stays: the channel is kept
    // and connecting does nothing.
    platform::MsgBox(ErrorCodes::kUnableToCreateMidiClient);
    MIDI_OK = false;
    return;
  }
  MIDI_OK = true;
  client->SetSafeMultiThreading(true);

  port = std::make_shared<MyMidiPort>();
  port->Initialize();
  client->CreateInputPort(midi::kInputPortName, port);
  outport = std::make_shared<platform::MidiPort>();
  client->CreateOutputPort(midi::kOutputPortName, outport);
  if (port->Handle() == 0 || outport->Handle() == 0) {
    platform::MsgBox(ErrorCodes::MidiErrorMessage(client->Lasterror()));
    MIDI_OK = false;
    return;
  }

  RivurAvoru_Thru = client->CreateSource(midi::kThruName);
  auto virtualInput = std::make_shared<MyMidiEndpoint>();
  RivurAvoru_In = virtualInput;
  client->CreateDestination(midi::kVirtualInputName, virtualInput);

  SetupSources();
  for (const auto& source : realSources) {
    if (!source) continue;
    currentSource = source;
    port->ConnectSource(currentSource);
    break;
  }
  SetupDestinations();
  for (const auto& destination : realDestinations) {
    if (!destination) continue;
    currentDest = destination;
    break;
  }
}
