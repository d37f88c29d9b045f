// The preferences file read at start-up: any bytes in its place. A file
// that passes the shape test restores the memory; any other is kept aside,
// byte for byte, before the default text replaces it and the factory
// presets load. Either way the main window stands on a screen, the values
// restored lie within their ranges, and the memory would be written back as
// a valid file.
//
// After each input the synthesizer plays what the input left, and every
// voice must render finite sound (fuzz::PlayAndRender).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "fuzz/FuzzWorld.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MyMidiPort.h"
#include "platform/Screens.h"
#include "platform/TextFile.h"
#include "programs/PreferencesFile.h"
#include "programs/ProgramText.h"
#include "voice/CoreAudioModule.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<fs::path> KeptAside(const fs::path& folder) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != programs::kPreferencesFileName) kept.push_back(entry.path());
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fs::path config = fuzz::StartProcess() / "config";
  fs::remove_all(config);
  fs::create_directories(config);
  const fs::path file = config / programs::kPreferencesFileName;
  const std::string content(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out << content;
  }

  auto app = std::make_unique<App>();
  fuzz::StartUpState(*app);
  const bool valid = programs::IsPreferencesText(programs::WithoutByteOrderMark(content),
                                                 programs::CountFields(app->DefaultPreferences));

  app->ReadPreferencesFile();

  fuzz::Check(app->RivurAvoru && app->RivurAvoru->Visible(), "no main window after the read");
  RivurAvoruWindow& window = *app->RivurAvoru;
  fuzz::Check(
      platform::IsOnSomeScreen(window.Left(), window.Top(), window.Width(), window.Height()),
      "the main window stands on no screen");
  fuzz::Check(app->port->CurrentChannel >= 0 && app->port->CurrentChannel <= 16,
              "the receive channel outside 0..16");
  fuzz::CheckProgramMemory(*app);
  fuzz::CheckTuning(*app);
  fuzz::CheckDisplay(window);
  const std::vector<fs::path> kept = KeptAside(config);
  if (valid) {
    fuzz::Check(kept.empty(), "a valid preferences file was kept aside");
    fuzz::Check(ReadBytes(file) == content, "a valid preferences file was rewritten");
    const std::vector<std::string> lines =
        platform::SplitLines(programs::WithoutByteOrderMark(content));
    for (int p = 0; p < kProgramCount; ++p) {
      fuzz::Check(
          app->ProgramTable[static_cast<std::size_t>(p)] ==
              programs::ParseValuesLine(lines[static_cast<std::size_t>(programs::ValuesEntry(p))]),
          "a stored program was not restored");
    }
  } else {
    fuzz::Check(ReadBytes(file) == app->DefaultPreferences,
                "the default text did not replace an invalid preferences file");
    if (content == app->DefaultPreferences) {
      fuzz::Check(kept.empty(), "the default text was kept aside");
    } else {
      fuzz::Check(kept.size() == 1 && ReadBytes(kept.front()) == content,
                  "an invalid preferences file was not kept aside byte for byte");
    }
    fuzz::Check(app->CurrentProgram == 0 && app->Param == app->ProgramTable[0],
                "the factory presets did not load");
  }

  // What the restored memory sounds like, from silence.
  fuzz::QuietVoices(*app);
  fuzz::PlayAndRender(*app);

  app->RivurAvoru.reset();
  app.reset();
  CoreAudioModule.Release();
  return 0;
}
