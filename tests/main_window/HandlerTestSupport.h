// The front panel's handlers driven as the user, a program load or MIDI
// drive them: sliders set, buttons clicked or pressed from outside, menus
// answered through the pop-up seam, labels pressed on a fake tick clock.
// Each handler case is a row: the control action, the parameter it stores
// (and marks as edited), and the voice variables it writes; with a voice
// object missing a row shows whether its writer tests for the object.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "LinkTestSupport.h"
#include "display/HalvoDisplay.h"
#include "main_window/EditedProgram.h"
#include "platform/MenuItem.h"
#include "platform/Slider.h"
#include "platform/StaticText.h"
#include "platform/Ticks.h"
#include "platform/UpDownArrows.h"
#include "skin/NiceButton.h"

// Answers every pop-up menu shown while it lives: with the entry of the
// given tag, or by dismissing the menu; it notes what was shown and where.
class MenuAnswer {
 public:
  explicit MenuAnswer(std::string tag = {}) : tag_(std::move(tag)) {
    platform::MenuItem::SetPopUpHook([this](const platform::MenuItem& menu, QPoint point) {
      ++shown;
      at = point;
      texts.clear();
      tags.clear();
      checked.clear();
      icons = 0;
      std::shared_ptr<platform::MenuItem> answer;
      for (int i = 0; i < menu.Count(); ++i) {
        const auto& item = menu.Child(i);
        texts.push_back(item->Text());
        tags.push_back(item->Tag());
        if (item->Checked()) checked.push_back(i);
        if (item->Icon()) ++icons;
        if (!tag_.empty() && item->Tag() == tag_) answer = item;
      }
      return answer;
    });
  }
  ~MenuAnswer() { platform::MenuItem::SetPopUpHook(nullptr); }
  MenuAnswer(const MenuAnswer&) = delete;
  MenuAnswer& operator=(const MenuAnswer&) = delete;

  int shown = 0;
  QPoint at;
  std::vector<std::string> texts;
  std::vector<std::string> tags;
  std::vector<int> checked;
  int icons = 0;

 private:
  std::string tag_;
};

class HandlerTest : public LinkTest {
 protected:
  // Which voices a voice variable of a row reaches.
  enum class Reach { Existing, All };

  // One voice variable a row expects: before the action every voice's
  // variable is set to a value unlike the expected one, so a voice the
  // handler skips keeps that one.
  struct VoiceValue {
    std::string name;
    std::function<void(VoiceVars&)> poison;
    std::function<double(const VoiceVars&)> read;
    double expected;
    Reach reach;
    double tolerance;
  };

  template <class T>
  static VoiceValue Var(std::string name, T VoiceVars::*member, double expected, Reach reach,
                        double tolerance = 0.0) {
    VoiceValue v;
    v.name = std::move(name);
    v.poison = [member, expected](VoiceVars& vars) {
      if constexpr (std::is_same_v<T, bool>) {
        vars.*member = expected == 0.0;
      } else {
        vars.*member = static_cast<T>(expected + 17.0);
      }
    };
    v.read = [member](const VoiceVars& vars) { return static_cast<double>(vars.*member); };
    v.expected = expected;
    v.reach = reach;
    v.tolerance = tolerance;
    return v;
  }

  struct HandlerCase {
    std::string what;
    std::function<void()> setup;  // runs once, before the action
    std::function<void()> act;    // the control action; repeatable
    int index;                    // the parameter stored and checked for the edited mark
    int16_t stored;
    std::vector<VoiceValue> voices;
    std::function<void()> expect = nullptr;  // application and window values
    std::vector<int> alsoMarks = {};         // further parameters it checks for the mark
  };

  HandlerTest() {
    W().Init_ADSR();
    a_.IsMoveProgram = false;
  }

  platform::Slider& SliderNamed(const std::string& name) {
    return W().Find<platform::Slider>(name);
  }
  NiceButton& ButtonNamed(const std::string& name) { return W().Find<NiceButton>(name); }
  void Slide(const std::string& name, int value) { SliderNamed(name).SetValue(value); }
  // Sets a button's state and presses it from outside, as the program load
  // and the MIDI controllers do.
  void PressButton(const std::string& name, bool on) {
    NiceButton& b = ButtonNamed(name);
    b.ForceStatus(on);
    b.OutsidePress();
  }
  // Presses a drag-value field showing the number from outside.
  void PressNumber(const std::string& name, int32_t number) {
    NiceButton& b = ButtonNamed(name);
    b.CaptionValue = number;
    b.Caption = std::to_string(number);
    b.OutsidePress();
  }
  // A click as the user makes it, well apart from the last one.
  void Click(NiceButton& b) {
    ticks_.Advance(1000);
    b.Event_MouseDown(2, 2);
    b.Event_MouseUp(2, 2);
  }

  static bool Exists(int v) { return CoreAudioModule.Voice(v) != nullptr; }

  void RunCase(const HandlerCase& c) {
    SCOPED_TRACE(c.what);
    if (c.setup) c.setup();
    for (const VoiceValue& v : c.voices) {
      for (int n = 0; n < kVoiceCount; ++n) v.poison(Voice(n));
    }
    c.act();
    EXPECT_EQ(a_.Param[static_cast<size_t>(c.index)], c.stored) << "parameter " << c.index;
    for (const VoiceValue& v : c.voices) {
      for (int n = 0; n < kVoiceCount; ++n) {
        const double got = v.read(Voice(n));
        if (v.reach == Reach::All || Exists(n)) {
          EXPECT_NEAR(got, v.expected, v.tolerance) << v.name << " of voice " << n;
        } else {
          EXPECT_NE(got, v.expected) << v.name << " of voice " << n << ", which does not exist";
        }
      }
    }
    if (c.expect) c.expect();
    std::vector<int> marks = {c.index};
    marks.insert(marks.end(), c.alsoMarks.begin(), c.alsoMarks.end());
    ExpectEditedCheckAt(marks, c.act);
  }

  void RunCases(const std::vector<HandlerCase>& cases) {
    for (const HandlerCase& c : cases) RunCase(c);
  }

  // The action marks the program as edited through its own parameters and
  // no others: with the stored program differing from what it stores only
  // at one of those indices the display turns to the edited colour;
  // differing at every other index, nothing is marked.
  void ExpectEditedCheckAt(const std::vector<int>& indices, const std::function<void()>& act) {
    ParamSet& program = a_.ProgramTable[static_cast<size_t>(a_.CurrentProgram)];
    act();
    const ParamSet stored = a_.Param;
    for (int index : indices) {
      program = stored;
      program[static_cast<size_t>(index)] = static_cast<int16_t>(stored[index] + 1);
      Unmark();
      act();
      EXPECT_TRUE(a_.ChangeMode) << "no edited mark through parameter " << index;
      EXPECT_EQ(W().Display().Dot_ON_color, main_window::kEditedDotColor);
    }
    for (int i = 0; i < 75; ++i) program[i] = static_cast<int16_t>(stored[i] + 1);
    for (int index : indices) program[static_cast<size_t>(index)] = stored[index];
    Unmark();
    act();
    EXPECT_FALSE(a_.ChangeMode) << "an edited mark through another parameter";
    program = a_.Param;
    Unmark();
  }
  void ExpectEditedCheckAt(int index, const std::function<void()>& act) {
    ExpectEditedCheckAt(std::vector<int>{index}, act);
  }
  void Unmark() {
    a_.ChangeMode = false;
    W().Display().Dot_ON_color = main_window::kUneditedDotColor;
  }

  platform::ScopedFakeTicks ticks_;
};
