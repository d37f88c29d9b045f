// What the synthesizer costs when it has nothing to do: the program itself
// (build/bin/HalvoCorvent, beside this benchmark) started as a process on a
// JACK server with the dummy driver (48000 Hz, 256 frames; its own unless
// JACK_DEFAULT_SERVER names one that answers), JACK audio and MIDI, private
// configuration folders. Prints its CPU seconds per second with the window
// open and no note, then with four notes held from a JACK MIDI keyboard; each
// split into JACK's real-time threads (one per JACK client, woken every
// cycle whatever the program does) and the rest (the main thread among
// them). For scale, the cost of an empty JACK client on the same server: the
// keyboard's own.
//
//   bench_program_idle [seconds=10]
//
// Under xvfb-run (QT_QPA_PLATFORM=xcb) the program paints on a real X
// server; offscreen by default.
#include <dirent.h>
#include <jack/jack.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JackDummyServer.h"
#include "tests/jack/JackMidiPeer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kProgramOutput[] = "HalvoCorvent:out_1";
constexpr char kProgramMidiInput[] = "HalvoCorvent MIDI client:inport";

// Nanoseconds on the CPU of each thread of a process, and whether the thread
// runs under a real-time policy.
struct ThreadTime {
  uint64_t nanoseconds = 0;
  bool realTime = false;
};

std::map<int, ThreadTime> Threads(pid_t pid) {
  std::map<int, ThreadTime> threads;
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(tasks, error)) {
    const int tid = std::atoi(entry.path().filename().c_str());
    ThreadTime t;
    std::ifstream(entry.path() / "schedstat") >> t.nanoseconds;
    const int policy = sched_getscheduler(tid);
    t.realTime = policy == SCHED_FIFO || policy == SCHED_RR;
    threads[tid] = t;
  }
  return threads;
}

struct Split {
  double realTime = 0.0;  // CPU s/s of the real-time threads
  double rest = 0.0;      // of the others
};

Split Measure(pid_t pid, std::chrono::duration<double> length) {
  const auto before = Threads(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(length);
  const auto after = Threads(pid);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Split split;
  for (const auto& [tid, now] : after) {
    const auto was = before.find(tid);
    const uint64_t spent = now.nanoseconds - (was != before.end() ? was->second.nanoseconds : 0);
    (now.realTime ? split.realTime : split.rest) += static_cast<double>(spent) * 1e-9 / wall;
  }
  return split;
}

// The process's own threads, measured the same way (the keyboard's JACK
// thread is its only real-time one).
Split MeasureSelfDuring(pid_t program, std::chrono::duration<double> length, Split& programSplit) {
  const auto before = Threads(::getpid());
  programSplit = Measure(program, length);
  const auto after = Threads(::getpid());
  Split split;
  for (const auto& [tid, now] : after) {
    const auto was = before.find(tid);
    const uint64_t spent = now.nanoseconds - (was != before.end() ? was->second.nanoseconds : 0);
    (now.realTime ? split.realTime : split.rest) +=
        static_cast<double>(spent) * 1e-9 / length.count();
  }
  return split;
}

bool PortExists(jack_client_t* client, const char* name) {
  return jack_port_by_name(client, name) != nullptr;
}

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "HalvoCorvent"; }

pid_t StartProgram(const fs::path& root) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  setenv("HALVO_AUDIO", "jack", 1);
  setenv("HALVO_MIDI", "jack", 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const std::string log = (root / "program.log").string();
  if (std::freopen(log.c_str(), "w", stdout) == nullptr) ::_exit(127);
  ::dup2(1, 2);
  const std::string program = ProgramPath().string();
  ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

void Print(const char* what, const Split& split) {
  std::printf("%-34s %.4f s/s (JACK real-time threads %.4f, other threads %.4f)\n", what,
              split.realTime + split.rest, split.realTime, split.rest);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 && std::atof(argv[1]) > 0.0 ? std::atof(argv[1]) : 10.0;
  const std::chrono::duration<double> length(seconds);
  bench::JackDummyServer server;
  if (!server.Ready()) {
    std::fprintf(stderr, "no JACK server\n");
    return 1;
  }
  const fs::path root = fs::temp_directory_path() / ("halvo-idle-" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* folder : {"config", "home", "run"}) fs::create_directories(root / folder);
  fs::permissions(root / "run", fs::perms::owner_all);

  audio_test::JackMidiPeer keyboard("halvo-bench-keys");
  if (!keyboard.Ready()) {
    std::fprintf(stderr, "no JACK client\n");
    return 1;
  }
  const pid_t program = StartProgram(root);
  int result = 0;
  if (!WaitUntil(
          [&] {
            return PortExists(keyboard.Client(), kProgramOutput) &&
                   PortExists(keyboard.Client(), kProgramMidiInput);
          },
          30s)) {
    std::fprintf(stderr, "the program did not start; see %s\n", (root / "program.log").c_str());
    result = 1;
  } else {
    // The program connects every source it sees; the keyboard too.
    keyboard.Connect(keyboard.Out(), kProgramMidiInput);
    std::this_thread::sleep_for(3s);  // start-up done, the first paints over
    Split idle;
    const Split reference = MeasureSelfDuring(program, length, idle);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("server %s, %s, %.0f s each\n", server.Name().c_str(),
                platform != nullptr ? platform : "X server", seconds);
    Print("idle (window open, no note):", idle);
    for (const uint8_t key : {60, 64, 67, 71}) {
      WaitUntil([&] { return keyboard.Sent(); }, 2s);
      keyboard.Send({{0x90, key, 100}});
    }
    std::this_thread::sleep_for(1s);
    Print("four held notes:", Measure(program, length));
    Print("for scale, an empty JACK client:", reference);
  }
  ::kill(program, SIGTERM);
  if (!WaitUntil([&] { return ::waitpid(program, nullptr, WNOHANG) == program; }, 20s)) {
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return result;
}
