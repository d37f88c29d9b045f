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
      {0, 16},    {3, 30},    {6, 5},      {9, -20},   {12, -300}, {15, -100}, {16, -50},
      {17, -600}, {18, 1},    {19, 1},     {20, -500}, {21, 1},    {22, 2},    {23, -700},
      {24, -900}, {25, 1},    {26, 1},     {27, 1},    {28, -60},  {29, -400}, {30, -800},
      {31, -500}, {32, -900}, {33, -60},   {34, 1},    {35, -30},  {36, -40},  {37, -50},
      {38, -60},  {39, -70},  {40, -10},   {41, -20},  {42, -30},  {43, -40},  {44, 1},
      {45, 7},    {46, 20},   {47, 3},     {66, 1},    {67, 4},    {68, 1},    {69, 50},
      {72, 4},    {1, 4},     {2, 32},     {4, 40},    {5, 60},    {7, -3},    {8, 9},
      {10, -100}, {11, -10},  {13, -1000}, {14, -200}, {70, 20},   {71, 127},  {73, 4},
      {74, 4},
  };
  for (const auto& [index, value] : values) p[static_cast<size_t>(index)] = value;
  for (int k = 1; k <= 18; ++k) p[static_cast<size_t>(47 + k)] = static_cast<int16_t>(k);
  return p;
}

// The load's rows in their order, each with the parameters it covers and
// the handler runs it gives for a program whose values its controls can
// show: a slider, switch, field or amount LED runs its handler once per
// parameter; a radio group or the ring pair runs the pressed button's
// handler once; the bend field takes two parameters in one press; the
// waveforms and the LFO shape are applied without a handler.
enum class Treatment { Slider, Radio, Switch, NumberField, AmountLed, RingPair, BendField, Direct };

struct LoadRows {
  Treatment treatment;
  int parameters;
};

constexpr LoadRows kLoadRows[] = {
    {Treatment::Radio, 1},        // 0: oscillator 1's footage
    {Treatment::Radio, 1},        // 1: oscillator 2's
    {Treatment::Radio, 1},        // 2: oscillator 3's
    {Treatment::Direct, 3},       // 3-5: the waveforms
    {Treatment::NumberField, 3},  // 6-8: the oscillators' transposes
    {Treatment::Slider, 6},       // 9-14: fine tunes and levels
    {Treatment::Slider, 3},       // 15-17: master tune, drift, volume
    {Treatment::Switch, 2},       // 18-19: mono, legato
    {Treatment::Slider, 1},       // 20: portamento
    {Treatment::Radio, 1},        // 21: key priority
    {Treatment::RingPair, 1},     // 22: ring mode
    {Treatment::Slider, 2},       // 23-24: ring depth and rate
    {Treatment::Switch, 3},       // 25-27: vibrato, wah, tremolo
    {Treatment::Slider, 6},       // 28-33: LFO delay, depth, speed; cutoff, resonance, saturation
    {Treatment::Switch, 1},       // 34: filter envelope inversion
    {Treatment::Slider, 9},       // 35-43: filter and amplitude envelopes
    {Treatment::BendField, 2},    // 45, then 44: bend range and release
    {Treatment::Slider, 1},       // 46: pan
    {Treatment::NumberField, 1},  // 47: global transpose
    {Treatment::AmountLed, 18},   // 48-65: the matrix amounts
    {Treatment::Switch, 1},       // 66: LFO sync
    {Treatment::Direct, 1},       // 67: LFO shape
    {Treatment::Switch, 1},       // 68: auto-pan
    {Treatment::AmountLed, 3},    // 69-71: sub-oscillator levels
    {Treatment::Switch, 3},       // 72-74: sub-oscillator octaves
};

