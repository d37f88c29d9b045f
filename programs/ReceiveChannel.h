// The MIDI receive channel as the preferences file keeps it (0 = all
// channels, 1..16 = one channel): the input port's CurrentChannel.
#pragma once

#include <cstdint>

class App;

namespace programs {

int32_t ReceiveChannel(const App& app);
void SetReceiveChannel(App& app, int32_t channel);

}  // namespace programs
