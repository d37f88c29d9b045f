/*
 * Keeps the slider's minimum, maximum and value in its own fields and pushes them to the Qt widget
 * with signals blocked, so only the user's moves reach UserMoved. The code setters clamp the value
 * into range; SetValue then raises ValueChanged, while the bound setters and ApplyDesigner raise
 * nothing. BoundsChanged makes the orientation follow the control's shape.
 */
#include "platform/Slider.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "platform/EventDispatch.h"
#include "platform/SliderWidget.h"

namespace platform {

Slider::Slider()
    : Control(new SliderWidget(Qt::Horizontal)), slider_(static_cast<QSlider*>(&Widget())) {
  slider_->setTracking(true);
  slider_->setSingleStep(1);
  slider_->setPageStep(20);
  SyncWidget();
  QObject::connect(slider_, &QSlider::valueChanged, [this](int v) { UserMoved(v); });
}

void Slider::ApplyDesigner(const Designer& values) {
  if (values.Minimum) minimum_ = *values.Minimum;
  if (values.Maximum) maximum_ = *values.Maximum;
  // The maximum gives way to the minimum: Minimum 50 with Maximum 10 leaves the range 50..50.
  if (maximum_ < minimum_) maximum_ = minimum_;
  if (values.Value) value_ = *values.Value;
  // Clamped after both bounds are set, so Value 200 with Maximum 100 ends as 100 in any field
  // order.
  value_ = std::clamp(value_, minimum_, maximum_);
  if (values.LineStep) slider_->setSingleStep(*values.LineStep);
  if (values.PageStep) slider_->setPageStep(*values.PageStep);
  if (values.LiveScroll) slider_->setTracking(*values.LiveScroll);
  SyncWidget();
}

void Slider::SetValue(int value) {
  value_ = std::clamp(value, minimum_, maximum_);
  SyncWidget();
  Event_ValueChanged();
}

void Slider::SetMinimum(int minimum) {
  minimum_ = minimum;
  if (maximum_ < minimum_) maximum_ = minimum_;
  value_ = std::clamp(value_, minimum_, maximum_);
  SyncWidget();
}

void Slider::SetMaximum(int maximum) {
  maximum_ = maximum;
  // Here the minimum gives way instead: SetMaximum(-5) on 0..100 gives the range -5..-5 and the
  // value -5.
  if (minimum_ > maximum_) minimum_ = maximum_;
  value_ = std::clamp(value_, minimum_, maximum_);
  SyncWidget();
}

int Slider::LineStep() const { return slider_->singleStep(); }
void Slider::SetLineStep(int step) { slider_->setSingleStep(step); }
int Slider::PageStep() const { return slider_->pageStep(); }
void Slider::SetPageStep(int step) { slider_->setPageStep(step); }
bool Slider::LiveScroll() const { return slider_->hasTracking(); }
void Slider::SetLiveScroll(bool on) { slider_->setTracking(on); }
bool Slider::Vertical() const { return slider_->orientation() == Qt::Vertical; }

void Slider::BoundsChanged() {
  const bool vertical = Height() > Width();
  slider_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  // Qt draws a vertical slider's minimum at the bottom; ours stands at the
  // top, and the wheel and arrow keys move the thumb the way they point.
  slider_->setInvertedAppearance(vertical);
  slider_->setInvertedControls(vertical);
}

void Slider::SyncWidget() {
  // Without the blocker, setRange and setValue would emit valueChanged and re-enter UserMoved,
  // raising the event for code's own changes.
  const QSignalBlocker block(slider_);
  slider_->setRange(minimum_, maximum_);
  slider_->setValue(value_);
}

void Slider::UserMoved(int value) {
  // Only the user's moves get here: code changes the widget with signals
  // blocked.
  value_ = value;
  runGuarded(WorkKind::Control, [this] { Event_ValueChanged(); });
}

}  // namespace platform
