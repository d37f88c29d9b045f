// The program's load into the panel drives the engine only through the
// controls' own handlers: loading the init program leaves the engine, the
// application's settings and the panel exactly as the same settings made
// by hand on the panel do, control by control.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HandlerTestSupport.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

// The parameter defaults: the program every empty slot holds.
ParamSet InitProgram() {
  ParamSet p{};
  const std::pair<int, int16_t> values[] = {
      {0, 8},     {1, 8},     {2, 8},     {9, -64},    {10, -64},  {11, -64},  {12, -699},
      {13, -699}, {14, -699}, {15, -64},  {17, -1270}, {20, -1},   {21, 3},    {23, -127},
      {24, -127}, {29, -127}, {30, -127}, {31, -1270}, {32, -127}, {37, -127}, {39, -127},
      {42, -127}, {45, 2},    {46, 64},   {72, 2},     {73, 2},    {74, 2},
  };
  for (const auto& [index, value] : values) p[static_cast<size_t>(index)] = value;
  return p;
}

// A program unlike the init program in every parameter of these sections.
ParamSet OtherProgram() {
  ParamSet p = InitProgram();
  const std::pair<int, int16_t> values[] = {
      {0, 16},   {3, 30},   {6, 5},     {9, -20},   {12, -300}, {15, -100}, {16, -50},  {17, -600},
      {18, 1},   {19, 1},   {20, -500}, {21, 1},    {22, 2},    {23, -700}, {24, -900}, {25, 1},
      {26, 1},   {27, 1},   {28, -60},  {29, -400}, {30, -800}, {31, -500}, {32, -900}, {33, -60},
      {34, 1},   {35, -30}, {36, -40},  {37, -50},  {38, -60},  {39, -70},  {40, -10},  {41, -20},
      {42, -30}, {43, -40}, {44, 1},    {45, 7},    {46, 20},   {47, 3},    {66, 1},    {67, 4},
      {68, 1},   {69, 50},  {72, 4},
  };
  for (const auto& [index, value] : values) p[static_cast<size_t>(index)] = value;
  for (int k = 1; k <= 18; ++k) p[static_cast<size_t>(47 + k)] = static_cast<int16_t>(k);
  return p;
}

// Oscillators 2 and 3 have handlers of their own, not of these sections.
bool OfOscillator2Or3(int index) {
  for (int i : {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 70, 71, 73, 74}) {
    if (index == i) return true;
  }
  return false;
}

using Snapshot = std::vector<std::pair<std::string, double>>;

class ProgramLoadHandlers : public HandlerTest {
 protected:
  void DoubleClick(NiceButton& b) {
    ticks_.Advance(1000);
    for (int i = 0; i < 2; ++i) {
      b.Event_MouseDown(2, 2);
      b.Event_MouseUp(2, 2);
    }
  }
  // A toggle clicked on and off again, so that its handler runs switched off.
  void ClickOnAndOff(const std::string& name) {
    Click(ButtonNamed(name));
    Click(ButtonNamed(name));
    ASSERT_FALSE(ButtonNamed(name).value) << name;
  }
  void Choose(const std::string& tag, bool (*press)(RivurAvoruWindow&)) {
    MenuAnswer menu(tag);
    press(W());
  }

  // The init program's settings, made on the panel as a user makes them.
  void SetInitProgramByHand() {
    Click(W().OSC1_8_Button());
    Choose("00", [](RivurAvoruWindow& w) { return w.OSC1_WaveName().MouseDown(1, 1); });
    DoubleClick(W().OSC1_Transpose());
    Slide("OSC1_Fine_Tune_Slider", -64);
    Slide("OSC1_Level_Slider", -699);
    DoubleClick(W().SubOSC1_Led());
    ClickOnAndOff("SubOSC1_Octave_Led");
    Slide("Tune_Slider", -64);
    Slide("ANA_Slider", 0);
    Slide("Volume_Slider", -1270);
    ClickOnAndOff("MONO_Button");
    ClickOnAndOff("LEGATO_Button");
    Slide("Porta_Slider", -1);
    Click(W().Key_Last_Button());
    ClickOnAndOff("RING_Slow_Button");
    Slide("RDep_Slider", -127);
    Slide("RFreq_Slider", -127);
    for (const char* name :
         {"VBR_Button", "WAH_Button", "TRM_Button", "LFO_Sync_Button", "PAN_Button"}) {
      ClickOnAndOff(name);
    }
    Slide("LFO1_Slider1", 0);
    Slide("LFO1_Slider2", -127);
    Slide("LFO1_Slider3", -127);
    Choose("SIN", [](RivurAvoruWindow& w) { return w.LFO_Waveform_Canvas().MouseDown(1, 1); });
    Slide("CutoffSlider", -1270);
    Slide("ResoSlider", -127);
    Slide("Sat_Slider", 0);
    ClickOnAndOff("ADSR_Dir_Button");
    Slide("FA1_Slider", 0);
    Slide("FD1_Slider", 0);
    Slide("FS1_Slider", -127);
    Slide("FR1_Slider", 0);
    Slide("FAMT1_Slider", -127);
    Slide("A1_Slider", 0);
    Slide("D1_Slider", 0);
    Slide("S1_Slider", -127);
    Slide("R1_Slider", 0);
    W().BendRangeArrows().Up();  // from 0 to 1
    W().BendRangeArrows().Up();  // and 2, unlit: release mode off
    Slide("PanSlider", 64);
    DoubleClick(W().TransposeField());
    for (int k = 1; k <= 18; ++k) DoubleClick(ButtonNamed("ModSW" + std::to_string(k) + "_Led"));
  }

