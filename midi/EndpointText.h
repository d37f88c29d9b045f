// How a MIDI endpoint is labelled in the lists and the pop-ups: its model,
// ":" and its name, "(Virtual)" for a missing model and "?" for a missing
// name.
#pragma once

#include <string>

namespace platform {
class MidiEndpoint;
}

namespace midi {

std::string EndpointText(const platform::MidiEndpoint& endpoint);

}  // namespace midi
