/*
 * Chooses the LED timer period: 1999 MHz gives 1000 ms, while 2000 MHz keeps layoutPeriod.
 */
#include "main_window/LedPeriod.h"

namespace main_window {

int32_t LedPeriodForSpeed(int32_t megahertz, int32_t layoutPeriod) {
  return megahertz < kSlowProcessorBelowMegahertz ? kSlowLedPeriodMilliseconds : layoutPeriod;
}

}  // namespace main_window