  // Everything these sections' handlers write, and what the panel shows.
  Snapshot Take() {
    Snapshot s;
    const auto add = [&s](std::string name, double value) {
      s.emplace_back(std::move(name), value);
    };
    for (int i = 0; i < 75; ++i) {
      if (!OfOscillator2Or3(i)) add("Param " + std::to_string(i), a_.Param[static_cast<size_t>(i)]);
    }
    add("MinCutoff", a_.MinCutoff);
    add("Resonance", a_.Resonance);
    add("Q_Factor", a_.Q_Factor);
    add("Saturation", a_.Saturation);
    add("RING_Mode", a_.RING_Mode);
    add("RING_Depth", a_.RING_Depth);
    add("LFO_Vibrato", a_.LFO_Vibrato);
    add("LFO_Wah", a_.LFO_Wah);
    add("LFO_Tremolo", a_.LFO_Tremolo);
    add("LFO_AutoPan", a_.LFO_AutoPan);
    add("LFO_Sync", a_.LFO_Sync);
    add("LFO_Waveform", a_.LFO_Waveform);
    add("MonoMode", a_.MonoMode);
    add("Legato", a_.Legato);
    add("MonoKeyMode", a_.MonoKeyMode);
    add("Portamento", a_.Portamento);
    add("Glide1", a_.Glide1);
    add("Glide2", a_.Glide2);
    add("AnaLevel", a_.AnaLevel);
    add("PB_Release", a_.PB_Release);
    add("PitchBendRange", a_.PitchBendRange[0]);
    add("GlobalTranspose", a_.GlobalTranspose);
    add("window MasterCutoff", W().MasterCutoff);
    add("window MasterVolume", W().MasterVolume);
    add("window OSC1_Level", W().OSC1_Level);
    add("window CurrentWaveform1", W().CurrentWaveform1);
    for (int n = 0; n < kVoiceCount; ++n) {
      const VoiceVars& v = Voice(n);
      const std::string p = "voice " + std::to_string(n) + " ";
      const std::pair<const char*, double> values[] = {
          {"MasterCutoff", v.MasterCutoff},
          {"MinCutoff", v.MinCutoff},
          {"FilterSustain", v.FilterSustain},
          {"Reso", v.Reso},
          {"sat", v.sat},
          {"LFO_Delay", v.LFO_Delay},
          {"LFO_Depth", v.LFO_Depth},
          {"LFO_Speed", v.LFO_Speed},
          {"LFO_Vibrato", v.LFO_Vibrato},
          {"LFO_Wah", v.LFO_Wah},
          {"LFO_Tremolo", v.LFO_Tremolo},
          {"LFO_AutoPan", v.LFO_AutoPan},
          {"LFO_Waveform", v.LFO_Waveform},
          {"LFO_Status", v.LFO_Status},
          {"MasterAmp", v.MasterAmp},
          {"Attack", v.Attack},
          {"Decay", v.Decay},
          {"Sustain", v.Sustain},
          {"Release", v.Release},
          {"FilterAttack", v.FilterAttack},
          {"FilterDecay", v.FilterDecay},
          {"FilterRelease", v.FilterRelease},
          {"FADSR_Inv", v.FADSR_Inv},
          {"pan", v.pan},
          {"RING_Depth", v.RING_Depth},
          {"RING_freq", v.RING_freq},
          {"RING_mode", v.RING_mode},
          {"monoMode", v.monoMode},
          {"Glide1", v.Glide1},
          {"Glide2", v.Glide2},
          {"PB_Release", v.PB_Release},
          {"Level1", v.Level1},
          {"CurrentWaveform1", v.CurrentWaveform1},
          {"WaveIndex1", v.WaveIndex1},
          {"SubLev1", v.SubLev1},
          {"SubOct1", v.SubOct1},
      };
      for (const auto& [name, value] : values) add(p + name, value);
      for (int k = 1; k <= 18; ++k) {
        add(p + "ModSW" + std::to_string(k), ModAmount(Voice(n), k));
      }
      const VoiceObject& o = Object(n);
      add(p + "Range1", o.Range1);
      add(p + "Detune1", o.Detune1);
      add(p + "Transpose1", o.Transpose1);
      add(p + "MasterTune", o.MasterTune);
    }
    for (const char* name : {"CutoffSlider",      "ResoSlider",
                             "Sat_Slider",        "LFO1_Slider1",
                             "LFO1_Slider2",      "LFO1_Slider3",
                             "Volume_Slider",     "Tune_Slider",
                             "ANA_Slider",        "A1_Slider",
                             "D1_Slider",         "S1_Slider",
                             "R1_Slider",         "OSC1_Fine_Tune_Slider",
                             "OSC1_Level_Slider", "PanSlider",
                             "FA1_Slider",        "FD1_Slider",
                             "FS1_Slider",        "FR1_Slider",
                             "FAMT1_Slider",      "RDep_Slider",
                             "RFreq_Slider",      "Porta_Slider"}) {
      add(name, SliderNamed(name).Value());
    }
    std::vector<std::string> buttons = {
        "BendRangeField",   "TransposeField",   "VBR_Button",         "WAH_Button",
        "TRM_Button",       "LFO_Sync_Button",  "PAN_Button",         "OSC1_32_Button",
        "OSC1_16_Button",   "OSC1_8_Button",    "OSC1_4_Button",      "OSC1_2_Button",
        "OSC1_Transpose",   "SubOSC1_Led",      "SubOSC1_Octave_Led", "ADSR_Dir_Button",
        "RING_Slow_Button", "RING_Fast_Button", "MONO_Button",        "LEGATO_Button",
        "Key_Low_Button",   "Key_High_Button",  "Key_Last_Button"};
    for (int k = 1; k <= 18; ++k) buttons.push_back("ModSW" + std::to_string(k) + "_Led");
    for (const std::string& name : buttons) {
      add(name + " lit", ButtonNamed(name).value);
      add(name + " number", ButtonNamed(name).CaptionValue);
    }
    add("LFO selector's selection", W().LFO_Waveform_Canvas().MenuSelection);
    add("waveform field's selection", W().OSC1_WaveName().MenuSelection);
    return s;
  }
};

