// The MIDI source and destination lists behind the "Src." and "Dst."
// pop-ups: built at start-up, rebuilt in full on every set-up change with
// the user's choice kept by its text, and the connect-all and
// disconnect-all of the input port.
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ErrorCodes.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/EndpointText.h"
#include "midi/MidiAccess.h"
#include "midi/MidiTexts.h"
#include "midi/MyMidiPort.h"
#include "platform/MessageBox.h"
#include "platform/PopupMenu.h"

namespace {

using EndpointList = std::vector<std::shared_ptr<platform::MidiEndpoint>>;
using Lister = int32_t (platform::MidiClient::*)();
using Getter = std::shared_ptr<platform::MidiEndpoint> (platform::MidiClient::*)(int32_t) const;

// The first build: appended to what the list holds (it is empty then); an
// endpoint the system could not give stays nil with an empty text.
void BuildList(Lister count, Getter get, EndpointList& endpoints, std::vector<std::string>& texts,
               const char* noneMessage) {
  platform::MidiClient& client = midi::Client();
  const int32_t n = (client.*count)();
  texts.resize(static_cast<std::size_t>(n));
  if (n == 0) {
    platform::MsgBox(noneMessage);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    const std::shared_ptr<platform::MidiEndpoint> endpoint = (client.*get)(i);
    endpoints.push_back(endpoint);
    texts[static_cast<std::size_t>(i)] = endpoint ? midi::EndpointText(*endpoint) : std::string();
  }
}

// A rebuild: the list afresh, index for index as the system lists it.
void RebuildList(Lister count, Getter get, EndpointList& endpoints,
                 std::vector<std::string>& texts) {
  platform::MidiClient& client = midi::Client();
  endpoints.clear();
  const auto n = static_cast<std::size_t>((client.*count)());
  endpoints.assign(n, nullptr);
  texts.assign(n, std::string());
  for (std::size_t i = 0; i < n; ++i) {
    if (auto endpoint = (client.*get)(static_cast<int32_t>(i))) {
      texts[i] = midi::EndpointText(*endpoint);
      endpoints[i] = std::move(endpoint);
    }
  }
}

// One row per endpoint and the "ALL" row last; the row that showed
// `previous` before is selected again (the last of equal rows), else the
// "ALL" row. Selecting raises the pop-up's change handler.
void Refill(platform::PopupMenu& popup, const std::vector<std::string>& texts,
            const std::string& previous, const std::string& allRow) {
  popup.DeleteAllRows();
  int selected = 0;
  bool found = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    popup.AddRow(texts[i]);
    if (!previous.empty() && previous == texts[i]) {
      selected = static_cast<int>(i);
      found = true;
    }
  }
  popup.AddRow(allRow);
  if (previous.empty() || previous == allRow || !found) selected = popup.ListCount() - 1;
  popup.SetListIndex(selected);
  popup.Refresh(true);
}

}  // namespace

void App::SetupSources() {
  BuildList(&platform::MidiClient::NumberOfSources, &platform::MidiClient::GetSource, realSources,
            MIDI_Sources_Array, ErrorCodes::kNoMidiSources);
}

void App::SetupDestinations() {
  BuildList(&platform::MidiClient::NumberOfDestinations, &platform::MidiClient::GetDestination,
            realDestinations, MIDI_Dest_Array, ErrorCodes::kNoMidiDestinations);
}

void App::UpdateSetup() {
  DisconnectAll();
  RebuildList(&platform::MidiClient::NumberOfSources, &platform::MidiClient::GetSource, realSources,
              MIDI_Sources_Array);
  platform::PopupMenu& popup = midi::MainWindow().Spopup();
  Refill(popup, MIDI_Sources_Array, popup.Text(), midi::kAllSources);
}

void App::UpdateDestinations() {
  RebuildList(&platform::MidiClient::NumberOfDestinations, &platform::MidiClient::GetDestination,
              realDestinations, MIDI_Dest_Array);
  platform::PopupMenu& popup = midi::MainWindow().Dpopup();
  const std::string previous = parkedDest.empty() ? popup.Text() : parkedDest;
  Refill(popup, MIDI_Dest_Array, previous, midi::kAllDestinations);
}

void App::DisconnectAll() {
  if (RivurAvoru) RivurAvoru->StopSoundSoft();
  for (const auto& source : realSources) {
    if (source) midi::InputPort().DisconnectSource(source);
  }
  AllSources = false;
  currentSource = nullptr;
}

void App::ConnectAll() {
  if (realSources.empty()) {
    AllSources = false;
  } else {
    for (const auto& source : realSources) {
      if (source) midi::InputPort().ConnectSource(source);
    }
    AllSources = true;
  }
  currentSource = nullptr;
}
