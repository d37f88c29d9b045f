// The LFO's six shapes as the panel shows them: the entry of the shape
// selector's menu (text and tag) and the small picture the selector shows
// while the shape is chosen. Shape numbers are those of App.LFO_Waveform.
#pragma once

#include <array>
#include <cstdint>

#include "skin/SkinPictures.h"

namespace main_window {

struct LfoShape {
  const char* text;
  const char* tag;
  SkinPicture (*picture)();
};

inline constexpr int32_t kLfoShapeCount = 6;

inline const std::array<LfoShape, kLfoShapeCount>& LfoShapes() {
  static const std::array<LfoShape, kLfoShapeCount> shapes{{
      {"Sine Wave", "SIN", &SineWave_Small},
      {"Triangle Wave", "TRI", &TriangleWave_Small},
      {"Square Wave", "SQR", &SquareWave_Small},
      {"Ascending Sawtooth Wave", "SAW1", &SawWave1_Small},
      {"Descending Sawtooth Wave", "SAW2", &SawWave2_Small},
      {"Random Generator", "RND", &RandomWave_Small},
  }};
  return shapes;
}

// Shape n, or nullptr for a number that is no shape.
inline const LfoShape* FindLfoShape(int32_t n) {
  if (n < 0 || n >= kLfoShapeCount) return nullptr;
  return &LfoShapes()[static_cast<std::size_t>(n)];
}

}  // namespace main_window
