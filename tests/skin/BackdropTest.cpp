// The backdrop painter on the two skinned windows and on any other window,
// the rear panel's chart, and rendered artefacts of both panels.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "../platform/WindowTestSupport.h"
#include "SkinTestSupport.h"
#include "app/App.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/Window.h"
#include "skin/BackImage.h"
#include "skin/MidiImplementationChart.h"
#include "skin/NiceButton.h"
#include "skin/PelLogo.h"
#include "skin/ReceivedControllers.h"
#include "skin/SkinPictures.h"
#include "skin/SkinWindowHooks.h"
#include "skin/StatusLed.h"

namespace {

// Grey levels the painter is expected to put down; each is checked at the points named in the
// tests.
const QColor kScaleGrey(119, 119, 119);
const QColor kMidGrey(102, 102, 102);
const QColor kDeepScaleGrey(76, 76, 76);
const QColor kDarkGrey(85, 85, 85);

// Empty subclasses that matter only by type: the fixture's hooks sort windows and controls by
// dynamic_cast on them.
class FrontWindow : public platform::Window {};
class DerivedFrontWindow : public FrontWindow {};
class RearWindow : public platform::Window {};
class DisplayStandIn : public platform::Canvas {};

class Backdrops : public ::testing::Test {
 protected:
  Backdrops() {
    platform::Resources::SetFolderForTesting(skin_test::GeneratedResources());
    // Any class derived from FrontWindow also matches the first cast and counts as the main
    // window.
    SetSkinnedWindowTest([](const platform::Window& w) {
      if (dynamic_cast<const FrontWindow*>(&w)) return SkinnedWindowKind::MainWindow;
      if (dynamic_cast<const RearWindow*>(&w)) return SkinnedWindowKind::RearPanel;
      return SkinnedWindowKind::Other;
    });
    SetDotMatrixDisplayTest(
        [](const platform::Control& c) { return dynamic_cast<const DisplayStandIn*>(&c); });
  }
  // The hooks and the resource folder are reset so later tests start without them.
  ~Backdrops() override {
    SetSkinnedWindowTest(nullptr);
    SetDotMatrixDisplayTest(nullptr);
    platform::Resources::SetFolderForTesting(std::nullopt);
  }

  // What a window's Skin_Open does: stretch the skin, then paint it.
  static BackImage& OpenSkin(platform::Window& w, BackImage& skin) {
    // The skin takes the window's full size first, so the painted backdrop is as wide as the
    // window (851 here).
    skin.SetBounds(0, 0, w.Width(), w.Height());
    skin.RefreshBackdrop();
    return skin;
  }
  static QColor At(const BackImage& skin, int x, int y) {
    return QColor(skin.Backdrop()->Image().pixel(x, y));
  }

