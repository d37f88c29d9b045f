#include "programs/ReceiveChannel.h"

namespace programs {

namespace {
// Start-up's receive channel.
int32_t heldChannel = 1;
}  // namespace

int32_t ReceiveChannel(const App&) { return heldChannel; }

void SetReceiveChannel(App&, int32_t channel) { heldChannel = channel; }

}  // namespace programs
