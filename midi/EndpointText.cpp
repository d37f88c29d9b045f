/*
 * Joins the endpoint's optional model and name properties with ":", filling whichever is missing
 * with a placeholder.
 */
#include "midi/EndpointText.h"

#include "platform/MidiObjects.h"

namespace midi {

std::string EndpointText(const platform::MidiEndpoint& endpoint) {
  const auto name = endpoint.StringProperty(platform::MidiProperty::Name);
  const auto model = endpoint.StringProperty(platform::MidiProperty::Model);
  return model.value_or("(Virtual)") + ":" + name.value_or("?");
}

}  // namespace midi
