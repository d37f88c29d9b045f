/*
 * Builds and shows the display's program menu. Each entry's tag is its program number in three
 * digits, and its text adds the program's name. A chosen entry's tag is parsed back to a number,
 * and the difference from the current program goes to UpdateCurrentProgram as a step.
 */
#include "display/ProgramMenu.h"

#include <charconv>
#include <cstdio>

#include "platform/Window.h"

std::string ProgramMenuTag(int32_t program) {
  char digits[16];
  // Example: 7 gives "007"; 127 stays "127"; 16 bytes hold any int.
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(program));
  return digits;
}

std::string ProgramMenuText(int32_t program, std::string_view name) {
  std::string text = "Program " + ProgramMenuTag(program) + ": ";
  text.append(name);
  return text;
}

void BuildProgramMenu(HalvoDisplay& display, const std::array<std::string, kProgramCount>& names,
                      int32_t currentProgram) {
  auto root = std::make_shared<platform::MenuItem>();
  // Entries are appended in program order, so child index i is program i, which the retexting and
  // the tick both use.
  for (int32_t program = 0; program < kProgramCount; ++program) {
    root->Append(std::make_shared<platform::MenuItem>(
        ProgramMenuText(program, names[static_cast<std::size_t>(program)]),
        ProgramMenuTag(program)));
  }
  display.Menu = std::move(root);
  display.MenuSelection = currentProgram;
}

void RetextProgramMenu(HalvoDisplay& display, const std::array<std::string, kProgramCount>& names) {
  for (int32_t program = 0; program < kProgramCount; ++program) {
    RetextProgramMenuEntry(display, program, names[static_cast<std::size_t>(program)]);
  }
}

void RetextProgramMenuEntry(HalvoDisplay& display, int32_t program, std::string_view name) {
  // No menu yet, or an index outside the children, leaves everything as it is.
  if (!display.Menu || program < 0 || program >= display.Menu->Count()) return;
  display.Menu->Child(program)->SetText(ProgramMenuText(program, name));
}

bool IsProgramMenuClick(const HalvoDisplay& display, int x, int y) {
  return x >= 0 && x <= display.Width() && y >= 0 && y <= kProgramRowBottom;
}

bool ShowProgramMenu(HalvoDisplay& display, const std::function<int32_t()>& currentProgram) {
  if (!display.Menu) return false;
  const platform::MenuItem& menu = *display.Menu;
  // At most one entry is ticked; none is ticked when MenuSelection matches no index.
  for (int i = 0; i < menu.Count(); ++i) menu.Child(i)->SetChecked(i == display.MenuSelection);
  const platform::Window& window = display.ParentWindow();
  // The display's position within the window plus the window's position gives screen coordinates.
  const auto chosen = menu.PopUp(window.Left() + display.Left(), window.Top() + display.Top());
  if (!chosen) return false;
  int32_t program = 0;
  const std::string& tag = chosen->Tag();
  // The whole tag must parse as a number; "007" gives 7, and anything with extra characters is
  // rejected.
  const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), program);
  if (error != std::errc() || end != tag.data() + tag.size()) return false;
  display.MenuSelection = program;
  // The current program is read after the pop-up closes; selection 10 with current 7 gives step 3.
  if (display.UpdateCurrentProgram) display.UpdateCurrentProgram(program - currentProgram());
  return true;
}
