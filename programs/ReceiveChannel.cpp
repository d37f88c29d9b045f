/*
 * Reads and writes the receive channel kept in the application's MIDI input port; both calls throw
 * NilObjectException when the port is absent.
 */
#include "programs/ReceiveChannel.h"

#include "app/App.h"
#include "midi/MyMidiPort.h"
#include "platform/Exceptions.h"

namespace programs {

namespace {
MyMidiPort& Port(const App& app) {
  if (!app.port) throw platform::NilObjectException("no MIDI input port");
  return *app.port;
}
}  // namespace

int32_t ReceiveChannel(const App& app) { return Port(app).CurrentChannel; }

void SetReceiveChannel(App& app, int32_t channel) { Port(app).CurrentChannel = channel; }

}  // namespace programs
