// The drag-value fields of the MIDI box: the eighteen modulation amounts,
// the bend range with its release mode, and the global transpose.
#include <gtest/gtest.h>

#include "HandlerTestSupport.h"

namespace {

class FieldHandlers : public HandlerTest {};

// Button k of the matrix stores parameter 47 + k and reaches amount k of
// every voice set, voice objects or not, and nothing else.
TEST_F(FieldHandlers, EachMatrixButtonReachesItsOwnAmount) {
  CoreAudioModule.Release();
  for (int k = 1; k <= 18; ++k) {
    SCOPED_TRACE(k);
    const int32_t amount = k % 2 == 0 ? -64 : 63 - k;
    for (int v = 0; v < kVoiceCount; ++v) {
      for (int j = 1; j <= 18; ++j) ModAmount(Voice(v), j) = 1000 + j;
    }
    RunCase({"ModSW" + std::to_string(k),
             nullptr,
             [&] { PressNumber("ModSW" + std::to_string(k) + "_Led", amount); },
             47 + k,
             static_cast<int16_t>(amount),
             {},
             [&] {
               for (int v = 0; v < kVoiceCount; ++v) {
                 for (int j = 1; j <= 18; ++j) {
                   EXPECT_EQ(ModAmount(Voice(v), j), j == k ? amount : 1000 + j) << v << "/" << j;
                 }
               }
             }});
  }
  // A double click's reset to 0 switches the modulation off.
  NiceButton& led = W().ModSW10_Led();
  ticks_.Advance(1000);
  led.Event_MouseDown(3, 3);
  led.Event_MouseUp(3, 3);
  led.Event_MouseDown(3, 3);
  led.Event_MouseUp(3, 3);
  EXPECT_EQ(led.CaptionValue, 0);
  EXPECT_EQ(a_.Param[57], 0);
  EXPECT_EQ(V02.ModSW10, 0);
}

TEST_F(FieldHandlers, TheBendFieldSetsRangeAndReleaseMode) {
  for (int v = 0; v < kVoiceCount; ++v) Voice(v).PB_Release = 0;
  V02.SetStage(StageRelease);
  RunCase({"range 5, release mode on",
           nullptr,
           [&] {
             NiceButton& f = W().BendRangeField();
             f.CaptionValue = 5;
             f.ForceStatus(true);
             f.OutsidePress();
           },
           44,
           1,
           {Var("PB_Release", &VoiceVars::PB_Release, 1, Reach::All)},
           [&] {
             EXPECT_EQ(a_.PB_Release, 1);
             EXPECT_EQ(a_.PitchBendRange[0], 5);
             EXPECT_EQ(a_.Param[45], 5);
             // Key 69's bend limits five equal-tempered steps either way.
             EXPECT_NEAR(a_.TuningTable[69 + 64][1], -500.0, 1e-9);
             EXPECT_NEAR(a_.TuningTable[69 + 64][2], 500.0, 1e-9);
           },
           {45}});
  // Switching it off leaves the releasing voice's mode as it is.
  NiceButton& f = W().BendRangeField();
  f.ForceStatus(false);
  f.OutsidePress();
  EXPECT_EQ(a_.Param[44], 0);
  EXPECT_EQ(a_.PB_Release, 0);
  EXPECT_EQ(V00.PB_Release, 0);
  EXPECT_EQ(V01.PB_Release, 0);
  EXPECT_EQ(V02.PB_Release, 1);
  EXPECT_EQ(V03.PB_Release, 0);
  // A range a file or MIDI brings beyond 1..64 is kept as it is.
  f.CaptionValue = 70;
  f.OutsidePress();
  EXPECT_EQ(a_.Param[45], 70);
  EXPECT_EQ(a_.PitchBendRange[0], 70);
  V02.SetStage(StageIdle);
}

TEST_F(FieldHandlers, TheTransposeFieldSetsTheGlobalTransposeOnly) {
  V00.freq_OSC1 = 0.1;
  RunCase({"down a fifth",
           nullptr,
           [&] { PressNumber("TransposeField", -7); },
           47,
           -7,
           {},
           [&] {
             EXPECT_EQ(a_.GlobalTranspose, -7);
             EXPECT_EQ(V00.freq_OSC1, 0.1);
           }});
}

}  // namespace
