// Gaps in the synthesizer's sound, heard from outside: the program itself
// (build/bin/HalvoCorvent, beside this benchmark) started as a process on a
// private JACK server with the dummy driver (48000 Hz, 256 frames), JACK
// audio and MIDI, private configuration folders. A JACK MIDI keyboard of the
// benchmark holds a four-note chord (C4 E4 G4 B4) and a JACK client of the
// benchmark records the program's left output; every run of exact silence
// of 32 samples or more after the attack and before the note-off counts as
// a gap, and those that are whole buffers are told apart. The same chord
// from the plainest JACK client (four sines in its process callback) is
// recorded over the same span as the reference. Four conditions: at rest;
// with the panel driven (bench_panel_load, beside this benchmark, in its
// default mode on the same server: its program changes and controllers also
// silence the sound itself, which the whole buffers tell from lost ones);
// with a busy loop on every core; and a controller's two knobs turning while
// the chord sounds (the filter cutoff, CC 77, and the pan, CC 10, swept back
// and forth at 50 messages a second each, on the program the reproducer
// uses), with a busy loop on every core. Prints one table: gaps, the longest,
// total silence, the server's xruns, and the cycles the server logged as
// "was not finished", in all and for the synthesizer.
//
//   bench_audio_gaps [seconds=60] [--only=rest,panel,busy,knob]
//
// The start-play-quit runs: with a busy loop on every core, the program is
// started, plays the chord for a few seconds (its recorded level must show
// it sounds) and is sent SIGTERM (its quit path) while the chord sounds,
// `runs` times. After each, the server must still run and carry the
// reference's sound, with no endless "was not finished" in its log; a
// server that stays stuck is started afresh for the next run.
//
//   bench_audio_gaps --start-play-quit [runs=20]
//
// Offscreen unless QT_QPA_PLATFORM or DISPLAY says otherwise (under
// xvfb-run, QT_QPA_PLATFORM=xcb); the server's log and the programs' output
// are kept in a folder it names.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BusyLoops.h"
#include "JackSineChord.h"
#include "LoggedJackServer.h"
#include "SilenceRuns.h"
#include "tests/jack/JackMidiPeer.h"
#include "tests/jack/JackRecorder.h"
#include "tests/jack/SignalAnalysis.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kProgramOutput[] = "HalvoCorvent:out_1";
constexpr char kProgramMidiInput[] = "HalvoCorvent MIDI client:inport";
constexpr std::array<uint8_t, 4> kChord = {60, 64, 67, 71};
constexpr std::array<double, 4> kChordHz = {261.6256, 329.6276, 391.9954, 493.8833};
constexpr double kRate = 48000.0;
constexpr double kSounding = 1e-3;  // RMS above which a take sounds

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::duration<double> limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

fs::path Beside(const char* name) {
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

// Starts `program` with its output in `log`, its preferences and runtime
// files in private folders under `root`, JACK audio and MIDI on the server
// JACK_DEFAULT_SERVER names.
pid_t Spawn(const fs::path& program, const std::vector<std::string>& arguments,
            const fs::path& root, const fs::path& log) {
  for (const char* folder : {"config", "home", "run"}) fs::create_directories(root / folder);
  fs::permissions(root / "run", fs::perms::owner_all);
  const std::vector<std::pair<std::string, std::string>> own = {
      {"HALVO_AUDIO", "jack"},
      {"HALVO_MIDI", "jack"},
      {"HOME", (root / "home").string()},
      {"XDG_CONFIG_HOME", (root / "config").string()},
      {"XDG_RUNTIME_DIR", (root / "run").string()},
  };
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(
        own.begin(), own.end(), [&](const auto& o) { return entry.rfind(o.first + "=", 0) == 0; });
    if (!replaced) environment.push_back(entry);
  }
  for (const auto& [name, value] : own) environment.push_back(name + "=" + value);
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Built before the fork: the child of a process with JACK's threads only
  // redirects and executes.
  std::vector<char*> args, env;
  for (std::string& a : argv) args.push_back(a.data());
  for (std::string& e : environment) env.push_back(e.data());
  args.push_back(nullptr);
  env.push_back(nullptr);
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
  ::close(out);
  return pid;
}

