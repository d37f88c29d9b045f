// The main window built for real: frame, controls and their values after
// opening, what the handlers see, failures, the display message path and a
// screenshot of the finished panel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "MainWindowTestSupport.h"
#include "display/HalvoDisplay.h"
#include "main_window/ControlTable.h"
#include "platform/Exceptions.h"
#include "platform/GroupBox.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Slider.h"
#include "platform/StaticText.h"
#include "platform/Ticks.h"
#include "platform/Timer.h"
#include "platform/UpDownArrows.h"
#include "programs/ParameterTable.h"
#include "skin/BackImage.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"
#include "skin/PelLogo.h"
#include "skin/SkinPictures.h"
#include "skin/StatusLed.h"

namespace {

// The value the start-up's default program gives the control of a
// parameter; none for a control that edits no parameter.
std::optional<int16_t> LoadedValue(std::string_view control) {
  for (const ParameterInfo& p : ParameterTable()) {
    if (p.control == control) return p.defaultValue;
  }
  return std::nullopt;
}

TEST_F(MainWindowTest, FrameIsAHiddenFixedDocumentWindow) {
  EXPECT_EQ(W().Title(), "Halvo Corvent");
  EXPECT_EQ(W().Width(), 851);
  EXPECT_EQ(W().Height(), 590);
  EXPECT_FALSE(W().Visible());
  EXPECT_FALSE(W().Resizable());
  EXPECT_FALSE(W().MaximizeBox());
  EXPECT_TRUE(W().CloseBox());
  EXPECT_TRUE(W().MinimizeBox());
  EXPECT_EQ(W().Kind(), platform::WindowKind::Document);
  EXPECT_FLOAT_EQ(W().MasterVolume, 0.0f);
}

TEST_F(MainWindowTest, ControlsExistInCreationOrderWithTheirContainersAndRectangles) {
  ASSERT_EQ(W().ControlCount(), 190);  // and the timer
  int index = 0;
  for (const CreationStep* step : CreationSteps()) {
    for (const ControlRow& row : *step) {
      if (row.kind == ControlKind::Timer) continue;
      const platform::Control& c = W().ControlAt(index++);
      EXPECT_EQ(c.Name(), row.name);
      const std::string parent = c.Container() ? c.Container()->Name() : "";
      EXPECT_EQ(parent, row.parent) << row.name;
      if (row.name == "Skin" || row.name == "Display") continue;
      EXPECT_EQ(c.Left(), row.rect.left) << row.name;
      EXPECT_EQ(c.Top(), row.rect.top) << row.name;
      EXPECT_EQ(c.Width(), row.rect.width) << row.name;
      EXPECT_EQ(c.Height(), row.rect.height) << row.name;
    }
  }
  EXPECT_EQ(W().LedRefresh().Period(), 200);
  EXPECT_EQ(W().LedRefresh().GetMode(), platform::Timer::Mode::Multiple);
  EXPECT_FALSE(W().HasControl("LedRefresh"));
}

TEST_F(MainWindowTest, OpeningStretchesTheSkinAndSizesTheDisplay) {
  const BackImage& skin = W().Skin();
  EXPECT_EQ(&W().ControlAt(0), &skin);
  EXPECT_EQ(skin.Left(), 0);
  EXPECT_EQ(skin.Top(), 0);
  EXPECT_EQ(skin.Width(), 851);
  EXPECT_EQ(skin.Height(), 590);
  ASSERT_NE(skin.Backdrop(), nullptr);
  EXPECT_EQ(skin.Backdrop()->Width(), 851);

  const HalvoDisplay& display = W().Display();
  EXPECT_EQ(display.Left(), 241);
  EXPECT_EQ(display.Top(), 14);
  EXPECT_EQ(display.Width(), 367);
  EXPECT_EQ(display.Height(), 83);
  EXPECT_EQ(display.Columns, 30);
  EXPECT_EQ(display.Rows, 5);
  EXPECT_EQ(display.Dot_ON_color, QColor(39, 39, 39));
}

struct SliderCase {
  const char* name;
  int minimum, maximum, value;
  bool vertical;
};

TEST_F(MainWindowTest, SlidersHoldTheirRangesAndValues) {
  const SliderCase cases[] = {
      {"Porta_Slider", -10000, -1, -2, true},     {"PanSlider", 0, 127, 63, false},
      {"CutoffSlider", -1270, -127, -1269, true}, {"Sat_Slider", -127, 0, -1, true},
      {"Volume_Slider", -1270, -127, -128, true}, {"Tune_Slider", -127, 0, -1, true},
      {"S1_Slider", -127, 0, -126, true},         {"FAMT1_Slider", -127, 0, -126, true},
      {"LFO1_Slider3", -1270, -127, -128, true},  {"OSC3_Level_Slider", -1270, -127, -128, true},
      {"RFreq_Slider", -1270, -127, -128, true},  {"OSC2_Fine_Tune_Slider", -127, 0, -1, true},
  };
  for (const SliderCase& c : cases) {
    const auto& s = W().Find<platform::Slider>(c.name);
    EXPECT_EQ(s.Minimum(), c.minimum) << c.name;
    EXPECT_EQ(s.Maximum(), c.maximum) << c.name;
    // The layout's value, until the opening loads the program: the slider
    // of a parameter then shows the start-up's default.
    EXPECT_EQ(s.Value(), LoadedValue(c.name).value_or(c.value)) << c.name;
    EXPECT_EQ(s.Vertical(), c.vertical) << c.name;
    EXPECT_EQ(s.LineStep(), 1) << c.name;
    EXPECT_EQ(s.PageStep(), 20) << c.name;
  }
}

TEST_F(MainWindowTest, SkinButtonsCarryTheirHalfsSettings) {
  const NiceButton& vibr = W().VBR_Button();
  EXPECT_FALSE(vibr.ImmediateAction);
  EXPECT_EQ(vibr.ButtonType, 1);
  EXPECT_EQ(vibr.Caption, "VIBR");
  EXPECT_TRUE(vibr.CaptionBold);
  EXPECT_EQ(vibr.CaptionFont, "Arial");

  const NiceButton& low = W().Key_Low_Button();
  EXPECT_TRUE(low.ImmediateAction);
  EXPECT_EQ(low.ButtonType, 2);
  EXPECT_FALSE(low.value);

  const NiceButton& store = W().PROG_STORE_Button();
  EXPECT_TRUE(store.ImmediateAction);
  EXPECT_EQ(store.ButtonType, 1);
  EXPECT_TRUE(store.HasDisabledBackdrop);
  EXPECT_EQ(store.HelpTag(), "Store Program");

  const NiceButton& up = W().PROG_UP_Button();
  EXPECT_TRUE(up.ClickAndHold);
  EXPECT_EQ(up.HoldSpeed, 5);

  const NiceButton& load = W().PROG_LOAD_Button();
  EXPECT_FALSE(load.ImmediateAction);
  EXPECT_FALSE(load.CaptionBold);
  EXPECT_EQ(load.CaptionSize, 10);

  // Drag-value fields after opening: number 0, caption from it.
  const NiceButton& matrix = W().ModSW1_Led();
  EXPECT_EQ(matrix.CaptionValue, 0);
  EXPECT_EQ(matrix.Caption, "");
  EXPECT_FALSE(matrix.value);
  EXPECT_EQ(matrix.MinDragPixel, -64);
  EXPECT_EQ(matrix.MaxDragPixel, 63);
  EXPECT_EQ(W().OSC2_Transpose().Caption, "0");
  EXPECT_FALSE(W().OSC2_Transpose().value);
  // The bend field's on state is the program's release mode.
  EXPECT_EQ(W().BendRangeField().value, LoadedValue("BendRangeField") == 1);
  EXPECT_FALSE(W().SubOSC3_Led().value);

  // Shared picture objects; backdrop and OFF are one picture.
  EXPECT_EQ(W().ModSW1_Led().ON_Backdrop, W().ModSW15_Led().ON_Backdrop);
  EXPECT_EQ(W().OSC1_8_Button().OFF_Backdrop, BUTTON_42_GRAY_OFF());
  EXPECT_NE(W().OSC1_8_Button().OFF_Backdrop, nullptr);
  EXPECT_EQ(W().BendRangeField().DISABLED_Backdrop, nullptr);
}

TEST_F(MainWindowTest, OtherControlsCarryTheirSettings) {
  EXPECT_EQ(W().EngineLed().Status, 0);
  EXPECT_EQ(W().EngineLed().OFF_Backdrop, LedOFF());
  EXPECT_EQ(W().OSC3_WaveName().OscillatorNumber, 3);
  EXPECT_TRUE(W().OSC3_WaveName().ReadOnly());
  EXPECT_EQ(W().ChannelField().LimitText(), 4);
  EXPECT_EQ(W().ChannelField().Alignment(), 2);
  EXPECT_TRUE(W().ChannelField().Bold());
  EXPECT_EQ(W().Spopup().HelpTag(), "MIDI source");
  EXPECT_EQ(W().Spopup().ListIndex(), 0);
  EXPECT_EQ(W().Spopup().ListCount(), 0);
  EXPECT_EQ(W().BendRangeArrows().HelpTag(), "Up/Down");
  EXPECT_EQ(W().BendBox().HelpTag(), "Pitch Bend Range (in scale steps)");
  EXPECT_EQ(W().VolumeBox1().Caption(), "Pan");
  EXPECT_EQ(W().VolumeBox1().TextSize(), 9);
  EXPECT_EQ(W().A1_text().TextSize(), 18);
  EXPECT_EQ(W().L().TextSize(), 0);
  EXPECT_EQ(W().Source_Label().TextAlign(), 2);
  EXPECT_TRUE(W().LFO_Depth_Label().Multiline());
  EXPECT_EQ(W().LFO1_text1().Container(), nullptr);
  EXPECT_EQ(W().LFO_Waveform_Canvas().Backdrop(), SineWave_Small());
}

// Building the window raises the controls' Open events, and its opening the
// handlers of one program load; every other handler waits for the user, a
// program load or MIDI.
TEST_F(MainWindowTest, BuildingRunsOnlyTheOpenHandlersAndOneProgramLoad) {
  const int64_t built = W().HandlerCalls();
  const std::string last(W().LastHandler());
  W().ParameterPass();
  const int64_t load = W().HandlerCalls() - built;
  EXPECT_GT(load, 0);
  EXPECT_EQ(built, 11 + load);
  EXPECT_EQ(last, W().LastHandler());
  // Every Open handler bound by the tables ran.
  int opens = 0;
  for (const CreationStep* step : CreationSteps()) {
    for (const ControlRow& row : *step) {
      for (const Binding& b : row.events) opens += b.event == "Open";
    }
  }
  EXPECT_EQ(opens, 11);
}

// The handlers that a handler runs in turn by raising another control's
// event: an arrow presses its number field, so the field's own handler
// stores the number. With the panel as built (every number 0) each arrow
// acts except the bend range's down arrow, which is at its limit.
const std::map<std::string_view, std::string_view>& FollowingHandlers() {
  static const std::map<std::string_view, std::string_view> following = {
      {"BendRangeArrows_Up", "BendRangeField_Action"},
      {"TransposeArrows_Down", "TransposeField_Action"},
      {"TransposeArrows_Up", "TransposeField_Action"},
      {"OSC1_Transp_Up_Button_Action", "OSC1_Transpose_Action"},
      {"OSC1_Transp_Dn_Button_Action", "OSC1_Transpose_Action"},
      {"OSC2_Transp_Up_Button_Action", "OSC2_Transpose_Action"},
      {"OSC2_Transp_Dn_Button_Action", "OSC2_Transpose_Action"},
      {"OSC3_Transp_Up_Button_Action", "OSC3_Transpose_Action"},
      {"OSC3_Transp_Dn_Button_Action", "OSC3_Transpose_Action"},
  };
  return following;
}

// Raises each bound event the way its control does and checks that the
// handler of the table's name runs, and after it only the handler it runs
// in turn. Menus that the handlers open are dismissed, and the labels are
// pressed far apart, so that none of them counts as a double click.
TEST_F(MainWindowTest, EveryEventReachesItsNamedHandler) {
  // The store's name window runs a loop of its own: no LED tick may count.
  W().LedRefresh().SetMode(platform::Timer::Mode::Off);
  platform::ScopedFakeTicks ticks;
  int popUps = 0;
  platform::MenuItem::SetPopUpHook([&](const platform::MenuItem&, QPoint) {
    ++popUps;
    return std::shared_ptr<platform::MenuItem>();
  });
  int raised = 0;
  for (const CreationStep* step : CreationSteps()) {
    for (const ControlRow& row : *step) {
      for (const Binding& b : row.events) {
        if (b.event == "Open") continue;
        ticks.Advance(1000);
        const int64_t before = W().HandlerCalls();
        if (row.kind == ControlKind::Timer) {
          W().LedRefresh().Action();
        } else {
          platform::Control& c = W().ControlByName(std::string(row.name));
          if (auto* slider = dynamic_cast<platform::Slider*>(&c)) {
            slider->SetValue(slider->Value());
          } else if (auto* button = dynamic_cast<NiceButton*>(&c)) {
            // A second press of the store asks for a name: cancel it.
            if (row.name == "PROG_STORE_Button" && !button->value) {
              answerNameWindow([](ProgramNameWindow& w) { w.Canc_Button().Push(); });
            }
            button->OutsidePress();
          } else if (auto* popup = dynamic_cast<platform::PopupMenu*>(&c)) {
            popup->Change();
          } else if (auto* arrows = dynamic_cast<platform::UpDownArrows*>(&c)) {
            if (b.event == "Up") arrows->Up();
            if (b.event == "Down") arrows->Down();
            if (b.event == "MouseEnter") arrows->MouseEnter();
            if (b.event == "MouseExit") arrows->MouseExit();
          } else if (auto* text = dynamic_cast<platform::StaticText*>(&c)) {
            if (b.event == "MouseDown") {
              EXPECT_TRUE(text->MouseDown(1, 1)) << row.name;
            }
            if (b.event == "MouseEnter") text->MouseEnter();
            if (b.event == "MouseExit") text->MouseExit();
          } else if (auto* field = dynamic_cast<platform::TextField*>(&c)) {
            if (b.event == "MouseDown") {
              EXPECT_TRUE(field->MouseDown(1, 1)) << row.name;
            }
            if (b.event == "KeyDown") {
              EXPECT_FALSE(field->KeyDown("a")) << row.name;
            }
            if (b.event == "GotFocus") field->GotFocus();
            if (b.event == "LostFocus") field->LostFocus();
          } else if (auto* canvas = dynamic_cast<platform::Canvas*>(&c)) {
            if (b.event == "MouseDown") {
              EXPECT_TRUE(canvas->MouseDown(1, 1)) << row.name;
            }
            if (b.event == "MouseEnter") canvas->MouseEnter();
            if (b.event == "MouseExit") canvas->MouseExit();
            if (b.event == "GotFocus") canvas->GotFocus();
            if (b.event == "LostFocus") canvas->LostFocus();
          }
        }
        const auto next = FollowingHandlers().find(b.handler);
        if (next == FollowingHandlers().end()) {
          EXPECT_EQ(W().HandlerCalls(), before + 1) << b.handler;
          EXPECT_EQ(W().LastHandler(), b.handler);
        } else {
          EXPECT_EQ(W().HandlerCalls(), before + 2) << b.handler;
          EXPECT_EQ(W().LastHandler(), next->second) << b.handler;
        }
        ++raised;
      }
    }
  }
  platform::MenuItem::SetPopUpHook(nullptr);
  EXPECT_EQ(raised, 173 - 11);
  // The LFO selector's and oscillator 1's waveform menus were shown.
  EXPECT_GE(popUps, 2);
}

TEST_F(MainWindowTest, AControlThatCannotBeMadeStopsWithItsName) {
  const ControlRow base{ControlKind::StaticText,
                        "Extra_Label",
                        "MIDI_Box",
                        {20, 20, 10, 10},
                        -1,
                        {{"Text", "X"}},
                        {},
                        {},
                        PanelHalf::Second};
  struct Case {
    const char* what;
    ControlRow row;
  };
  std::vector<Case> cases;
  cases.push_back({"missing parent", base});
  cases.back().row.parent = "NoSuchBox";
  cases.push_back({"unknown setting", base});
  cases.back().row.settings.push_back({"Sparkle", true});
  cases.push_back({"setting of the wrong type", base});
  cases.back().row.settings = {{"Text", 3}};
  cases.push_back({"unknown handler", base});
  cases.back().row.events = {{"MouseDown", "Extra_Label_Nothing"}};
  cases.push_back({"handler of the wrong shape", base});
  cases.back().row.events = {{"MouseDown", "VBR_Button_Action"}};
  cases.push_back({"unknown picture", base});
  cases.back().row.kind = ControlKind::Canvas;
  cases.back().row.settings = {};
  cases.back().row.pictures = {{PictureSlot::Backdrop, "NoSuchPicture"}};
  cases.push_back({"name taken", base});
  cases.back().row.name = "VBR_Button";
  static const std::string names[] = {"Extra_0", "Extra_1", "Extra_2", "Extra_3",
                                      "Extra_4", "Extra_5", "Extra_6"};
  for (size_t i = 0; i < cases.size(); ++i) {
    Case& c = cases[i];
    if (c.row.name != "VBR_Button") c.row.name = names[i];
    try {
      W().CreateControl(c.row);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const platform::RuntimeException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(c.row.name)), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST_F(MainWindowTest, DisplayMessagesReachTheDisplayOnceTheWindowIsTheMainWindow) {
  app_->ShowDisplayMessage(3, "NOT YET");  // no main window: nothing happens
  EXPECT_EQ(W().Display().SingleLineRow, -1);
  app_->RivurAvoru = window_;
  app_->ShowDisplayMessage(3, "HELLO");
  EXPECT_EQ(W().Display().SingleLine, "");
  EXPECT_EQ(W().Display().SingleLineRow, -1);
  EXPECT_NE(W().Display().text.find("HELLO"), std::string::npos);
}

// The logo finds the pan slider through the application's main window.
TEST_F(MainWindowTest, LogoDoubleClickCentresThePanOfTheMainWindow) {
  app_->RivurAvoru = window_;
  PelLogo& logo = W().PelLogoInstance();
  logo.Event_MouseDown(5, 5);
  logo.Event_MouseDown(5, 5);
  EXPECT_EQ(W().PanSlider().Value(), 64);
  EXPECT_EQ(W().LastHandler(), "PanSlider_ValueChanged");
}

TEST_F(MainWindowTest, NoControlIsATabStopThatTakesTheFocus) {
  for (int i = 0; i < W().ControlCount(); ++i) {
    const platform::Control& c = W().ControlAt(i);
    if (dynamic_cast<const platform::TextField*>(&c)) continue;  // taken by a click only
    EXPECT_NE(c.Widget().focusPolicy() & Qt::TabFocus, Qt::TabFocus) << c.Name();
  }
}

TEST_F(MainWindowTest, Screenshot) {
  app_->RivurAvoru = window_;
  app_->ShowDisplayMessage(0, "000 INIT PROGRAM");
  app_->ShowDisplayMessage(1, "12-TONE EQUAL TEMPERAMENT");
  W().Show();
  const QPixmap shot = W().Content().grab();
  const std::filesystem::path folder = std::filesystem::path(HALVO_TEST_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(shot.save(QString::fromStdString((folder / "main_window.png").string())));
  EXPECT_EQ(shot.width(), 851);
  EXPECT_EQ(shot.height(), 590);
  W().Hide();
}

}  // namespace
