// The program menu of the main window's display: what its entries hold and
// how a click on the program row shows it. Entry i stands for program i, its
// text "Program 007: name" (three digits), its tag the three digits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "display/HalvoDisplay.h"

// The lowest y (display coordinates) of a click that still opens the menu:
// the top border and row 0, the program row.
inline constexpr int kProgramRowBottom = 18;

// The three-digit tag of a program and the text of its entry.
std::string ProgramMenuTag(int32_t program);
std::string ProgramMenuText(int32_t program, std::string_view name);

// Builds the menu once: a new root with one entry per program, in order,
// then MenuSelection = currentProgram.
void BuildProgramMenu(HalvoDisplay& display, const std::array<std::string, kProgramCount>& names,
                      int32_t currentProgram);
// Sets the text of every entry again from the names; tags and order stay.
void RetextProgramMenu(HalvoDisplay& display, const std::array<std::string, kProgramCount>& names);
// Sets the text of one program's entry; a program without an entry is
// ignored.
void RetextProgramMenuEntry(HalvoDisplay& display, int32_t program, std::string_view name);

// Whether a click at (x, y) in display coordinates belongs to the program
// row: 0 <= x <= Width and 0 <= y <= kProgramRowBottom.
bool IsProgramMenuClick(const HalvoDisplay& display, int x, int y);

// Shows the menu with the entry of MenuSelection ticked (and no other), its
// top-left corner at the display's top-left corner on the screen. A choice
// sets MenuSelection to the entry's tag and calls UpdateCurrentProgram with
// the step from the current program, asked for once the menu has closed (a
// program change may have come in while it was open). Answers whether an
// entry was chosen; dismissing it (or no menu yet) changes nothing.
bool ShowProgramMenu(HalvoDisplay& display, const std::function<int32_t()>& currentProgram);
