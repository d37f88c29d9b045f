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
// Who sends to the virtual destination is what the MIDI system records,
// read whole by the backend: notices of single connections can come too
// early for the backend to place them, or be lost, and a reading needs
// neither. What follows from one ask or one reading is reported
// connections first, so that a source heard one way until now is heard the
// other way before it is cut: a keyboard that changes from being heard
// directly to being heard through the relay, or back, leaves no gap.
//
// Every backend keeps one of these for its input port and carries out, in
// the order given, what it reports; a backend that carries requests out
// later (JACK) may take them as wishes and request only what differs.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class MidiInputRouting {
 public:
  // Connects (true) or disconnects (false) a source at the input port.
  using Apply = std::function<void(const std::string& source, bool connected)>;

  // The address of the client's virtual source.
  void SetVirtualSource(std::string address) { virtualSource_ = std::move(address); }

  // The program asks for a source at the input port, or asks it away.
  void Ask(const std::string& source, bool connected, const Apply& apply);
  // The sources that send to the client's virtual destination now, as the
  // MIDI system records them.
  void SetSendersToVirtualInput(std::set<std::string> senders, const Apply& apply);
  // A source that is gone: nothing of it is kept.
  void Forget(const std::string& source);
  // A source renamed: what is known of it goes with it.
  void Rename(const std::string& from, const std::string& to);

  // Whether the source is to be connected to the input port now.
  bool TakesDirectly(const std::string& source) const;

 private:
  using Changes = std::vector<std::pair<std::string, bool>>;

  bool Asked(const std::string& source) const { return asked_.count(source) > 0; }
  // Notes, for a source asked for, how it is to be connected now.
  void Decide(const std::string& source, Changes& changes) const;
  static void CarryOut(Changes changes, const Apply& apply);

  std::string virtualSource_;
  std::set<std::string> asked_;
  std::set<std::string> sendsToVirtualInput_;
};

}  // namespace platform
