#include "platform/MidiInputRouting.h"

namespace platform {

void MidiInputRouting::Ask(const std::string& source, bool connected, const Apply& apply) {
  if (connected) {
    asked_.insert(source);
  } else {
    asked_.erase(source);
  }
  apply(source, TakesDirectly(source));
  // The virtual source decides for every source that reaches it.
  if (!virtualSource_.empty() && source == virtualSource_) ApplyRelayed(apply);
}

void MidiInputRouting::SetSendsToVirtualInput(const std::string& source, bool sends,
                                              const Apply& apply) {
  const bool changed =
      sends ? sendsToVirtualInput_.insert(source).second : sendsToVirtualInput_.erase(source) > 0;
  if (changed && Asked(source)) apply(source, TakesDirectly(source));
}

void MidiInputRouting::Forget(const std::string& source) {
  asked_.erase(source);
  sendsToVirtualInput_.erase(source);
}

void MidiInputRouting::Rename(const std::string& from, const std::string& to) {
  if (asked_.erase(from) > 0) asked_.insert(to);
  if (sendsToVirtualInput_.erase(from) > 0) sendsToVirtualInput_.insert(to);
}

bool MidiInputRouting::TakesDirectly(const std::string& source) const {
  if (!Asked(source)) return false;
  // The virtual source itself always: it is the way the relay comes in.
  if (source == virtualSource_) return true;
  return sendsToVirtualInput_.count(source) == 0 || virtualSource_.empty() ||
         !Asked(virtualSource_);
}

void MidiInputRouting::ApplyRelayed(const Apply& apply) const {
  for (const std::string& source : sendsToVirtualInput_) {
    if (Asked(source) && source != virtualSource_) apply(source, TakesDirectly(source));
  }
}

}  // namespace platform
