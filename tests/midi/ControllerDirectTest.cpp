// The seven controllers that act without a control's handler: the
// modulation wheel, the LFO shape, the three waveforms, the tuning swap and
// all notes off.
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "display/DisplayText.h"
#include "main_window/EditedProgram.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

class ControllerDirect : public ControllerTest {
 protected:
  // Answers display line r, or an empty string when the display has fewer lines.
  std::string Row(std::size_t r) {
    const auto rows = SplitDisplayLines(W().Display().text);
    return r < rows.size() ? rows[r] : "";
  }
};

TEST_F(ControllerDirect, TheWheelReachesEveryVoiceSetWithoutAWindowAndMarksNothing) {
  const ParamSet param = a_.Param;
  const int64_t runs = Runs();
  // Controller 1 is the wheel. It sets ModWheel without marking the program edited, without
  // changing Param and without changing Runs().
  Send(1, 0);
  EXPECT_EQ(a_.ModWheel, 0);
  Send(1, 90);
  EXPECT_FALSE(a_.ChangeMode);
  EXPECT_EQ(a_.Param, param);
  EXPECT_EQ(Runs(), runs);

  // With the main window and the voice objects gone, the wheel still reaches each voice's
  // variables.
  a_.RivurAvoru.reset();
  CoreAudioModule.Release();
  Send(1, 127);
  EXPECT_EQ(a_.ModWheel, 127);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).ModWheel, 127) << v;
  Send(1, 0);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).ModWheel, 0) << v;
  EXPECT_EQ(a_.ModWheel, 0);
}

TEST_F(ControllerDirect, TheLfoShapeSetsTheSelectorTheExistingVoicesAndTheParameter) {
  CoreAudioModule.Voice1.reset();
  V01.LFO_Waveform = 4;
  const int64_t runs = Runs();
  Send(18, 50);  // the square
  CanvasMenu& selector = W().LFO_Waveform_Canvas();
  // Value 50 gives shape 2 on the selector, the app, each existing voice and Param[67]. Voice 1
  // has no object, so it keeps its 4.
  EXPECT_EQ(selector.MenuSelection, 2);
  EXPECT_EQ(selector.Backdrop(), SquareWave_Small());
  EXPECT_EQ(a_.LFO_Waveform, 2);
  for (int v : {0, 2, 3}) EXPECT_EQ(Voice(v).LFO_Waveform, 2) << v;
  EXPECT_EQ(V01.LFO_Waveform, 4);
  EXPECT_EQ(a_.Param[67], 2);
  EXPECT_TRUE(a_.ChangeMode);
  EXPECT_EQ(W().Display().Dot_ON_color, main_window::kEditedDotColor);
  EXPECT_EQ(Runs(), runs);

  // The shape playing already changes nothing at all.
  a_.ChangeMode = false;
  // 9 is a marker: value 39 maps to the shape already selected, so Param[67] must not be written.
  a_.Param[67] = 9;
  selector.SetBackdrop(SineWave_Small());
  Send(18, 39);
  EXPECT_EQ(a_.Param[67], 9);
  EXPECT_EQ(selector.Backdrop(), SineWave_Small());
  EXPECT_FALSE(a_.ChangeMode);

  // A stored program with the new shape is not marked as edited.
  a_.ProgramTable[static_cast<size_t>(a_.CurrentProgram)][67] = 5;
  // 127 gives the random shape. Param[67] then matches the stored program's 5, so ChangeMode stays
  // false.
  Send(18, 127);
  EXPECT_EQ(a_.Param[67], 5);
  EXPECT_EQ(selector.Backdrop(), RandomWave_Small());
  EXPECT_FALSE(a_.ChangeMode);
}

