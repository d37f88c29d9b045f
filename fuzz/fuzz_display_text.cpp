// Text drawn on the main window's display, as every part of the program
// writes it (a row and a message): any bytes on any row number. A message
// lands on its row only, cleaned and cut to the display, the other rows stay
// as they were, a row that does not exist changes nothing, and the picture
// shown is exactly what a full repaint of the stored text gives.
//
// Input: byte 0 picks the row (-1..6), the rest is the message.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/DisplayText.h"
#include "display/HalvoDisplay.h"
#include "fuzz/FuzzWorld.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::World& world = fuzz::World::Get();
  world.Reset();
  HalvoDisplay& display = world.window().Display();
  const int32_t row = data[0] % 8 - 1;
  const std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string> before = SplitDisplayLines(display.text);

  world.app().ShowDisplayMessage(row, message);

  fuzz::CheckDisplay(world.window());
  const std::vector<std::string> after = SplitDisplayLines(display.text);
  const bool lands = !message.empty() && row >= 0 && row < display.Rows;
  for (int32_t r = 0; r < display.Rows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (lands && r == row) {
      fuzz::Check(after[i] == FitDisplayLine(CleanDisplayMessage(message), display.Columns),
                  "the row does not hold the message, cleaned and cut");
    } else {
      fuzz::Check(after[i] == before[i], "a message changed another row");
    }
  }

  // What the row-by-row update shows equals a repaint of every stored row.
  const QImage shown = display.Backdrop()->Image().copy();
  display.DrawDisplay();
  fuzz::Check(display.Backdrop()->Image() == shown,
              "the picture differs from a repaint of the stored text");
  return 0;
}
