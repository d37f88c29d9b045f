// The 64 factory presets as a player meets them: each loads through the
// panel without a value changed on the way, and played (a single note, then
// a chord) through the voices offline, each sounds, stays within full scale,
// and sounds unlike every other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfflineSynth.h"
#include "TakeAnalysis.h"
#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "programs/FactoryPresetText.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"

namespace {

using namespace preset_render;

std::string Osc(int n, const char* rest) { return "OSC" + std::to_string(n) + rest; }

// What the panel shows for each of the 75 parameters, read back from its
// controls in the parameter's own terms.
std::vector<int> PanelValues(const RivurAvoruWindow& w) {
  std::vector<int> v(75, 0);
  const auto slider = [&w](const std::string& name) {
    return w.Find<platform::Slider>(name).Value();
  };
  const auto lit = [&w](const std::string& name) { return w.Find<NiceButton>(name).value; };
  const auto number = [&w](const std::string& name) {
    return w.Find<NiceButton>(name).CaptionValue;
  };
  // The lit button of a radio group, by the value it stands for; 0 for none.
  const auto radio = [&lit](const std::vector<std::pair<int, std::string>>& group) {
    int value = 0;
    for (const auto& [stands, name] : group) {
      if (lit(name)) value = value == 0 ? stands : -1;
    }
    return value;
  };
  for (int n = 1; n <= 3; ++n) {
    v[n - 1] = radio({{32, Osc(n, "_32_Button")},
                      {16, Osc(n, "_16_Button")},
                      {8, Osc(n, "_8_Button")},
                      {4, Osc(n, "_4_Button")},
                      {2, Osc(n, "_2_Button")}});
    v[2 + n] = w.Find<WaveControlField>(Osc(n, "_WaveName")).MenuSelection;
    v[5 + n] = number(Osc(n, "_Transpose"));
    v[8 + n] = slider(Osc(n, "_Fine_Tune_Slider"));
    v[11 + n] = slider(Osc(n, "_Level_Slider"));
    v[68 + n] = number("SubOSC" + std::to_string(n) + "_Led");
    v[71 + n] = lit("SubOSC" + std::to_string(n) + "_Octave_Led") ? 4 : 2;
  }
  const std::pair<int, const char*> sliders[] = {
      {15, "Tune_Slider"},  {16, "ANA_Slider"},   {17, "Volume_Slider"}, {20, "Porta_Slider"},
      {23, "RDep_Slider"},  {24, "RFreq_Slider"}, {28, "LFO1_Slider1"},  {29, "LFO1_Slider2"},
      {30, "LFO1_Slider3"}, {31, "CutoffSlider"}, {32, "ResoSlider"},    {33, "Sat_Slider"},
      {35, "FA1_Slider"},   {36, "FD1_Slider"},   {37, "FS1_Slider"},    {38, "FR1_Slider"},
      {39, "FAMT1_Slider"}, {40, "A1_Slider"},    {41, "D1_Slider"},     {42, "S1_Slider"},
      {43, "R1_Slider"},    {46, "PanSlider"},
  };
  for (const auto& [index, name] : sliders) v[static_cast<size_t>(index)] = slider(name);
  const std::pair<int, const char*> switches[] = {
      {18, "MONO_Button"},    {19, "LEGATO_Button"},   {25, "VBR_Button"},
      {26, "WAH_Button"},     {27, "TRM_Button"},      {34, "ADSR_Dir_Button"},
      {44, "BendRangeField"}, {66, "LFO_Sync_Button"}, {68, "PAN_Button"},
  };
  for (const auto& [index, name] : switches) v[static_cast<size_t>(index)] = lit(name) ? 1 : 0;
  v[21] = radio({{1, "Key_Low_Button"}, {2, "Key_High_Button"}, {3, "Key_Last_Button"}});
  v[22] = lit("RING_Slow_Button") ? 1 : lit("RING_Fast_Button") ? 2 : 0;
  v[45] = number("BendRangeField");
  v[47] = number("TransposeField");
  for (int k = 1; k <= 18; ++k) {
    v[static_cast<size_t>(47 + k)] = number("ModSW" + std::to_string(k) + "_Led");
  }
  v[67] = w.Find<CanvasMenu>("LFO_Waveform_Canvas").MenuSelection;
  return v;
}

class FactoryPresetSound : public testing::Test {
 protected:
  FactoryPresetSound() {
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");
  }
  ~FactoryPresetSound() override { platform::Resources::SetFolderForTesting(std::nullopt); }

  std::string Name(int p) { return synth_.Application().ProgramNames[static_cast<size_t>(p)]; }

  OfflineSynth synth_;
};

// The panel shows every stored value as it is: no control clamps one, no
// switch or radio group drops one. The edit buffer after the load is the
// stored program, all 256 values, and the controls show its 75.
TEST_F(FactoryPresetSound, EveryPresetLoadsThroughThePanelUnchanged) {
  App& a = synth_.Application();
  for (int p = 0; p < kFactoryPresetCount; ++p) {
    SCOPED_TRACE(Name(p));
    // A different program before, so that no control already shows the value.
    synth_.LoadProgram((p + 1) % kFactoryPresetCount);
    const int64_t before = synth_.Window().HandlerCalls();
    synth_.LoadProgram(p);
    EXPECT_GT(synth_.Window().HandlerCalls(), before);
    const ParamSet& stored = a.ProgramTable[static_cast<size_t>(p)];
    EXPECT_EQ(a.Param, stored);
    const std::vector<int> shown = PanelValues(synth_.Window());
    for (int i = 0; i < 75; ++i) {
      EXPECT_EQ(shown[static_cast<size_t>(i)], stored[static_cast<size_t>(i)]) << "parameter " << i;
    }
  }
}

TEST_F(FactoryPresetSound, EveryPresetSoundsWithinFullScaleAndUnlikeTheOthers) {
  // A note or chord whose loudest moment is quieter than this is not heard
  // for what it is.
  constexpr double kAudibleDb = -30.0;
  // Takes closer than this, on average over their envelopes and spectra,
  // would be heard as the same sound.
  constexpr double kSameSoundDb = 1.0;
  std::vector<SoundPrint> prints;
  for (int p = 0; p < kFactoryPresetCount; ++p) {
    SCOPED_TRACE(Name(p));
    synth_.LoadProgram(p);
    const Take take = synth_.Render(PresetScore(), kPresetTakeSeconds);
    prints.push_back(PrintOf(take));
    const TakeFigures f = Measure(take);
    EXPECT_TRUE(f.finite);
    EXPECT_LE(f.peak, 1.0f);
    EXPECT_GT(f.noteLoudestDb, kAudibleDb);
    EXPECT_GT(f.chordLoudestDb, kAudibleDb);
  }
  for (int p = 0; p < kFactoryPresetCount; ++p) {
    for (int q = p + 1; q < kFactoryPresetCount; ++q) {
      EXPECT_GT(SoundDistanceDb(prints[static_cast<size_t>(p)], prints[static_cast<size_t>(q)]),
                kSameSoundDb)
          << Name(p) << " and " << Name(q);
    }
  }
}

}  // namespace