// SIGTERM (the program's quit path), then SIGKILL after `limit`; false when
// it had to be killed.
bool Quit(pid_t pid, std::chrono::seconds limit, int* status = nullptr) {
  ::kill(pid, SIGTERM);
  int stat = 0;
  const bool quit = WaitUntil([&] { return ::waitpid(pid, &stat, WNOHANG) == pid; }, limit);
  if (!quit) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &stat, 0);
  }
  if (status != nullptr) *status = stat;
  return quit;
}

bool PortExists(jack_client_t* client, const char* name) {
  return jack_port_by_name(client, name) != nullptr;
}

// The lines in which the server blamed a late cycle on a client, in all and
// on the synthesizer.
struct LateCycles {
  std::size_t all = 0;
  std::size_t synthesizer = 0;
};

LateCycles CountLateCycles(const std::string& log) {
  LateCycles late;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("was not finished") == std::string::npos) continue;
    ++late.all;
    late.synthesizer += line.find("client = HalvoCorvent ") != std::string::npos;
  }
  return late;
}

// The clients of the benchmark that live as long as the server does.
struct Rig {
  bench::JackSineChord sines{kChordHz};
  audio_test::JackRecorder reference;
  audio_test::JackMidiPeer keyboard{"halvo-bench-keys"};
  explicit Rig(std::size_t capacity) : reference(sines.Out(), capacity) {}
  bool Ready() const { return sines.Ready() && reference.Ready() && keyboard.Ready(); }
  void Chord(uint8_t status) {
    for (const uint8_t key : kChord) {
      WaitUntil([&] { return keyboard.Sent(); }, 2s);
      keyboard.Send({{status, key, static_cast<uint8_t>(status == 0x90 ? 100 : 0)}});
    }
    WaitUntil([&] { return keyboard.Sent(); }, 2s);
  }
};

// A MIDI controller's two knobs turning: the filter cutoff (CC 77) and the
// pan (CC 10) sweep back and forth in turn, `rate` messages a second each,
// from a thread of the benchmark for as long as the object lives.
class KnobSweep {
 public:
  KnobSweep(audio_test::JackMidiPeer& keys, int rate)
      : thread_([this, &keys, rate] { Turn(keys, rate); }) {}
  ~KnobSweep() {
    stop_.store(true);
    thread_.join();
  }
  KnobSweep(const KnobSweep&) = delete;
  KnobSweep& operator=(const KnobSweep&) = delete;

 private:
  void Turn(audio_test::JackMidiPeer& keys, int rate) {
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(0.5 / rate));
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; !stop_.load(); ++i) {
      const int position = i / 2;
      const double sweep = std::abs(position % 80 - 40) / 40.0;  // 0..1..0 over 80 steps
      const bool cutoff = i % 2 == 0;
      const auto value = static_cast<uint8_t>(cutoff ? 60 + static_cast<int>(67 * sweep)
                                                     : static_cast<int>(127 * sweep));
      WaitUntil([&] { return keys.Sent() || stop_.load(); }, 1s);
      keys.Send({{0xB0, static_cast<uint8_t>(cutoff ? 77 : 10), value}});
      next += step;
      std::this_thread::sleep_until(next);
    }
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Figures {
  bench::SilenceRuns program, reference;
  double programLevel = 0.0, referenceLevel = 0.0;
  uint64_t xruns = 0;
  LateCycles late;
  bool complete = false;  // both takes filled in time
};

// Records `seconds` of the program and the reference at once and counts.
Figures Take(Rig& rig, audio_test::JackRecorder& program, const bench::LoggedJackServer& server,
             double seconds) {
  const auto samples = static_cast<std::size_t>(seconds * kRate);
  const auto logAt = server.LogSize();
  const uint64_t xrunsAt = rig.sines.Xruns();
  program.Arm(samples);
  rig.reference.Arm(samples);
  Figures f;
  f.complete = WaitUntil([&] { return program.Full() && rig.reference.Full(); },
                         std::chrono::duration<double>(seconds + 30.0));
  if (f.complete) {
    const std::vector<float> p = program.Samples();
    const std::vector<float> r = rig.reference.Samples();
    f.program = bench::CountSilenceRuns(p);
    f.reference = bench::CountSilenceRuns(r);
    f.programLevel = audio_test::Rms(p);
    f.referenceLevel = audio_test::Rms(r);
  }
  f.xruns = rig.sines.Xruns() - xrunsAt;
  f.late = CountLateCycles(server.LogSince(logAt));
  return f;
}

