// The MIDI receive channel as the preferences file keeps it (0 = all
// channels, 1..16 = one channel).
//
// The channel belongs to the MIDI input port (its CurrentChannel). Until the
// port's class is part of the program, the value is held here, so that the
// preferences write and read keep it; these two functions are then the only
// place that changes.
#pragma once

#include <cstdint>

class App;

namespace programs {

int32_t ReceiveChannel(const App& app);
void SetReceiveChannel(App& app, int32_t channel);

}  // namespace programs
