// A benchmark that runs the program in its own process: private folders
// for the preferences, the home folder and the runtime files under one
// temporary root, and JACK for audio and MIDI, so that a run never touches
// the user's own settings or sound system; then the program's entry steps
// and its launch, as the program itself takes them.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ProgramEntry.h"
#include "voice/CoreAudioModule.h"
#include "voice/Orvane.h"
#include "voice/VoiceObject.h"

namespace bench {

// Makes the folders under a root named for `prefix` and this process, and
// points the environment at them. The caller removes the root at the end.
inline std::filesystem::path PrivateFolders(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* folder : {"config", "home", "run"}) fs::create_directories(root / folder);
  fs::permissions(root / "run", fs::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("HALVO_AUDIO", "jack", 1);
  setenv("HALVO_MIDI", "jack", 1);
  return root;
}

// The plug-in bound, the file types declared, the application object made
// and launched with no document. nullptr (and a line on standard error)
// when the program did not start with its main window and voices.
inline std::unique_ptr<App> LaunchInProcess() {
  if (!BindPluginAtEntry([] { Orvane(); })) return nullptr;
  FileTypes::Register();
  std::unique_ptr<App> application = NewAppInstance();
  application->Launch({});
  if (!application->RivurAvoru || !CoreAudioModule.Voice0 || !CoreAudioModule.Voice0->device) {
    std::fprintf(stderr, "the synthesizer did not start\n");
    return nullptr;
  }
  return application;
}

}  // namespace bench
