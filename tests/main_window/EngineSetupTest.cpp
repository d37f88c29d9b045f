// The soft-click offsets, the filter's sample-rate factors and the tuning
// swap of the main window.
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "display/DisplayText.h"
#include "display/HalvoDisplay.h"
#include "main_window/DisplayRows.h"
#include "platform/Slider.h"

namespace {

class EngineSetup : public LinkTest {
 protected:
  // The swap's tuning name reaches the display through the main window.
  EngineSetup() { a_.RivurAvoru = window_; }
  std::string Row(std::size_t r) {
    const auto rows = SplitDisplayLines(W().Display().text);
    return r < rows.size() ? rows[r] : "";
  }
  void WriteRow(int32_t row, const std::string& text) {
    W().Display().SingleLine = text;
    W().Display().SingleLineRow = row;
    W().Display().DrawDisplay();
  }
  // Sets a slider without running its handler.
  void Quietly(platform::Slider& slider, int value) {
    slider.ValueChanged = nullptr;
    slider.SetValue(value);
  }
};

TEST_F(EngineSetup, SoftClickOffsetsGoToTheAppAndTheExistingVoices) {
  CoreAudioModule.Voice1.reset();
  W().Init_ADSR();
  EXPECT_EQ(a_.SoftClickAttack, 1.5f);
  EXPECT_EQ(a_.SoftClickDecay, 0.0f);
  EXPECT_EQ(a_.SoftClickRelease, 6.0f);
  for (int v : {0, 2, 3}) {
    EXPECT_EQ(Voice(v).SoftClickAttack, 1.5f) << v;
    EXPECT_EQ(Voice(v).SoftClickRelease, 6.0f) << v;
  }
  EXPECT_EQ(V01.SoftClickAttack, 0.0f);
  EXPECT_EQ(V01.SoftClickRelease, 0.0f);
}

TEST_F(EngineSetup, FilterFactorsFollowTheSampleRateAndTheFilterSliders) {
  a_.SampleRate = 44100.0;
  Quietly(W().CutoffSlider(), -635);
  Quietly(W().ResoSlider(), -635);
  Quietly(W().FAMT1_Slider(), -64);
  Quietly(W().FS1_Slider(), -127);
  CoreAudioModule.Voice2.reset();
  W().FilterFactorsRefresh();
  EXPECT_NEAR(a_.Cutoff_Factor, 0.453515, 1e-6);
  EXPECT_NEAR(a_.MaxWahCutoff, 0.498866, 1e-6);
  EXPECT_NEAR(a_.BaseCutoff, 0.000453515, 1e-9);
  EXPECT_NEAR(a_.Resonance, 0.2218, 1e-4);
  EXPECT_NEAR(W().MasterCutoff * 44100.0, 4457.0, 1.0);
  EXPECT_NEAR(a_.MinCutoff, (1.0 - 64.0 / 127.0) * W().MasterCutoff, 1e-7);
  for (int v : {0, 1, 3}) {
    const VoiceVars& s = Voice(v);
    EXPECT_EQ(s.MasterCutoff, W().MasterCutoff) << v;
    EXPECT_FLOAT_EQ(s.FilterSustain, 1.0f) << v;  // sustain at the top
    EXPECT_EQ(s.Reso, static_cast<float>(a_.Resonance)) << v;
    EXPECT_EQ(s.MinCutoff, a_.MinCutoff) << v;
    EXPECT_EQ(s.BaseCutoff, a_.BaseCutoff) << v;
    EXPECT_EQ(s.maxWahCutoff, a_.MaxWahCutoff) << v;
  }
  EXPECT_EQ(V02.MasterCutoff, 0.0f);

  // The cutoff at its lowest: the envelope cannot go below the floor, and
  // the sustain at the bottom is then the whole cutoff.
  Quietly(W().CutoffSlider(), -127);
  Quietly(W().FS1_Slider(), 0);
  W().FilterFactorsRefresh();
  EXPECT_EQ(W().MasterCutoff, a_.BaseCutoff);
  EXPECT_EQ(a_.MinCutoff, a_.BaseCutoff);
  EXPECT_EQ(V00.FilterSustain, 1.0f);

  // Without a sample rate nothing changes.
  a_.SampleRate = 0.0;
  a_.Cutoff_Factor = 7.0;
  W().FilterFactorsRefresh();
  EXPECT_EQ(a_.Cutoff_Factor, 7.0);
}

TEST_F(EngineSetup, TheSwapAlternatesAndClearsALeftoverMessage) {
  // Start-up leaves equal temperament active and the mirrored tuning stashed.
  ASSERT_FALSE(a_.CustomTuning);
  WriteRow(4, "Bank file saved to disk");
  W().SwapInternalTuning();
  EXPECT_TRUE(a_.CustomTuning);
  EXPECT_EQ(Row(1), "Tuning: Inverse 12-tone ET");
  EXPECT_EQ(Row(4), " ");

  a_.STORE_Status = true;
  WriteRow(4, "Store to which program?");
  W().SwapInternalTuning();
  EXPECT_FALSE(a_.CustomTuning);
  EXPECT_EQ(Row(1), "Tuning: 12-tone Equal Temp.");
  EXPECT_EQ(Row(4), "Store to which program?");
  EXPECT_FALSE(a_.ChangeMode);
}

TEST_F(EngineSetup, AnEmptyMessageRowIsNotWritten) {
  const auto before = W().Display().PreviousBackdrop;
  ASSERT_EQ(main_window::MessageRowText(W().Display()), "");
  W().SwapInternalTuning();
  // Row 1 was written; row 4 stayed as it was.
  EXPECT_EQ(Row(4), "");
  EXPECT_NE(W().Display().PreviousBackdrop, before);
}

}  // namespace
