// The MIDI section: the source and destination pop-ups and the receive-channel field with its
// arrows.
#include <charconv>
#include <string>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MidiAccess.h"
#include "midi/MidiTexts.h"
#include "midi/MyMidiPort.h"
#include "platform/Keyboard.h"
#include "platform/MenuItem.h"
#include "platform/MouseCursor.h"
#include "platform/PopupMenu.h"
#include "skin/ControlMenu.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

constexpr int32_t kChannels = 16;
constexpr char kChannelItemPrefix[] = "MIDI Channel: ";

// The number at the start of a text, as the field and the menu tags hold
// it ("7" gives 7); 0 when there is none.
int32_t LeadingInteger(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  while (begin != text.data() + text.size() && *begin == ' ') ++begin;
  const auto result = std::from_chars(begin, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// A new receive channel from the field or its arrows: the voices fall
// silent at once and the held keys are forgotten, then the field shows the
// channel and the input port takes it.
void ShowAndSetChannel(RivurAvoruWindow& window, MenuField& field, const std::string& text) {
  window.StopSoundSoft();
  field.SetText(text);
  field.Refresh();
  midi::InputPort().CurrentChannel = LeadingInteger(field.Text());
}

}  // namespace

void RivurAvoruWindow::Spopup_Change() {
  App& a = app();
  // The first change after start-up only ends the start-up selection.
  if (a.MIDI_Start) {
    a.MIDI_Start = false;
    return;
  }
  a.DisconnectAll();
  platform::PopupMenu& popup = Spopup();
  if (popup.Text() == midi::kAllSources) {
    a.ConnectAll();
    return;
  }
  const int row = popup.ListIndex();
  if (row < 0 || row >= static_cast<int>(a.realSources.size())) return;
  const auto& source = a.realSources[static_cast<std::size_t>(row)];
  if (!source) return;
  a.currentSource = source;
  midi::InputPort().ConnectSource(a.currentSource);
}

void RivurAvoruWindow::Dpopup_Change() {
  App& a = app();
  platform::PopupMenu& popup = Dpopup();
  if (popup.Text() == midi::kAllDestinations) {
    a.currentDest = nullptr;
    a.AllDestinations = true;
    return;
  }
  const int row = popup.ListIndex();
  a.currentDest = row >= 0 && row < static_cast<int>(a.realDestinations.size())
                      ? a.realDestinations[static_cast<std::size_t>(row)]
                      : nullptr;
  a.AllDestinations = false;
}

void RivurAvoruWindow::ChannelField_GotFocus() {}
void RivurAvoruWindow::ChannelField_LostFocus() {}

bool RivurAvoruWindow::ChannelField_KeyDown(const std::string& key) {
  if (!platform::Keyboard::CommandKey()) return false;
  if (key == "C" || key == "c") ChannelField().Copy();
  return true;
}

void RivurAvoruWindow::ChannelField_Open() {
  MenuField& field = ChannelField();
  field.Menu = std::make_shared<platform::MenuItem>();
  for (int32_t channel = 1; channel <= kChannels; ++channel) {
    const std::string number = std::to_string(channel);
    field.Menu->Append(std::make_shared<platform::MenuItem>(kChannelItemPrefix + number, number));
  }
  field.MenuSelection = midi::InputPort().CurrentChannel - 1;
}

bool RivurAvoruWindow::ChannelField_MouseDown(int32_t, int32_t) {
  MenuField& field = ChannelField();
  const std::shared_ptr<platform::MenuItem> chosen =
      ShowControlMenu(field.Menu, field.MenuSelection, field);
  // Choosing the channel already set changes nothing and silences nothing.
  if (!chosen || LeadingInteger(chosen->Tag()) - 1 == field.MenuSelection) return true;
  StopSoundSoft();
  field.MenuSelection = LeadingInteger(chosen->Tag()) - 1;
  field.SetText(chosen->Tag());
  field.Refresh();
  midi::InputPort().CurrentChannel = LeadingInteger(field.Text());
  return true;
}

// The arrows step the channel the field shows, 1..16, without wrapping.
void RivurAvoruWindow::ChannelArrows_Down() {
  MenuField& field = ChannelField();
  const int32_t shown = LeadingInteger(field.Text());
  if (shown <= 1) return;
  ShowAndSetChannel(*this, field, std::to_string(shown - 1));
  field.MenuSelection = midi::InputPort().CurrentChannel - 1;
}

void RivurAvoruWindow::ChannelArrows_Up() {
  MenuField& field = ChannelField();
  const int32_t shown = LeadingInteger(field.Text());
  if (shown >= kChannels) return;
  ShowAndSetChannel(*this, field, std::to_string(shown + 1));
  field.MenuSelection = midi::InputPort().CurrentChannel - 1;
}

void RivurAvoruWindow::ChannelArrows_MouseEnter() {
  platform::SetApplicationCursor(FingerPointer());
}

void RivurAvoruWindow::ChannelArrows_MouseExit() {
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
}
