// The LFO section: the three sliders and five switches as rows, sync, and
// the shape selector's menu answered through the pop-up seam.
#include <gtest/gtest.h>

#include "HandlerTestSupport.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

class LfoHandlers : public HandlerTest {
 protected:
  // Voice 2 has no voice object here, so rows with Reach::Existing can tell writes that reach only
  // voices with an object from those that reach every voice set.
  LfoHandlers() { CoreAudioModule.Voice2.reset(); }
};

TEST_F(LfoHandlers, SlidersAndSwitchesReachTheirVoices) {
  // Each row names a case, moves one control, and gives the index and value it expects together
  // with the voice variable it should reach. Delay pins 0, the first step and the far end; depth
  // runs from -127 to -1270; speed holds its 0.2 floor from -127 through -155, and -156 is the
  // first value above it.
  std::vector<HandlerCase> rows = {
      {"no delay",
       nullptr,
       [&] { Slide("LFO1_Slider1", 0); },
       28,
       0,
       {Var("LFO_Delay", &VoiceVars::LFO_Delay, 0, Reach::Existing)}},
      {"the shortest delay",
       nullptr,
       [&] { Slide("LFO1_Slider1", -1); },
       28,
       -1,
       {Var("LFO_Delay", &VoiceVars::LFO_Delay, 23, Reach::Existing)}},
      {"the longest delay",
       nullptr,
       [&] { Slide("LFO1_Slider1", -127); },
       28,
       -127,
       {Var("LFO_Delay", &VoiceVars::LFO_Delay, 3000, Reach::Existing)}},
      {"no depth",
       nullptr,
       [&] { Slide("LFO1_Slider2", -127); },
       29,
       -127,
       {Var("LFO_Depth", &VoiceVars::LFO_Depth, 0.0, Reach::Existing)}},
      {"some depth",
       nullptr,
       [&] { Slide("LFO1_Slider2", -635); },
       29,
       -635,
       {Var("LFO_Depth", &VoiceVars::LFO_Depth, 0.2218487, Reach::Existing, 1e-6)}},
      {"full depth",
       nullptr,
       [&] { Slide("LFO1_Slider2", -1270); },
       29,
       -1270,
       {Var("LFO_Depth", &VoiceVars::LFO_Depth, 1.0, Reach::Existing, 1e-15)}},
      {"the slowest speed",
       nullptr,
       [&] { Slide("LFO1_Slider3", -127); },
       30,
       -127,
       {Var("LFO_Speed", &VoiceVars::LFO_Speed, 0.2f, Reach::Existing)}},
      {"still the slowest speed",
       nullptr,
       [&] { Slide("LFO1_Slider3", -155); },
       30,
       -155,
       {Var("LFO_Speed", &VoiceVars::LFO_Speed, 0.2f, Reach::Existing)}},
      {"just above it",
       nullptr,
       [&] { Slide("LFO1_Slider3", -156); },
       30,
       -156,
       {Var("LFO_Speed", &VoiceVars::LFO_Speed, 0.2006388, Reach::Existing, 1e-6)}},
      {"the fastest speed",
       nullptr,
       [&] { Slide("LFO1_Slider3", -1270); },
       30,
       -1270,
       {Var("LFO_Speed", &VoiceVars::LFO_Speed, 20.0, Reach::Existing, 1e-5)}},
  };
  // The routing switches: tremolo reaches only the voices that exist, the
  // others every voice set.
  struct Switch {
    const char* button;
    int index;
    // The application flag the press must set or clear, checked by each row's last step.
    bool AppState::*flag;
    bool VoiceVars::*variable;
    Reach reach;
  };
  const Switch switches[] = {
      {"VBR_Button", 25, &AppState::LFO_Vibrato, &VoiceVars::LFO_Vibrato, Reach::All},
      {"WAH_Button", 26, &AppState::LFO_Wah, &VoiceVars::LFO_Wah, Reach::All},
      {"TRM_Button", 27, &AppState::LFO_Tremolo, &VoiceVars::LFO_Tremolo, Reach::Existing},
      {"PAN_Button", 68, &AppState::LFO_AutoPan, &VoiceVars::LFO_AutoPan, Reach::All},
  };
  // Each switch yields two rows, on then off, each expecting 1 or 0 both at the switch's index and
  // in its voice variable, and the matching application flag.
  for (const Switch& s : switches) {
    for (const bool on : {true, false}) {
      rows.push_back({std::string(s.button) + (on ? " on" : " off"),
                      nullptr,
                      [this, s, on] { PressButton(s.button, on); },
                      s.index,
                      static_cast<int16_t>(on ? 1 : 0),
                      {Var(s.button, s.variable, on ? 1.0 : 0.0, s.reach)},
                      [this, s, on] { EXPECT_EQ(a_.*(s.flag), on); }});
    }
  }
  RunCases(rows);
}

