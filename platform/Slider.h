// A slider. It is vertical when taller than wide, and a vertical slider shows
// Minimum at the TOP. Setting Value from code clamps it to Minimum..Maximum
// and then always raises ValueChanged at once, also when it did not change;
// the handler reads the clamped value. The user's moves raise ValueChanged
// while dragging when LiveScroll is on, else at the release.
#pragma once

#include <functional>
#include <optional>

#include "platform/Control.h"

class QSlider;

namespace platform {

class Slider : public Control {
 public:
  // Designer values: applied in one step that raises nothing, the range
  // before the value whatever order they are given in.
  struct Designer {
    std::optional<int> Minimum = std::nullopt;
    std::optional<int> Maximum = std::nullopt;
    std::optional<int> Value = std::nullopt;
    std::optional<int> LineStep = std::nullopt;
    std::optional<int> PageStep = std::nullopt;
    std::optional<bool> LiveScroll = std::nullopt;
  };

  Slider();

  void ApplyDesigner(const Designer& values);

  int Value() const { return value_; }
  void SetValue(int value);
  int Minimum() const { return minimum_; }
  void SetMinimum(int minimum);
  int Maximum() const { return maximum_; }
  void SetMaximum(int maximum);
  int LineStep() const;
  void SetLineStep(int step);
  int PageStep() const;
  void SetPageStep(int step);
  bool LiveScroll() const;
  void SetLiveScroll(bool on);
  bool Vertical() const;

  std::function<void()> ValueChanged;
  virtual void Event_ValueChanged() {
    if (ValueChanged) ValueChanged();
  }

 protected:
  void BoundsChanged() override;

 private:
  void SyncWidget();
  void UserMoved(int value);

  QSlider* slider_;
  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
};

}  // namespace platform
