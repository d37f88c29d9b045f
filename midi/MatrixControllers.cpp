// The modulation matrix: one controller per amount, centred at 64. Each
// message sets the amount's field and presses it, also when the amount is
// unchanged, so the field's handler stores it and writes the voices again.
#include <string>

#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"

namespace midi {

void MatrixAmount(int32_t amount, int32_t value) {
  SetLedField("ModSW" + std::to_string(amount) + "_Led", value - 64);
}

}  // namespace midi