TEST_F(ProgramLoadHandlers, LoadingTheInitProgramEqualsMakingItsSettingsByHand) {
  SetInitProgramByHand();
  const Snapshot byHand = Take();
  ASSERT_EQ(a_.Param[45], 2);

  // Another program first, so that nothing the hand left behind survives.
  a_.Param = a_.ProgramTable[0] = OtherProgram();
  W().ParameterPass();
  const Snapshot other = Take();
  int changed = 0;
  for (size_t i = 0; i < other.size(); ++i) changed += other[i].second != byHand[i].second;
  EXPECT_GT(changed, 100);

  a_.Param = a_.ProgramTable[0] = InitProgram();
  a_.ChangeMode = false;
  const int64_t before = W().HandlerCalls();
  W().ParameterPass();
  // Every control of the panel set once: 28 sliders, 11 switches, the bend
  // field, the three footage groups and the key priority, the ring mode,
  // four number fields and 21 amount buttons.
  EXPECT_EQ(W().HandlerCalls() - before, 70);
  const Snapshot loaded = Take();
  ASSERT_EQ(loaded.size(), byHand.size());
  for (size_t i = 0; i < loaded.size(); ++i) {
    EXPECT_EQ(loaded[i].second, byHand[i].second) << loaded[i].first;
  }
  EXPECT_EQ(W().LFO_Waveform_Canvas().Backdrop(), SineWave_Small());
  // The loaded program is the stored one: nothing is marked as edited.
  EXPECT_FALSE(a_.ChangeMode);
  EXPECT_EQ(a_.Param, InitProgram());
}

}  // namespace