void PrintRow(const char* condition, const Figures& f) {
  const auto ms = [](std::size_t samples) { return 1000.0 * static_cast<double>(samples) / kRate; };
  if (!f.complete) {
    std::printf("%-12s | the takes did not fill: the server's graph stalled | %6llu %6zu %6zu\n",
                condition, static_cast<unsigned long long>(f.xruns), f.late.all,
                f.late.synthesizer);
    return;
  }
  std::printf("%-12s | %5zu %6zu %7zu %9.1f %7.3f | %5zu %7zu %9.1f %7.3f | %6llu %6zu %6zu\n",
              condition, f.program.count, f.program.wholeCycles, f.program.longest,
              ms(f.program.total), f.programLevel, f.reference.count, f.reference.longest,
              ms(f.reference.total), f.referenceLevel, static_cast<unsigned long long>(f.xruns),
              f.late.all, f.late.synthesizer);
}

// What the panel benchmark printed about the late buffers it counted.
std::string LateBuffersLine(const fs::path& log) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("late buffers:", 0) == 0) return line;
  }
  return "(no figure: see " + log.string() + ")";
}

struct Options {
  double seconds = 60.0;
  std::vector<std::string> only = {"rest", "panel", "busy", "knob"};
  bool startPlayQuit = false;
  int runs = 20;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--start-play-quit") {
      o.startPlayQuit = true;
    } else if (a.rfind("--only=", 0) == 0) {
      o.only.clear();
      std::istringstream list(a.substr(7));
      for (std::string c; std::getline(list, c, ',');) o.only.push_back(c);
    } else if (o.startPlayQuit) {
      o.runs = std::max(1, std::atoi(a.c_str()));
    } else if (std::atof(a.c_str()) > 0.0) {
      o.seconds = std::atof(a.c_str());
    }
  }
  return o;
}

bool Wants(const Options& o, const char* condition) {
  return std::find(o.only.begin(), o.only.end(), condition) != o.only.end();
}

bool WaitForProgramPorts(Rig& rig) {
  return WaitUntil(
      [&] {
        return PortExists(rig.keyboard.Client(), kProgramOutput) &&
               PortExists(rig.keyboard.Client(), kProgramMidiInput);
      },
      30s);
}

bool WaitForProgramGone(Rig& rig) {
  return WaitUntil([&] { return !PortExists(rig.keyboard.Client(), kProgramOutput); }, 10s);
}