int64_t LoadHandlerRuns() {
  int parameters = 0;
  int64_t runs = 0;
  for (const LoadRows& row : kLoadRows) {
    parameters += row.parameters;
    switch (row.treatment) {
      case Treatment::Direct:
        break;
      case Treatment::Radio:
      case Treatment::RingPair:
      case Treatment::BendField:
        runs += 1;
        break;
      default:
        runs += row.parameters;
    }
  }
  EXPECT_EQ(parameters, 75) << "the rows cover every parameter once";
  return runs;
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
    for (int n = 1; n <= 3; ++n) {
      const std::string osc = "OSC" + std::to_string(n);
      const std::string sub = "SubOSC" + std::to_string(n);
      Click(ButtonNamed(osc + "_8_Button"));
      {
        MenuAnswer menu("00");
        W().Find<WaveControlField>(osc + "_WaveName").MouseDown(1, 1);
      }
      DoubleClick(ButtonNamed(osc + "_Transpose"));
      Slide(osc + "_Fine_Tune_Slider", -64);
      Slide(osc + "_Level_Slider", -699);
      DoubleClick(ButtonNamed(sub + "_Led"));
      ClickOnAndOff(sub + "_Octave_Led");
    }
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
    // To 2 from where the opening's load left it, one step at a time, unlit:
    // release mode off.
    for (int i = 0; i < 64 && W().BendRangeField().CaptionValue > 2; ++i) {
      W().BendRangeArrows().Down();
    }
    for (int i = 0; i < 64 && W().BendRangeField().CaptionValue < 2; ++i) {
      W().BendRangeArrows().Up();
    }
    W().BendRangeArrows().Down();
    W().BendRangeArrows().Up();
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
      add("Param " + std::to_string(i), a_.Param[static_cast<size_t>(i)]);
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
    add("window OSC2_Level", W().OSC2_Level);
    add("window OSC3_Level", W().OSC3_Level);
    add("window CurrentWaveform1", W().CurrentWaveform1);
    add("window CurrentWaveform2", W().CurrentWaveform2);
    add("window CurrentWaveform3", W().CurrentWaveform3);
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
      };
      for (const auto& [name, value] : values) add(p + name, value);
      for (int osc = 1; osc <= 3; ++osc) {
        const OscillatorVars o = Oscillator(Voice(n), osc);
        const OscillatorPitch pitch = Oscillator(Object(n), osc);
        const std::string q = p + "oscillator " + std::to_string(osc) + " ";
        add(q + "Level", o.Level);
        add(q + "CurrentWaveform", o.CurrentWaveform);
        add(q + "WaveIndex", o.WaveIndex);
        add(q + "SubLev", o.SubLev);
        add(q + "SubOct", o.SubOct);
        add(q + "Range", pitch.Range);
        add(q + "Detune", pitch.Detune);
        add(q + "Transpose", pitch.Transpose);
      }
      for (int k = 1; k <= 18; ++k) {
        add(p + "ModSW" + std::to_string(k), ModAmount(Voice(n), k));
      }
      add(p + "MasterTune", Object(n).MasterTune);
    }
    for (const char* name : {"CutoffSlider",      "ResoSlider",
                             "Sat_Slider",        "LFO1_Slider1",
                             "LFO1_Slider2",      "LFO1_Slider3",
                             "Volume_Slider",     "Tune_Slider",
                             "ANA_Slider",        "A1_Slider",
                             "D1_Slider",         "S1_Slider",
                             "R1_Slider",         "OSC1_Fine_Tune_Slider",
                             "OSC1_Level_Slider", "OSC2_Fine_Tune_Slider",
                             "OSC2_Level_Slider", "OSC3_Fine_Tune_Slider",
                             "OSC3_Level_Slider", "PanSlider",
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
    for (int n = 2; n <= 3; ++n) {
      for (const char* rest :
           {"_32_Button", "_16_Button", "_8_Button", "_4_Button", "_2_Button", "_Transpose"}) {
        buttons.push_back("OSC" + std::to_string(n) + rest);
      }
      buttons.push_back("SubOSC" + std::to_string(n) + "_Led");
      buttons.push_back("SubOSC" + std::to_string(n) + "_Octave_Led");
    }
    for (int k = 1; k <= 18; ++k) buttons.push_back("ModSW" + std::to_string(k) + "_Led");
    for (const std::string& name : buttons) {
      add(name + " lit", ButtonNamed(name).value);
      add(name + " number", ButtonNamed(name).CaptionValue);
    }
    add("LFO selector's selection", W().LFO_Waveform_Canvas().MenuSelection);
    add("waveform field 1's selection", W().OSC1_WaveName().MenuSelection);
    add("waveform field 2's selection", W().OSC2_WaveName().MenuSelection);
    add("waveform field 3's selection", W().OSC3_WaveName().MenuSelection);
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
  // One handler run per control the load sets, none for what it applies
  // itself: the sum over the load's rows.
  EXPECT_EQ(W().HandlerCalls() - before, LoadHandlerRuns());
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

TEST_F(ProgramLoadHandlers, NumbersBeyondTheirFieldsReachTheEngineAtTheFieldsEnds) {
  // A program file written elsewhere may hold any 16-bit number. The fields
  // take the nearer end of their range, as sliders do, and their handlers
  // store that back and hand it to the voices: a note still finds its
  // tuning row, a matrix amount still lies within -64..63.
  struct Case {
    int index;
    int16_t stored;
    int16_t loaded;
    const char* field;
  };
  const Case cases[] = {
      {6, 300, 12, "OSC1_Transpose"}, {8, -32768, -12, "OSC3_Transpose"},
      {47, 99, 24, "TransposeField"}, {51, 32767, 63, "ModSW4_Led"},
      {65, -200, -64, "ModSW18_Led"}, {69, -3, 0, "SubOSC1_Led"},
      {71, 1000, 127, "SubOSC3_Led"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    a_.Param = a_.ProgramTable[0] = InitProgram();
    a_.Param[static_cast<size_t>(c.index)] = c.stored;
    W().ParameterPass();
    EXPECT_EQ(ButtonNamed(c.field).CaptionValue, c.loaded);
    EXPECT_EQ(a_.Param[static_cast<size_t>(c.index)], c.loaded);
  }
  EXPECT_EQ(V00.ModSW4, 0);  // the last load held the init program's 0 there
  a_.Param = InitProgram();
  a_.Param[51] = 32767;
  a_.Param[8] = 300;
  W().ParameterPass();
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).ModSW4, 63) << v;
  Press(60);
  EXPECT_EQ(a_.KeyPressedArray, std::vector<int32_t>{60});
  EXPECT_GT(V00.freq_OSC3, V00.freq_OSC1);
}

TEST_F(ProgramLoadHandlers, ABendRangeBeyondTheFieldIsKeptAndBendsWithinTheTable) {
  // A foreign program may hold a bend range the arrows cannot reach. It is
  // kept as stored, so the program is not changed by loading it; the bend
  // itself never reaches past 64 steps, and a range of 0 bends nothing.
  struct Case {
    int16_t stored;
    int steps;  // how far a full bend reaches, in steps of the scale
  };
  for (const Case& c : {Case{0, 0}, Case{100, 64}, Case{-5, 0}, Case{7, 7}, Case{64, 64}}) {
    SCOPED_TRACE(c.stored);
    a_.Param = a_.ProgramTable[0] = InitProgram();
    a_.Param[45] = a_.ProgramTable[0][45] = c.stored;
    a_.ChangeMode = false;
    W().ParameterPass();
    EXPECT_EQ(ButtonNamed("BendRangeField").CaptionValue, c.stored);
    EXPECT_EQ(a_.Param[45], c.stored);
    EXPECT_EQ(a_.PitchBendRange[0], c.stored);
    EXPECT_FALSE(a_.ChangeMode);
    Press(60);
    // Equal temperament: a step is 100 cents.
    EXPECT_NEAR(V00.PitchBendCentMin1, -100.0 * c.steps, 1e-6);
    EXPECT_NEAR(V00.PitchBendCentMax1, 100.0 * c.steps, 1e-6);
  }
}

}  // namespace
