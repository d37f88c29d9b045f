/*
 * Keeps two sets, the sources the program asked for and the sources that send to the virtual
 * destination, and turns each ask or each new reading of senders into a list of (source, connect)
 * changes for the Apply callback. Ask and SetSendersToVirtualInput update the stored state first,
 * then Decide notes a change for each affected source that is asked for, TakesDirectly judges it,
 * and CarryOut reorders the list so that connects come before disconnects. Forget and Rename only
 * adjust the stored sets and report nothing.
 */
#include "platform/MidiInputRouting.h"

#include <algorithm>
#include <iterator>

namespace platform {

void MidiInputRouting::Ask(const std::string& source, bool connected, const Apply& apply) {
  if (connected) {
    asked_.insert(source);
  } else {
    asked_.erase(source);
  }
  // The asked source is always reported, also when it was just asked away: Asked is then false, so
  // TakesDirectly yields false, a disconnect.
  Changes changes{{source, TakesDirectly(source)}};
  // The virtual source decides for every source that reaches it.
  if (!virtualSource_.empty() && source == virtualSource_) {
    for (const std::string& relayed : sendsToVirtualInput_) {
      if (relayed != virtualSource_) Decide(relayed, changes);
    }
  }
  CarryOut(std::move(changes), apply);
}

void MidiInputRouting::SetSendersToVirtualInput(std::set<std::string> senders, const Apply& apply) {
  std::vector<std::string> changed;
  // Both sets are sorted, as set_symmetric_difference needs; old {A,B} and new {B,C} give {A,C},
  // and unchanged B is not reported.
  std::set_symmetric_difference(senders.begin(), senders.end(), sendsToVirtualInput_.begin(),
                                sendsToVirtualInput_.end(), std::back_inserter(changed));
  // Stored before deciding, since TakesDirectly reads the new set.
  sendsToVirtualInput_ = std::move(senders);
  Changes changes;
  for (const std::string& source : changed) Decide(source, changes);
  CarryOut(std::move(changes), apply);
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

void MidiInputRouting::Decide(const std::string& source, Changes& changes) const {
  if (Asked(source)) changes.emplace_back(source, TakesDirectly(source));
}

void MidiInputRouting::CarryOut(Changes changes, const Apply& apply) {
  // Keeps the order within the connects and within the disconnects.
  std::stable_partition(changes.begin(), changes.end(),
                        [](const auto& change) { return change.second; });
  for (const auto& [source, connected] : changes) apply(source, connected);
}

}  // namespace platform
