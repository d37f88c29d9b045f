// MIDI through a JACK server: a client of its own ("HalvoCorvent MIDI
// client", or the name JACK gives it when that one is taken) with three
// MIDI ports: "inport" and the virtual destination take input, the virtual
// source gives output. The output port of the client is not registered with
// JACK at all: nothing is ever sent through it, and a port that never sends
// would only clutter every patchbay.
//
// JACK's process thread never waits: each cycle it copies the events of the
// two input ports into a lock-free queue (one batch per port and cycle,
// events that are not whole MIDI messages dropped), wakes the main thread
// through an eventfd, clears the virtual source's buffer and writes into it
// what the main thread queued for it. The main thread turns each batch into
// one packet list. Set-up changes come from JACK's registration and rename
// callbacks (MIDI ports only: which ports were MIDI is remembered by name,
// since JACK reports a vanishing port's type wrongly) and from the server's
// shutdown, after which the backend is inert. A client that the server does
// not run once it is activated is closed and opened again
// (JackCycleCount.h); its ports are registered only once it runs, so that
// nobody can have connected to a client that is then closed, and one never
// run after the last attempt is closed for good.
//
// The connections of the input port: the program asks for them one source
// at a time, and a set-up change takes every source out and connects the
// chosen ones again. Sent to the server as they come, a source that stays
// chosen would be disconnected for some cycles, and what it plays meanwhile
// lost. So the backend notes what it was asked for each pair and, once the
// handler that asked has returned, requests only what differs from the
// pair's state. The client's view of the server's graph changes only at a
// later cycle than the server's own, so right after a request it still
// shows the pair as it was: what the backend last asked for a pair counts
// until the view shows it (for kGraphViewLag at most, and no longer than the
// source port exists), so that a pair is neither disconnected twice nor
// taken for connected while it is not. The requests are made by a call
// queued to the event loop: a handler that takes a source out and puts it
// back in must not run a nested event loop in between (none does), or the
// source would be out for as long as that loop runs.
//
// What the input port takes is decided by MidiInputRouting: a source that
// also plays into the virtual destination is not connected directly while
// the virtual source is. Which sources reach the virtual destination is read
// from the server's record of its connections, on the main thread: once the
// port is made, at every set-up change, and whenever JACK's connection
// callback tells of a connection to it (a connection is no set-up change and
// raises nothing). The callback only asks for that reading: a connection
// made while the port is being registered is told before the port is known
// here. Readings asked together are made once, with the requests, once the
// handler has returned; and once more kGraphViewLag after the last, since
// the view read may still show the graph as it was (a late client holds it
// so until its time-out).
//
// The lists come from the client's view of the graph, which changes a cycle
// after the notices of ports registered or gone: a port whose leaving was
// notified is never listed, and one whose arrival was notified is listed
// even while the view does not show it yet. No request names a port whose
// leaving was notified.
#pragma once

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/JackCycleCount.h"
#include "platform/MidiBackend.h"
#include "platform/MidiInputRouting.h"

class QObject;
class QSocketNotifier;
class QTimer;

namespace platform {

// The Lasterror of a port that JACK would not register (JACK gives no code).
inline constexpr int32_t kJackPortRegisterFailed = -1;

// How long the client's view of the graph may lag behind the server's: the
// server switches to a changed graph at its next cycle, or, when a client is
// late, once its time-out has passed.
inline constexpr std::chrono::seconds kGraphViewLag{1};

class JackMidiBackend final : public MidiBackend {
 public:
  JackMidiBackend();
  ~JackMidiBackend() override;
  JackMidiBackend(const JackMidiBackend&) = delete;
  JackMidiBackend& operator=(const JackMidiBackend&) = delete;

  MidiBackendKind Kind() const override { return MidiBackendKind::Jack; }
  // The error code of a failed open is JACK's status bits (never 0).
  int32_t Open(const std::string& clientName, Receiver& receiver) override;
  int32_t CreatePort(MidiPortRole role, const std::string& name, int32_t& port) override;
  MidiEndpointInfo PortInfo(int32_t port) const override;
  std::vector<std::optional<MidiEndpointInfo>> Sources() override;
  std::vector<std::optional<MidiEndpointInfo>> Destinations() override;
  void Connect(int32_t inputPort, const std::string& sourceAddress) override;
  void Disconnect(int32_t inputPort, const std::string& sourceAddress) override;
  void Send(int32_t virtualSource, const MidiPacketList& list) override;
  void Close() override;

  // The client's name as JACK gave it.
  const std::string& ClientName() const { return clientName_; }
  // Events lost because a queue was full.
  uint64_t DroppedEvents() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  // One per role; the number is the port's number towards the client.
  struct Slot {
    std::atomic<jack_port_t*> port{nullptr};
    std::string name;
  };
  static constexpr int kSlots = 4;

  // What a request to the server asked for a source at the input port.
  struct Request {
    bool connected;
    std::chrono::steady_clock::time_point at;
  };