int Gaps(const Options& o, bench::LoggedJackServer& server, const fs::path& root) {
  Rig rig(static_cast<std::size_t>(o.seconds * kRate));
  if (!rig.Ready()) {
    std::fprintf(stderr, "the benchmark's JACK clients did not start\n");
    return 1;
  }
  std::optional<Figures> rest, panel, busy, knob;
  if (Wants(o, "rest") || Wants(o, "busy") || Wants(o, "knob")) {
    const pid_t program = Spawn(Beside("HalvoCorvent"), {}, root / "program", root / "program.log");
    if (!WaitForProgramPorts(rig)) {
      std::fprintf(stderr, "the program did not start; see %s\n", (root / "program.log").c_str());
      Quit(program, 20s);
      return 1;
    }
    audio_test::JackRecorder recorder(kProgramOutput, static_cast<std::size_t>(o.seconds * kRate));
    rig.keyboard.Connect(rig.keyboard.Out(), kProgramMidiInput);
    std::this_thread::sleep_for(3s);  // start-up done, the first paints over
    if (Wants(o, "rest")) {
      rig.Chord(0x90);
      std::this_thread::sleep_for(500ms);
      rest = Take(rig, recorder, server, o.seconds);
      rig.Chord(0x80);
      std::this_thread::sleep_for(1s);
    }
    if (Wants(o, "busy")) {
      const bench::BusyLoops loops;
      rig.Chord(0x90);
      std::this_thread::sleep_for(500ms);
      busy = Take(rig, recorder, server, o.seconds);
      rig.Chord(0x80);
      std::this_thread::sleep_for(1s);
    }
    if (Wants(o, "knob")) {
      const bench::BusyLoops loops;
      // The reproducer's program, whose filter and pan the knobs move.
      rig.keyboard.Send({{0xC0, 0x40}});
      WaitUntil([&] { return rig.keyboard.Sent(); }, 2s);
      std::this_thread::sleep_for(300ms);
      rig.Chord(0x90);
      std::this_thread::sleep_for(500ms);
      {
        const KnobSweep knobs(rig.keyboard, 50);
        knob = Take(rig, recorder, server, o.seconds);
      }
      rig.Chord(0x80);
    }
    if (!Quit(program, 20s)) std::fprintf(stderr, "the program did not quit; killed\n");
  }
  std::string panelLate;
  if (Wants(o, "panel")) {
    WaitForProgramGone(rig);
    const fs::path log = root / "panel.log";
    // Its measure runs past the take, so the whole take is under load.
    const pid_t driver =
        Spawn(Beside("bench_panel_load"), {std::to_string(o.seconds + 8.0)}, root / "panel", log);
    if (WaitForProgramPorts(rig)) {
      audio_test::JackRecorder recorder(kProgramOutput,
                                        static_cast<std::size_t>(o.seconds * kRate));
      std::this_thread::sleep_for(3s);  // its notes struck, its measure begun
      panel = Take(rig, recorder, server, o.seconds);
      int status = 0;
      WaitUntil([&] { return ::waitpid(driver, &status, WNOHANG) == driver; },
                std::chrono::duration<double>(60.0));
      panelLate = LateBuffersLine(log);
    } else {
      std::fprintf(stderr, "the panel benchmark did not start; see %s\n", log.c_str());
    }
    Quit(driver, 5s);
  }

  std::printf("server %s (dummy, 48000 Hz, 256 frames), %.0f s chord each, %s, %ld cores\n",
              server.Name().c_str(), o.seconds,
              std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "X server",
              ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf(
      "gaps: runs of exact silence of 32 samples or more; cycles: of them, whole buffers (the "
      "rest is silence in the sound itself); longest in samples\n");
  std::printf("%-12s | %-38s | %-32s | %s\n", "", "program", "reference (plain JACK client)",
              "server");
  std::printf("%-12s | %5s %6s %7s %9s %7s | %5s %7s %9s %7s | %6s %6s %6s\n", "condition", "gaps",
              "cycles", "longest", "silent ms", "rms", "gaps", "longest", "silent ms", "rms",
              "xruns", "late", "synth");
  if (rest) PrintRow("at rest", *rest);
  if (panel) PrintRow("panel driven", *panel);
  if (busy) PrintRow("busy cores", *busy);
  if (knob) PrintRow("knobs, busy", *knob);
  std::printf(
      "xruns: reported to the reference client; late: cycles the server logged as \"was not "
      "finished\", synth: of those, the synthesizer's\n");
  if (!panelLate.empty()) std::printf("panel benchmark's own count: %s\n", panelLate.c_str());
  return 0;
}

// How the server does after a run: it runs, its graph carries the
// reference's sound, and it no longer logs late cycles every cycle (some 190
// a second when stuck; a loaded machine makes a few late now and then).
struct ServerState {
  bool running = false;
  double referenceLevel = 0.0;
  std::size_t late = 0;
  bool Sound() const { return running && referenceLevel > kSounding && late < 90; }
};

ServerState CheckServer(Rig& rig, const bench::LoggedJackServer& server) {
  ServerState state;
  const auto logAt = server.LogSize();
  state.running = server.Running();
  rig.reference.Arm(static_cast<std::size_t>(1.0 * kRate));
  if (WaitUntil([&] { return rig.reference.Full(); }, 5s)) {
    state.referenceLevel = audio_test::Rms(rig.reference.Samples());
  }
  state.late = CountLateCycles(server.LogSince(logAt)).all;
  return state;
}

// One start, play, quit; true when the server came out of it sound (at
// last).
bool StartPlayQuit(int run, Rig& rig, bench::LoggedJackServer& server, const fs::path& root,
                   int& failures, int& troubles) {
  const fs::path folder = root / ("run-" + std::to_string(run));
  const auto logAt = server.LogSize();
  const auto started = std::chrono::steady_clock::now();
  const pid_t program = Spawn(Beside("HalvoCorvent"), {}, folder, folder.string() + ".log");
  const bool up = WaitForProgramPorts(rig);
  const double startSeconds = Since(started);
  double level = 0.0;
  bool filled = false;
  bench::SilenceRuns gaps;
  if (up) {
    audio_test::JackRecorder recorder(kProgramOutput, static_cast<std::size_t>(3.0 * kRate));
    rig.keyboard.Connect(rig.keyboard.Out(), kProgramMidiInput);
    // A program still starting on a loaded machine may not take the notes
    // yet; a second is enough, and no user plays sooner.
    std::this_thread::sleep_for(1s);
    rig.Chord(0x90);
    std::this_thread::sleep_for(300ms);
    recorder.Arm(static_cast<std::size_t>(3.0 * kRate));
    filled = WaitUntil([&] { return recorder.Full(); }, 15s);
    if (filled) {
      const std::vector<float> take = recorder.Samples();
      level = audio_test::Rms(take);
      gaps = bench::CountSilenceRuns(take);
    }
    // Quit while the chord still sounds, as a musician closing it would.
  }
  int status = 0;
  const bool quit = Quit(program, 20s, &status);
  const LateCycles duringRun = CountLateCycles(server.LogSince(logAt));

  // Afterwards: the server runs, its graph still carries the reference, and
  // it no longer logs late cycles; if not, once more a while later, to tell
  // a server stuck for good from one that comes back.
  std::this_thread::sleep_for(500ms);
  ServerState after = CheckServer(rig, server);
  std::string state = after.Sound() ? "ok" : (after.running ? "STUCK" : "GONE");
  if (!after.Sound()) {
    std::this_thread::sleep_for(5s);
    const ServerState later = CheckServer(rig, server);
    state += later.Sound() ? ", recovered 5 s later" : ", still 5 s later";
    after = later;
  }
  const bool sounded = filled && level > kSounding;
  std::printf(
      "run %2d: start %5.2f s, %s (rms %.3f, %zu gaps, longest %zu), quit %s (status %d), "
      "late cycles during %zu (synth %zu), server %s, reference rms %.3f, late after quit %zu\n",
      run, startSeconds,
      sounded ? "sounded" : (!up ? "NOT STARTED" : (filled ? "SILENT" : "SILENT, take stalled")),
      level, gaps.count, gaps.longest, quit ? "ok" : "KILLED",
      WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), duringRun.all,
      duringRun.synthesizer, state.c_str(), after.referenceLevel, after.late);
  std::fflush(stdout);
  failures += !sounded + !quit;
  troubles += state != "ok";
  return after.Sound();
}

