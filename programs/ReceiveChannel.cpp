#include "programs/ReceiveChannel.h"

#include "app/App.h"
#include "midi/MyMidiPort.h"

namespace programs {

int32_t ReceiveChannel(const App& app) { return app.port->CurrentChannel; }

void SetReceiveChannel(App& app, int32_t channel) { app.port->CurrentChannel = channel; }

}  // namespace programs