  // Opens and activates the client; 0 or the error code.
  int32_t OpenClient(const std::string& clientName);
  // Whether the source is connected to the port, by the last request for it
  // while the view has not caught up with it.
  bool Connected(jack_port_t* port, const std::string& sourceAddress);
  // Notes what the program asked for a pair; what follows for the input
  // port's connections is requested once the current handler has returned.
  void Want(int32_t inputPort, const std::string& sourceAddress, bool connected);
  // Notes what a pair is to be, and has it requested once the current
  // handler has returned.
  void Note(int32_t inputPort, const std::string& sourceAddress, bool connected);
  MidiInputRouting::Apply NoteAt(int32_t inputPort);
  // Asks for a reading of who sends to the virtual destination, once the
  // current handler has returned; from any thread.
  void AskReading() noexcept;
  // Has Settle run once the current handler has returned, unless it is
  // coming already; from any thread.
  void PostSettle() noexcept;
  // Reads who sends to the virtual destination when that was asked for,
  // then requests what differs.
  void Settle();
  // Tells the routing who sends to the virtual destination now.
  void ReadSendersToVirtualInput();
  // Requests what differs between what was asked and the pairs' state.
  void RequestConnections();

  static int Process(jack_nframes_t frames, void* self) noexcept;
  static void PortRegistered(jack_port_id_t id, int registered, void* self) noexcept;
  static void PortRenamed(jack_port_id_t id, const char* oldName, const char* newName,
                          void* self) noexcept;
  static void ServerGone(jack_status_t code, const char* reason, void* self) noexcept;
  static void PortConnected(jack_port_id_t a, jack_port_id_t b, int connected, void* self) noexcept;
  // Whether the port is the virtual destination, also while it is being
  // registered.
  bool IsVirtualInput(jack_port_id_t id) const noexcept;

  void Capture(int slot, jack_nframes_t frames) noexcept;
  void EmitThru(jack_nframes_t frames) noexcept;
  void Wake() noexcept;
  void Drain();
  // Raises the notice on the main thread; `goneName` names a port that no
  // longer exists (or was renamed `newName`), whose last request is
  // forgotten first.
  void PostNotice(MidiSetupNotice notice, const char* goneName = nullptr,
                  const char* newName = nullptr) noexcept;
  // Whether the leaving of a MIDI port of that name was told (and no port
  // of that name came since).
  bool Gone(const std::string& name) const;
  jack_port_t* PortOf(int32_t number) const;
  std::vector<std::optional<MidiEndpointInfo>> List(unsigned long direction);
  std::optional<MidiEndpointInfo> SourceOf(int slot) const;

  jack_client_t* client_ = nullptr;
  std::string clientName_;
  Receiver* receiver_ = nullptr;
  bool closed_ = false;
  std::atomic<bool> serverGone_{false};
  Slot slots_[kSlots];
  JackCycleCount cycles_;
  // By source address; main thread only.
  std::map<std::string, Request> requested_;
  // What each pair is to be since the last requests, by input port and
  // source address; main thread only.
  std::map<std::pair<int32_t, std::string>, bool> wanted_;
  // What the program asked of the input port, and which sources play into
  // the virtual destination; main thread only.
  MidiInputRouting routing_;
  // A Settle is on its way; a reading is to be made in it.
  std::atomic<bool> settlePosted_{false};
  std::atomic<bool> readingAsked_{false};
  // The reading made again once the view has surely caught up.
  std::unique_ptr<QTimer> readAgain_;

  // Process thread -> main thread, and main thread -> process thread.
  jack_ringbuffer_t* inQueue_ = nullptr;
  jack_ringbuffer_t* thruQueue_ = nullptr;
  // The process thread's copy of the batch it is writing to the virtual
  // source, kept across cycles while the port's buffer is full.
  std::vector<uint8_t> thruBatch_;
  std::size_t thruBatchLength_ = 0;
  std::size_t thruBatchAt_ = 0;
  std::atomic<uint64_t> dropped_{0};
  uint64_t droppedReported_ = 0;

  int wakeFd_ = -1;
  std::atomic<bool> wakePending_{false};
  bool draining_ = false;
  std::unique_ptr<QObject> context_;
  std::unique_ptr<QSocketNotifier> wakeNotifier_;

  // A MIDI port as the registration callbacks told of it: its direction
  // and when it was told.
  struct KnownPort {
    unsigned long flags;
    uint64_t order;
  };
  // The full names of the system's MIDI ports (ours that are listed
  // included), and of ours that are never listed.
  mutable std::mutex namesMutex_;
  std::map<std::string, KnownPort> midiPorts_;
  uint64_t nextPortOrder_ = 0;
  // MIDI ports whose leaving was told (JACK tells it when their client is
  // deactivated, before it closes), with their direction: until a port of
  // that name comes, or the view no longer shows them.
  std::map<std::string, unsigned long> goneMidiPorts_;
  std::set<std::string> unlistedPorts_;
};

}  // namespace platform
