// Which sources the client's input port takes directly. The program asks
// for sources at the input port one at a time (under "ALL SOURCES" every
// listed one, the client's own virtual source among them). What other
// programs send to the client's virtual destination reaches the input port
// too, through the relay to the virtual source, once the virtual source is
// asked for. A source that is connected to the virtual destination as well
// would then be heard twice, every note on two voices; so while the virtual
// source is asked for, such a source is not connected directly, and it is
// again once it no longer sends to the virtual destination or the virtual
// source is no longer asked for. What the program asked for is kept as it
// asked it: only the connections the backend makes differ.
//
// Every backend keeps one of these for its input port and carries out, in
// the order given, what it reports; a backend that carries requests out
// later (JACK) may take them as wishes and request only what differs.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace platform {

class MidiInputRouting {
 public:
  // Connects (true) or disconnects (false) a source at the input port.
  using Apply = std::function<void(const std::string& source, bool connected)>;

  // The address of the client's virtual source.
  void SetVirtualSource(std::string address) { virtualSource_ = std::move(address); }

  // The program asks for a source at the input port, or asks it away.
  void Ask(const std::string& source, bool connected, const Apply& apply);
  // A source starts or stops sending to the client's virtual destination.
  void SetSendsToVirtualInput(const std::string& source, bool sends, const Apply& apply);
  // A source that is gone: nothing of it is kept.
  void Forget(const std::string& source);
  // A source renamed: what is known of it goes with it.
  void Rename(const std::string& from, const std::string& to);

  // Whether the source is to be connected to the input port now.
  bool TakesDirectly(const std::string& source) const;

 private:
  bool Asked(const std::string& source) const { return asked_.count(source) > 0; }
  // Each source asked for that sends to the virtual destination, as it is
  // to be connected now.
  void ApplyRelayed(const Apply& apply) const;

  std::string virtualSource_;
  std::set<std::string> asked_;
  std::set<std::string> sendsToVirtualInput_;
};

}  // namespace platform
