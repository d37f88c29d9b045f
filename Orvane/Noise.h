// Gaussian noise for the noise source: Marsaglia's polar method over the C
// library's rand(), with the second value of each pair kept for the next
// call. The generator's state is one sequence shared by every noise
// oscillator of every voice, for the life of the process; the plug-in never
// seeds rand(), so a test can seed it with srand().
#pragma once

#include <cstdint>

namespace orvane {

// mean + scale * g for a standard normal g.
float ranfGauss(int32_t mean, float scale);

}  // namespace orvane
