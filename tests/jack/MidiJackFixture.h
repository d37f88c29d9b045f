// What the MIDI integration tests share: a fixture with the voices and the
// MIDI client on JACK the way start-up makes them, and a test client
// (JackMidiPeer.h) playing keyboard or sequencer.
#pragma once

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "JackMidiPeer.h"
#include "PrivateJackServer.h"
#include "VoiceJackSupport.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/StopSoundSoft.h"
#include "midi/MyMidiPort.h"
#include "platform/MemoryBlock.h"
#include "platform/MessageBox.h"
#include "platform/MidiObjects.h"
#include "platform/Resources.h"

namespace audio_test {

// Every wait is generous: a loaded machine may be slow, never this slow.
inline constexpr std::chrono::seconds kMidiWait{10};

// An environment variable set for a scope, then restored.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvironmentValue() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A JACK server of the test's own (PrivateJackServer.h) that prints into a
// file, removed at the end; once it answers, the clients the test opens use
// it.
class LoggedPrivateJackServer {
 public:
  explicit LoggedPrivateJackServer(const std::string& prefix)
      : name_(prefix + std::to_string(getpid())),
        log_(testing::TempDir() + name_ + ".log"),
        server_(name_, log_) {}
  ~LoggedPrivateJackServer() {
    server_.Stop();
    std::remove(log_.c_str());
  }
  LoggedPrivateJackServer(const LoggedPrivateJackServer&) = delete;
  LoggedPrivateJackServer& operator=(const LoggedPrivateJackServer&) = delete;

  const std::string& Name() const { return name_; }
  // Waits until it answers; from then on it is the default server.
  bool Answers() {
    if (!server_.Answers()) return false;
    onIt_.emplace("JACK_DEFAULT_SERVER", name_.c_str());
    return true;
  }
  // Stops it and gives what it printed.
  std::string StopAndRead() {
    server_.Stop();
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string name_;
  std::string log_;
  EnvironmentValue noReservation_{"JACK_NO_AUDIO_RESERVATION", "1"};
  PrivateJackServer server_;
  std::optional<EnvironmentValue> onIt_;
};

class MidiJack : public VoiceJackTest {
 protected:
  void SetUp() override {
    VoiceJackTest::SetUp();
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");
    platform::setMessageBoxHook([this](const std::string& text) { messages_.push_back(text); });
    app_->SysexBlock_408 = std::make_shared<platform::MemoryBlock>(408);
    app_->SysexBlock_409 = std::make_shared<platform::MemoryBlock>(409);
    app_->SysexBlock_21 = std::make_shared<platform::MemoryBlock>(21);
  }
  void TearDown() override {
    main_window::StopSoundSoft();
    VoiceJackTest::TearDown();
    platform::setMessageBoxHook({});
    platform::Resources::SetFolderForTesting(std::nullopt);
  }

  // What start-up does on JACK: the MIDI set-up, the main window, the first
  // refill of the pop-ups ("ALL SOURCES"); then the receive channel.
  void StartMidi(int32_t channel) {
    app_->InitMIDI();
    OpenWindowOnMidi(channel);
  }
  // The part after the MIDI set-up.
  void OpenWindowOnMidi(int32_t channel) {
    ASSERT_TRUE(app_->MIDI_OK);
    ASSERT_EQ(app_->client->BackendKind(), platform::MidiBackendKind::Jack);
    app_->MIDI_Start = true;
    // The window's opening makes the voices again and loads the current
    // program into them: the default one, as on a first start.
    app_->ParameterInit();
    app_->ProgramTableInit();
    app_->RivurAvoru = std::make_shared<RivurAvoruWindow>();
    app_->MIDI_ON = true;
    app_->UpdateSetup();
    app_->UpdateDestinations();
    app_->port->CurrentChannel = channel;
  }
  // A new MIDI device is listed and connected through "ALL SOURCES" once
  // the set-up notices of its ports have been handled.
  void WaitUntilConnected(const JackMidiPeer& peer) {
    jack_port_t* inport = jack_port_by_name(peer.Client(), Ours("inport").c_str());
    ASSERT_NE(inport, nullptr);
    const std::string in = peer.In();
    ASSERT_TRUE(runEventLoopUntil(
        [&] {
          const auto& destinations = app_->MIDI_Dest_Array;
          return std::find(destinations.begin(), destinations.end(), in) != destinations.end() &&
                 jack_port_connected_to(inport, peer.Out().c_str());
        },
        kMidiWait));
  }
  // Our ports' full names.
  std::string Ours(const std::string& port) const {
    const std::string thru = app_->RivurAvoru_Thru->Address();
    return thru.substr(0, thru.find(':') + 1) + port;
  }
  void Send(JackMidiPeer& peer, std::vector<JackMidiPeer::Bytes> events) {
    ASSERT_TRUE(runEventLoopUntil([&] { return peer.Sent(); }, kMidiWait));
    ASSERT_TRUE(peer.Send(std::move(events)));
    ASSERT_TRUE(runEventLoopUntil([&] { return peer.Sent(); }, kMidiWait));
  }
  bool AllIdle() const {
    for (int v = 0; v < kVoiceCount; ++v) {
      if (Voice(v).Stage() != StageIdle) return false;
    }
    return true;
  }
  const platform::AudioDevice& Device() const { return *CoreAudioModule.Voice0->device; }

  EnvironmentValue jackMidi_{"HALVO_MIDI", "jack"};
  std::vector<std::string> messages_;
};

}  // namespace audio_test
