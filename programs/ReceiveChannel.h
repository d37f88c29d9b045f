// The MIDI receive channel as the preferences file keeps it (0 = all
// channels, 1..16 = one channel). It belongs to the MIDI input port (its
// CurrentChannel), which exists from the application object's creation.
#pragma once

#include <cstdint>

class App;

namespace programs {

// NilObjectException when the application has no input port.
int32_t ReceiveChannel(const App& app);
void SetReceiveChannel(App& app, int32_t channel);

}  // namespace programs
