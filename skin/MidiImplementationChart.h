// The rear panel's face: the rear-panel picture, the frame around the row of
// function buttons, and the MIDI implementation chart, the synthesizer's own
// sheet of the MIDI messages it receives.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Graphics;
}

// One text of the chart: its baseline's left end and its size in pixels.
struct ChartText {
  std::string text;
  int x;
  int y;
  int size;
};

// Every text of the chart in drawing order: the heading, then each column
// pair's rows top to bottom (label before description), then the note.
const std::vector<ChartText>& MidiImplementationChartTexts();

// Paints the whole rear panel on g (851 x 590).
void PaintRearPanel(platform::Graphics& g);