  App app_;
};

TEST_F(Backdrops, SliderScalesFollowTheRowAndTheShape) {
  DerivedFrontWindow window;  // a subclass of the main window paints as one
  window.SetBounds(0, 0, 851, 590);
  auto& skin = window.AddControl<BackImage>("Skin");
  // Tops of 200 and 201, and of 400 and 401, give different bands, so the band changes between 200
  // and 201 and again between 400 and 401.
  const int tops[] = {200, 201, 400, 401};
  const QColor bands[] = {kScaleGrey, kMidGrey, kMidGrey, kDeepScaleGrey};
  for (int i = 0; i < 4; ++i) {
    window.AddControl<platform::Slider>("S" + std::to_string(i))
        .SetBounds(100 + 60 * i, tops[i], 27, 128);
  }
  // A square slider gets a different scale from the tall ones.
  window.AddControl<platform::Slider>("Square").SetBounds(700, 60, 40, 40);
  OpenSkin(window, skin);
  ASSERT_EQ(skin.Backdrop()->Width(), 851);
  for (int i = 0; i < 4; ++i) {
    // Each sample is 12 pixels into the slider and 8 below its top.
    EXPECT_EQ(At(skin, 100 + 60 * i + 12, tops[i] + 8), bands[i]) << tops[i];
  }
  // Square: horizontal ticks, standing down from its top edge.
  EXPECT_EQ(At(skin, 708, 72), kScaleGrey);
  EXPECT_EQ(At(skin, 708, 81), kScaleGrey);
  // The fixed frames are there whatever the window holds.
  EXPECT_EQ(At(skin, 42, 222), kScaleGrey);
  // These points are away from every added control, so they show the fixed frame alone.
  EXPECT_EQ(At(skin, 42, 226), QColor(51, 51, 51));
}

TEST_F(Backdrops, EachDisplayGetsItsBezel) {
  FrontWindow window;
  window.SetBounds(0, 0, 851, 590);
  auto& skin = window.AddControl<BackImage>("Skin");
  window.AddControl<DisplayStandIn>("Display").SetBounds(241, 14, 369, 83);
  OpenSkin(window, skin);
  // The border starts 4 pixels above and left of the display's corner at (241, 14).
  EXPECT_EQ(At(skin, 400, 10), kScaleGrey);          // border from (237, 10)
  // The display's bottom edge is 14 + 83 = 97; the row under it turns white.
  EXPECT_EQ(At(skin, 400, 97), QColor(68, 68, 68));  // display / button row
  EXPECT_EQ(At(skin, 400, 98), QColor(255, 255, 255));
  EXPECT_EQ(At(skin, 311, 110), QColor(68, 68, 68));  // between file buttons
  EXPECT_EQ(At(skin, 608, 50), QColor(68, 68, 68));   // beside the display
}

TEST_F(Backdrops, AnyOtherWindowGetsABlankPictureOfItsSize) {
  platform::Window window;
  window.SetBounds(0, 0, 300, 200);
  auto& skin = window.AddControl<BackImage>("Skin");
  OpenSkin(window, skin);
  ASSERT_TRUE(skin.Backdrop());
  EXPECT_EQ(skin.Backdrop()->Width(), 300);
  EXPECT_EQ(skin.Backdrop()->Height(), 200);
  // A point inside the frame on skinned windows is plain white here.
  EXPECT_EQ(At(skin, 42, 222 - 100), QColor(255, 255, 255));
}

TEST_F(Backdrops, TheRearPanelHoldsItsFrameAndChartAndPaintsTheSameTwice) {
  RearWindow window;
  window.SetBounds(0, 0, 851, 590);
  auto& skin = window.AddControl<BackImage>("Skin");
  OpenSkin(window, skin);
  // copy() detaches the pixels, so the second paint cannot change the reference it is compared
  // with.
  const QImage first = skin.Backdrop()->Image().copy();
  EXPECT_EQ(first.size(), QSize(851, 590));
  EXPECT_EQ(QColor(first.pixel(400, 528)), kDarkGrey);              // dark bevel, outer ring
  EXPECT_EQ(QColor(first.pixel(400, 540)), QColor(51, 51, 51));     // inset
  EXPECT_EQ(QColor(first.pixel(293, 300)), QColor(204, 204, 204));  // a rule
  skin.RefreshBackdrop();
  EXPECT_EQ(skin.Backdrop()->Image(), first);
  // The picture is also saved as an artefact for viewing.
  first.save(QString::fromStdString(skin_test::ArtifactPath("rear_panel.png").string()));
}

TEST(MidiChart, HoldsEveryTextWhereItBelongs) {
  const auto& texts = MidiImplementationChartTexts();
  ASSERT_EQ(texts.size(), 1u + 168u);  // the heading, then 168 chart texts
  EXPECT_EQ(texts.front().text, "MIDI IMPLEMENTATION");
  EXPECT_EQ(texts.front().x, 42);
  EXPECT_EQ(texts.front().y, 50);
  EXPECT_EQ(texts.front().size, 14);

  // Labels stand in these three columns; each description sits 110 pixels to the right of its
  // label.
  const std::set<int> labelColumns = {42, 303, 566};
  int labels = 0, descriptions = 0;
  std::set<std::pair<int, int>> used;
  for (size_t i = 1; i < texts.size(); ++i) {
    const ChartText& t = texts[i];
    used.insert({t.x, t.y});
    if (t.text == "(Bulk and Octave)") {
      EXPECT_EQ(t.x, 676);
      EXPECT_EQ(t.y, 476);
      EXPECT_EQ(t.size, 10);
      continue;
    }
    EXPECT_EQ(t.size, 11) << t.text;
    // Rows are 15 pixels apart from y = 72, the last at 507.
    EXPECT_EQ((t.y - 72) % 15, 0) << t.text;
    EXPECT_LE(t.y, 507);
    if (labelColumns.count(t.x)) {
      ++labels;
    } else {
      EXPECT_TRUE(labelColumns.count(t.x - 110)) << t.text;
      ++descriptions;
    }
  }
  // 85 labels, 82 descriptions and the one small note make the 168 chart texts.
  EXPECT_EQ(labels, 85);
  EXPECT_EQ(descriptions, 82);
  // The empty rows.
  EXPECT_FALSE(used.count({42, 147}));
  EXPECT_FALSE(used.count({566, 447}));
  for (int y : {477, 492, 507}) EXPECT_FALSE(used.count({566, y}));

  auto find = [&](const std::string& text) -> const ChartText* {
    for (const auto& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  };
  ASSERT_TRUE(find("CONTROL 001"));
  // 162 = 72 + 6 * 15, the seventh row of the first column.
  EXPECT_EQ(find("CONTROL 001")->y, 162);
  ASSERT_TRUE(find("Ring Mod. Depth "));  // drawn with its trailing space
  EXPECT_EQ(find("CONTROL 034")->x, 303);
  EXPECT_EQ(find("CONTROL 034")->y, 72);
  EXPECT_EQ(find("CONTROL 087")->x, 566);
  EXPECT_EQ(find("CONTROL 127")->y, 432);
  EXPECT_EQ(find("SYSEX RECEIVE")->y, 462);
  // Three channel messages have no description: the next text is a label.
  for (const char* bare : {"NOTE OFF", "PROGRAM CHANGE", "CH. AFTERTOUCH"}) {
    const ChartText* label = find(bare);
    ASSERT_TRUE(label) << bare;
    // The texts are stored in drawing order, so the next entry is the next label in column 42, not
    // a description at 152.
    EXPECT_EQ((label + 1)->x, 42) << bare;
  }
}

TEST(MidiChart, TheControllerSetRisesWithoutRepeats) {
  // Strictly rising numbers rule out repeats as well as disorder.
  EXPECT_EQ(kReceivedControllers.size(), 79u);
  for (size_t i = 1; i < kReceivedControllers.size(); ++i) {
    EXPECT_LT(kReceivedControllers[i - 1].number, kReceivedControllers[i].number);
  }
  EXPECT_TRUE(IsReceivedController(18));
  EXPECT_FALSE(IsReceivedController(51));
  EXPECT_FALSE(IsReceivedController(0));
}

// The front panel as the program lays it out: its sliders, the display, and
// a sample of the skin controls over the painted skin.
TEST_F(Backdrops, RendersTheFrontPanelArtefacts) {
  FrontWindow window;
  window.SetBounds(0, 0, 851, 590);
  // The backdrop mask is set on the window before the skin is painted.
  window.SetBackdrop(RivurAvoruMask2());
  auto& skin = window.AddControl<BackImage>("Skin");
  struct SliderAt {
    int left, top, w, h;
  };
  const SliderAt sliders[] = {
      {668, 32, 27, 128},  {703, 32, 27, 128},  {738, 32, 27, 128},  {773, 32, 27, 128},
      {264, 152, 323, 16}, {60, 226, 27, 128},  {190, 226, 27, 128}, {225, 226, 27, 128},
      {349, 226, 27, 128}, {384, 226, 27, 128}, {419, 226, 27, 128}, {480, 226, 27, 128},
      {515, 226, 27, 128}, {550, 226, 27, 128}, {620, 226, 27, 128}, {655, 226, 27, 128},
      {690, 226, 27, 128}, {725, 226, 27, 128}, {790, 226, 27, 128}, {170, 420, 27, 128},
      {205, 420, 27, 128}, {407, 420, 27, 128}, {442, 420, 27, 128}, {644, 420, 27, 128},
      {679, 420, 27, 128}, {740, 420, 27, 128}, {775, 420, 27, 128}, {810, 420, 27, 128},
  };
  int n = 0;
  for (const auto& s : sliders) {
    window.AddControl<platform::Slider>("Slider" + std::to_string(n++))
        .SetBounds(s.left, s.top, s.w, s.h);
  }
  // The same display position as in the bezel test.
  window.AddControl<DisplayStandIn>("Display").SetBounds(241, 14, 369, 83);
  OpenSkin(window, skin);
  skin.Backdrop()->Image().save(
      QString::fromStdString(skin_test::ArtifactPath("front_panel_backdrop.png").string()));

  // A sample of the controls, to see the pictures in place.
  auto button = [&](const std::string& name, int l, int t, int w, int h, SkinPicture off,
                    SkinPicture on, SkinPicture press, const std::string& caption) -> NiceButton& {
    // The disabled picture is the off picture; Event_Open runs after all the fields are set.
    auto& b = window.AddControl<NiceButton>(name);
    b.SetBounds(l, t, w, h);
    b.OFF_Backdrop = off;
    b.ON_Backdrop = on;
    b.PRESS_Backdrop = press;
    b.DISABLED_Backdrop = off;
    b.Caption = caption;
    b.CaptionSize = 10;
    b.CaptionBold = true;
    b.value = false;
    b.Event_Open();
    return b;
  };
  const char* files[] = {"LOAD BANK", "SAVE BANK", "PANIC!", "LOAD TUN", "SWAP TUN"};
  const int lefts[] = {241, 315, 389, 464, 538};
  for (int i = 0; i < 5; ++i) {
    // The third file button is one pixel wider and uses the 71-pixel pictures.
    const bool wide = i == 2;
    button(std::string("File") + char('0' + i), lefts[i], 100, wide ? 71 : 70, 18,
           wide ? BUTTON_71_OFF() : BUTTON_70_OFF(),
           wide ? BUTTON_71_PRESSED() : BUTTON_70_PRESSED(),
           wide ? BUTTON_71_PRESSED() : BUTTON_70_PRESSED(), files[i]);
  }
  button("ProgUp", 612, 14, 18, 20, ARROW_UP_18x20(), ARROW_UP_18x20_PRESSED(),
         ARROW_UP_18x20_PRESSED(), "");
  button("ProgDown", 612, 34, 18, 20, ARROW_DOWN_18x20(), ARROW_DOWN_18x20_PRESSED(),
         ARROW_DOWN_18x20_PRESSED(), "");
  button("ProgLoad", 612, 57, 18, 20, FOLDER_18x20(), FOLDER_18x20_PRESSED(),
         FOLDER_18x20_PRESSED(), "");
  button("ProgSave", 612, 77, 18, 20, DISK_18x20(), DISK_18x20_PRESSED(), DISK_18x20_PRESSED(), "");
  button("ProgStore", 612, 100, 18, 18, REC_BUTTON_18x18(), REC_BUTTON_18x18_ON(),
         REC_BUTTON_18x18_ON(), "");
  const char* modes[] = {"MONO", "LEG"};
  for (int i = 0; i < 2; ++i) {
    auto& b = button(std::string("Mode") + char('0' + i), 21, 226 + 19 * i, 42, 18,
                     BUTTON_42_GRAY_OFF(), BUTTON_42_RED_ON(), BUTTON_42_GRAY_PRESSED(), modes[i]);
    b.ButtonType = 1;
    // Mode buttons use type 1; MONO is forced on, LEG off.
    b.ForceStatus(i == 0);
  }
  const char* feet[] = {"2'", "4'", "8'", "16'", "32'"};
  for (int i = 0; i < 5; ++i) {
    auto& b = button(std::string("Foot") + char('0' + i), 33, 474 + 19 * i, 42, 18,
                     BUTTON_42_GRAY_OFF(), BUTTON_42_RED_ON(), BUTTON_42_GRAY_PRESSED(), feet[i]);
    b.ButtonType = 2;
    // Foot buttons use type 2; only 8' is forced on.
    b.ForceStatus(i == 2);
  }
  button("Up1", 104, 474, 42, 18, ARROW_42_UP_OFF(), ARROWS_42_UP_PRESSED(), ARROWS_42_UP_PRESSED(),
         "");
  auto& transpose =
      button("Transpose1", 104, 495, 42, 22, Display_42x22(), Display_42x22(), Display_42x22(), "");
  transpose.HasDragCaption = true;
  transpose.CaptionValue = -7;
  transpose.MinDragPixel = -12;
  transpose.MaxDragPixel = 12;
  transpose.CaptionSize = 12;
  // Event_Open runs a second time, after the drag-caption fields are set.
  transpose.Event_Open();
  button("Dn1", 104, 520, 42, 18, ARROW_42_DOWN_OFF(), ARROWS_42_DOWN_PRESSED(),
         ARROWS_42_DOWN_PRESSED(), "");
  button("WaveDown1", 21, 446, 67, 18, ARROW_LEFT_67(), ARROW_LEFT_67_PRESSED(),
         ARROW_LEFT_67_PRESSED(), "");
  button("WaveUp1", 92, 446, 67, 18, ARROW_RIGHT_67(), ARROW_RIGHT_67_PRESSED(),
         ARROW_RIGHT_67_PRESSED(), "");
  auto& lfo = window.AddControl<platform::Canvas>("LFO_Waveform_Canvas");
  lfo.SetBounds(294, 311, 42, 22);
  lfo.SetBackdrop(TriangleWave_Small());
  auto& led = window.AddControl<StatusLed>("EngineLed");
  led.SetBounds(770, 10, 29, 10);
  led.ON_Backdrop = LedON();
  led.OFF_Backdrop = LedOFF();
  led.Event_Open();
  led.SwitchLedOn();
  for (int i = 0; i < 6; ++i) {
    auto& m = button(std::string("Mod") + char('0' + i), 43 + 30 * i, 141, 29, 14,
                     Led_OFF_Green_2(), Led_ON_Green_2(), Led_ON_Green_2(), "");
    m.HasDragCaption = true;
    m.DrawCaptionZero = false;
    // Even buttons hold 0, which DrawCaptionZero set false leaves undrawn; odd ones hold 10, 30
    // and 50.
    m.CaptionValue = i % 2 == 0 ? 0 : 10 * i;
    m.Event_Open();
  }
  auto& logo = window.AddControl<PelLogo>("PelLogoInstance");
  logo.SetBounds(376, 124, 100, 88);
  logo.SetBackdrop(PEL_LOGO_gold());
  window.Show();
  // The event loop runs for a while so the shown window is painted before it is grabbed.
  platform::testing::spin(20);
  window.Content().grab().toImage().save(
      QString::fromStdString(skin_test::ArtifactPath("front_panel_with_controls.png").string()));
  EXPECT_EQ(skin.Backdrop()->Width(), 851);
}

}  // namespace