TEST_F(LfoHandlers, SyncPutsEveryVoiceIntoThePhaseOfTheFirstToBeStolen) {
  // Every voice gets a distinct counter, 100 plus its number, so the result shows whose phase was
  // copied.
  for (int n = 0; n < kVoiceCount; ++n) {
    Voice(n).LFO_Status = 0;
    Voice(n).LFO_Counter = 100 + n;
  }
  // Voice 2 heads VOICE_FIFO and is the only voice with its LFO running; after sync every voice
  // has status 1 and counter 102, voice 2's own.
  V02.LFO_Status = 1;
  a_.VOICE_FIFO = {2, 0, 3};
  PressButton("LFO_Sync_Button", true);
  EXPECT_TRUE(a_.LFO_Sync);
  EXPECT_EQ(a_.Param[66], 1);
  for (int n = 0; n < kVoiceCount; ++n) {
    EXPECT_EQ(Voice(n).LFO_Status, 1) << n;
    EXPECT_EQ(Voice(n).LFO_Counter, 102u) << n;
  }
  // Off, or on with nothing sounding: no phase moves.
  V01.LFO_Counter = 7;
  PressButton("LFO_Sync_Button", false);
  EXPECT_FALSE(a_.LFO_Sync);
  EXPECT_EQ(a_.Param[66], 0);
  // With VOICE_FIFO empty there is no voice to copy from, so turning sync on only stores the
  // switch and V01 keeps the 7 set above.
  a_.VOICE_FIFO.clear();
  PressButton("LFO_Sync_Button", true);
  EXPECT_EQ(a_.Param[66], 1);
  EXPECT_EQ(V01.LFO_Counter, 7u);
  ExpectEditedCheckAt(66, [&] { PressButton("LFO_Sync_Button", true); });
}

TEST_F(LfoHandlers, TheShapeMenuShowsTheSixShapesAtTheSelectorWithTheCurrentTicked) {
  CanvasMenu& canvas = W().LFO_Waveform_Canvas();
  // Shape 3 is current both in the application and on the selector, and is the entry the menu must
  // tick.
  a_.LFO_Waveform = 3;
  canvas.MenuSelection = 3;
  // The window is moved off the origin so the menu position check proves the selector's offset is
  // added to the window's.
  W().SetBounds(40, 60, W().Width(), W().Height());
  MenuAnswer menu;  // dismissed
  EXPECT_TRUE(canvas.MouseDown(30, 5));
  ASSERT_EQ(menu.shown, 1);
  EXPECT_EQ(menu.texts, (std::vector<std::string>{"Sine Wave", "Triangle Wave", "Square Wave",
                                                  "Ascending Sawtooth Wave",
                                                  "Descending Sawtooth Wave", "Random Generator"}));
  EXPECT_EQ(menu.tags, (std::vector<std::string>{"SIN", "TRI", "SQR", "SAW1", "SAW2", "RND"}));
  EXPECT_EQ(menu.checked, std::vector<int>{3});
  EXPECT_EQ(menu.icons, 6);
  EXPECT_EQ(menu.at, QPoint(W().Left() + canvas.Left(), W().Top() + canvas.Top()));
  // Dismissed: nothing changed.
  EXPECT_EQ(a_.LFO_Waveform, 3);
  // The backdrop stays the sine picture although the shape was set to 3 by hand: a dismissed menu
  // repaints nothing and stores nothing.
  EXPECT_EQ(canvas.Backdrop(), SineWave_Small());
  EXPECT_EQ(a_.Param[67], 0);
}

TEST_F(LfoHandlers, AChosenShapeReachesTheSelectorTheApplicationTheVoicesAndTheProgram) {
  CanvasMenu& canvas = W().LFO_Waveform_Canvas();
  // Every voice's shape starts at 9, none of the six, so the row can see 5 arrive at the voices
  // with an object.
  for (int n = 0; n < kVoiceCount; ++n) Voice(n).LFO_Waveform = 9;
  RunCase({"random",
           nullptr,
           [&] {
             // Answering with the tag RND, the sixth entry, chooses index 5.
             MenuAnswer menu("RND");
             EXPECT_TRUE(canvas.MouseDown(1, 1));
           },
           67,
           5,
           {Var("LFO_Waveform", &VoiceVars::LFO_Waveform, 5, Reach::Existing)},
           [&] {
             EXPECT_EQ(canvas.MenuSelection, 5);
             EXPECT_EQ(canvas.Backdrop(), RandomWave_Small());
             EXPECT_EQ(a_.LFO_Waveform, 5);
           }});
  // The next menu ticks the new shape.
  MenuAnswer again;
  canvas.MouseDown(1, 1);
  EXPECT_EQ(again.checked, std::vector<int>{5});
}

TEST_F(LfoHandlers, TheSelectorAndTheWaveformFieldKeepTheFocusBookkeeping) {
  // The shape selector and the oscillator 1 waveform field both set FocusSafe while focused and
  // clear it on losing focus.
  W().LFO_Waveform_Canvas().GotFocus();
  EXPECT_TRUE(a_.FocusSafe);
  W().LFO_Waveform_Canvas().LostFocus();
  EXPECT_FALSE(a_.FocusSafe);
  W().OSC1_WaveName().GotFocus();
  EXPECT_TRUE(a_.FocusSafe);
  W().OSC1_WaveName().LostFocus();
  EXPECT_FALSE(a_.FocusSafe);
}

}  // namespace
