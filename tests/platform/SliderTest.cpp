#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/Slider.h"
#include "platform/Window.h"

namespace platform {
namespace {

class SliderTest : public ::testing::Test {
 protected:
  Slider& MakeSlider(int width, int height) {
    auto& slider = window_.AddControl<Slider>("S");
    slider.SetBounds(10, 10, width, height);
    slider.ValueChanged = [this, &slider] { seen_.push_back(slider.Value()); };
    return slider;
  }
  QSlider& Qt(Slider& slider) { return static_cast<QSlider&>(slider.Widget()); }

  Window window_;
  std::vector<int> seen_;
};

TEST_F(SliderTest, SettingValueClampsAndAlwaysRaisesValueChanged) {
  auto& slider = MakeSlider(100, 20);
  slider.ApplyDesigner({.Minimum = -1270, .Maximum = -127, .Value = -699});
  struct Case {
    int set;
    int expected;
  };
  const Case cases[] = {{-500, -500}, {-500, -500}, {0, -127}, {-5000, -1270}, {-1270, -1270}};
  for (const Case& c : cases) {
    seen_.clear();
    slider.SetValue(c.set);
    EXPECT_EQ(slider.Value(), c.expected) << c.set;
    // Synchronously, once, with the clamped value visible to the handler.
    EXPECT_EQ(seen_, std::vector<int>{c.expected}) << c.set;
    EXPECT_EQ(Qt(slider).value(), c.expected);
  }
}

TEST_F(SliderTest, DesignerValuesApplyTheRangeFirstAndRaiseNothing) {
  auto& slider = MakeSlider(100, 20);
  // A value outside the default range survives because the range comes first,
  // in whatever order the values were filled in.
  Slider::Designer values;
  values.Value = -699;
  values.Maximum = -127;
  values.Minimum = -1270;
  slider.ApplyDesigner(values);
  EXPECT_EQ(slider.Value(), -699);
  EXPECT_EQ(slider.Minimum(), -1270);
  EXPECT_EQ(slider.Maximum(), -127);
  slider.ApplyDesigner({.LineStep = 1, .PageStep = 20, .LiveScroll = false});
  EXPECT_EQ(slider.PageStep(), 20);
  EXPECT_FALSE(slider.LiveScroll());
  EXPECT_TRUE(seen_.empty());
}

TEST_F(SliderTest, ATallSliderIsVerticalWithMinimumAtTheTop) {
  auto& slider = MakeSlider(20, 120);
  slider.ApplyDesigner({.Minimum = -127, .Maximum = 0, .Value = -127});
  EXPECT_TRUE(slider.Vertical());
  EXPECT_EQ(Qt(slider).orientation(), Qt::Vertical);
  // Qt puts a vertical minimum at the bottom unless the appearance is inverted.
  EXPECT_TRUE(Qt(slider).invertedAppearance());
  window_.SetBounds(0, 0, 200, 200);
  window_.Show();
  testing::spin(10);
  // The thumb of the minimum sits in the upper half.
  const QImage top = slider.Widget().grab().toImage();
  slider.SetValue(0);
  const QImage bottom = slider.Widget().grab().toImage();
  auto firstChangedRow = [](const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return y;
    return -1;
  };
  const int row = firstChangedRow(top, bottom);
  ASSERT_GE(row, 0);
  EXPECT_LT(row, slider.Height() / 2);

  slider.SetBounds(10, 10, 120, 20);
  EXPECT_FALSE(slider.Vertical());
  EXPECT_FALSE(Qt(slider).invertedAppearance());
}

TEST_F(SliderTest, TheTrackIsFilledFromTheMinimumToTheThumbAndAPressOnTheThumbHoldsIt) {
  window_.SetBounds(0, 0, 300, 300);
  window_.Show();
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{20, 160}, Case{160, 20}}) {
    auto& slider = window_.AddControl<Slider>(c.width < c.height ? "Tall" : "Wide");
    slider.SetBounds(10, 10, c.width, c.height);
    slider.ApplyDesigner({.Minimum = 0, .Maximum = 100, .Value = 30});
    testing::spin(10);
    QSlider& widget = Qt(slider);
    const QImage image = widget.grab().toImage();
    const QColor highlight = widget.palette().color(QPalette::Highlight);
    // Along the middle of the track: the highlight before the thumb (the top
    // of a vertical slider, where its minimum is), none after it.
    const bool vertical = slider.Vertical();
    const int along = vertical ? image.height() : image.width();
    auto at = [&](int position) {
      return vertical ? image.pixelColor(image.width() / 2, position)
                      : image.pixelColor(position, image.height() / 2);
    };
    const int thumb = static_cast<int>(0.3 * along);
    int before = 0, after = 0;
    for (int p = 4; p < thumb - 12; ++p) before += at(p) == highlight;
    for (int p = thumb + 12; p < along - 4; ++p) after += at(p) == highlight;
    EXPECT_GT(before, (thumb - 16) / 2) << c.width << "x" << c.height;
    EXPECT_EQ(after, 0) << c.width << "x" << c.height;

    // The thumb is drawn where a press finds it: pressing there and letting
    // go leaves the value alone.
    const QPoint centre =
        vertical ? QPoint(image.width() / 2, thumb) : QPoint(thumb, image.height() / 2);
    QTest::mousePress(&widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, centre);
    EXPECT_EQ(slider.Value(), 30) << c.width << "x" << c.height;
    slider.SetVisible(false);
  }
}

TEST_F(SliderTest, UserMovesRaiseValueChangedGuarded) {
  testing::SinkCapture sink;
  auto& slider = MakeSlider(100, 20);
  slider.ApplyDesigner({.Minimum = 0, .Maximum = 10, .Value = 5});
  slider.ValueChanged = [&] {
    throw RuntimeException("handler failed at " + std::to_string(slider.Value()));
  };
  Qt(slider).triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(slider.Value(), 6);
  EXPECT_EQ(sink.messages, std::vector<std::string>{"handler failed at 6"});
  // From code the failure reaches the caller.
  EXPECT_THROW(slider.SetValue(3), RuntimeException);
}

}  // namespace
}  // namespace platform