TEST_F(ControllerDirect, AWaveformControllerSelectsItsOwnOscillatorsWaveformOnly) {
  // Controller 103 drives oscillator 2, and value 64 selects waveform 44, shown as "45: " plus its
  // name. Oscillators 1 and 3 stay at 0.
  Send(103, 64);
  EXPECT_EQ(W().CurrentWaveform2, 44);
  EXPECT_EQ(a_.Param[4], 44);
  EXPECT_EQ(W().OSC2_WaveName().Text(), "45: " + a_.WaveformName[44]);
  for (int v = 0; v < kVoiceCount; ++v) {
    EXPECT_EQ(Voice(v).CurrentWaveform2, 44) << v;
    EXPECT_EQ(Voice(v).WaveIndex2, a_.GetWaveIndex(44)) << v;
    EXPECT_EQ(Voice(v).CurrentWaveform1, 0) << v;
    EXPECT_EQ(Voice(v).CurrentWaveform3, 0) << v;
  }
  EXPECT_EQ(W().CurrentWaveform1, 0);
  EXPECT_EQ(W().CurrentWaveform3, 0);
  EXPECT_TRUE(a_.ChangeMode);

  // The waveform playing already: nothing is called, nothing marked. (1
  // and 2 both give waveform 1.)
  Send(103, 1);
  EXPECT_EQ(a_.Param[4], 1);
  a_.ChangeMode = false;
  a_.Param[4] = 7;
  // 7 is a marker: value 2 maps to the waveform already playing, so Param[4] keeps it.
  Send(103, 2);
  EXPECT_EQ(a_.Param[4], 7);
  EXPECT_EQ(W().CurrentWaveform2, 1);
  EXPECT_FALSE(a_.ChangeMode);

  // Controller 104 drives oscillator 3, and 127 reaches the last waveform. Controller 102 drives
  // oscillator 1, and 0 gives the sine.
  Send(104, 127);
  EXPECT_EQ(W().OSC3_WaveName().Text(), "88: WHITE NOISE");
  Send(102, 0);  // the current one
  EXPECT_EQ(W().OSC1_WaveName().Text(), "01: SINE");
}

TEST_F(ControllerDirect, TheTuningSwapSwapsOnEveryMessageFrom64AndShowsTheTuning) {
  ASSERT_FALSE(a_.CustomTuning);
  const double a4 = a_.TuningTable[133][0];
  // Controller 119 swaps the tuning only for values of 64 and above. TuningTable[133][0] shows
  // whether the table was reloaded.
  Send(119, 63);
  EXPECT_FALSE(a_.CustomTuning);
  EXPECT_EQ(a_.TuningTable[133][0], a4);

  Send(119, 64);
  EXPECT_TRUE(a_.CustomTuning);
  EXPECT_EQ(Row(1), "Tuning: Inverse 12-tone ET");
  EXPECT_NEAR(a_.TuningTable[133][0], 233.08, 0.01);
  // A second value of 64 or above swaps back and restores the original entry exactly, and
  // ChangeMode stays off.
  Send(119, 127);
  EXPECT_FALSE(a_.CustomTuning);
  EXPECT_EQ(Row(1), "Tuning: 12-tone Equal Temp.");
  EXPECT_EQ(a_.TuningTable[133][0], a4);
  EXPECT_FALSE(a_.ChangeMode);
}

TEST_F(ControllerDirect, AllNotesOffSilencesEveryVoiceAtOnceWhateverTheValue) {
  for (int32_t value : {0, 127}) {
    SCOPED_TRACE(value);
    Press(60);
    Press(64);
    ASSERT_NE(Voice(0).Stage(), StageIdle);
    const ParamSet param = a_.Param;
    // Controller 123, whatever its value, sets every voice idle and empties the held keys and
    // VOICE_FIFO without touching Param.
    Send(123, value);
    for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).Stage(), StageIdle) << v;
    EXPECT_TRUE(a_.KeyPressedArray.empty());
    EXPECT_TRUE(a_.VOICE_FIFO.empty());
    EXPECT_EQ(a_.Param, param);
  }
}

}  // namespace