int StartPlayQuitRuns(const Options& o, bench::LoggedJackServer& server, const fs::path& root) {
  auto rig = std::make_unique<Rig>(static_cast<std::size_t>(1.0 * kRate));
  if (!rig->Ready()) {
    std::fprintf(stderr, "the benchmark's JACK clients did not start\n");
    return 1;
  }
  std::printf("server %s (dummy, 48000 Hz, 256 frames), %d runs, busy loops on %ld cores\n",
              server.Name().c_str(), o.runs, ::sysconf(_SC_NPROCESSORS_ONLN));
  int stuck = 0, failures = 0, troubles = 0;
  {
    const bench::BusyLoops loops;
    for (int run = 1; run <= o.runs; ++run) {
      WaitForProgramGone(*rig);
      if (StartPlayQuit(run, *rig, server, root, failures, troubles)) continue;
      ++stuck;
      // Only a new server frees a stuck graph; the benchmark's clients go
      // with the old one (after it, so that none waits on it).
      server.Stop();
      rig.reset();
      server.Start();
      rig = std::make_unique<Rig>(static_cast<std::size_t>(1.0 * kRate));
      if (!rig->Ready()) {
        std::fprintf(stderr, "the server did not come back\n");
        return 1;
      }
    }
  }
  std::printf(
      "%d runs: server stuck or gone after %d, for good (restarted) after %d; program silent or "
      "killed in %d\n",
      o.runs, troubles, stuck, failures);
  return stuck > 0 ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const fs::path root = fs::temp_directory_path() / ("halvo-gaps-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  bench::LoggedJackServer server(root / "jackd.log");
  if (!server.Running()) {
    std::fprintf(stderr, "no JACK server; see %s\n", server.Log().c_str());
    return 1;
  }
  const int result = options.startPlayQuit ? StartPlayQuitRuns(options, server, root)
                                           : Gaps(options, server, root);
  std::printf("logs (the server's, the programs'): %s\n", root.c_str());
  return result;
}
