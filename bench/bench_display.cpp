// Cost of the display's updates on the main window's configuration: a row
// message (1,050 dots over a copy of the last picture) and a full redraw.
// Messages arrive from MIDI input on the main thread, so a row update should
// stay well below a millisecond.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "display/DotMatrixDisplay.h"

namespace {

void configure(DotMatrixDisplay& d) {
  d.SetBounds(241, 14, 369, 83);
  d.Rows = 5;
  d.Columns = 30;
  d.Dots_X = 5;
  d.Dots_Y = 7;
  d.DotSize = 1;
  d.InterDotSpace = 1;
  d.PaddingDots = 1;
  d.InterCharSpace = 1;
  d.Border_Left_Right = 4;
  d.Border_Top_Bottom = 2;
  d.DotONSpacing = false;
  d.DotOFFSpacing = true;
  d.DisplayColor = QColor(210, 224, 197);
  d.Dot_ON_color = QColor(39, 39, 39);
  d.Dot_OFF_color = QColor(170, 175, 143);
  d.Event_Open();
}

void BM_RowUpdate(benchmark::State& state) {
  DotMatrixDisplay d;
  configure(d);
  int n = 0;
  for (auto _ : state) {
    d.SingleLine = "Controller 7: value " + std::to_string(n++ % 128);
    d.SingleLineRow = 4;
    d.DrawDisplay();
  }
}
BENCHMARK(BM_RowUpdate);

void BM_FullRedraw(benchmark::State& state) {
  DotMatrixDisplay d;
  configure(d);
  d.text =
      "Prog 007: Brass Section\nTuning: 19-tone equal\n\nStore to program 009?\nPress STORE "
      "again";
  for (auto _ : state) d.DrawDisplay();
}
BENCHMARK(BM_FullRedraw);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
