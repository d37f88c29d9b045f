// The application's message box as the user meets it: the title and icon of
// each kind, a box fitted to a long message, where it stands, how it treats
// StopAction, a new window per message; and the centring rule.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/IconBoxWindow.h"
#include "platform/ApplicationBase.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "tests/main_window/IconBoxTestSupport.h"

namespace {

using icon_box_testing::iconIn;
using icon_box_testing::typeKey;
using icon_box_testing::whenModalBoxIsUp;

// What a test sees of the box while it is up.
struct Seen {
  bool up = false;
  std::string title;
  std::string icon;
  std::string text;
  QRect frame;
  QRect label;
  QRect button;
  bool stopAction = false;
};

class IconBoxTest : public ::testing::Test {
 protected:
  // Shows the message, looks at the box, then dismisses it with Return.
  Seen show(int32_t kind, const std::string& text) {
    Seen seen;
    whenModalBoxIsUp([&](QWidget& frame) {
      seen.up = true;
      seen.title = frame.windowTitle().toStdString();
      // The canvas stands at 20, 14 of the content area (no menu bar here).
      seen.icon = iconIn(frame.grab().toImage(), QRect(20, 14, 32, 32));
      const QLabel* label = frame.findChild<QLabel*>();
      const QPushButton* button = frame.findChild<QPushButton*>();
      if (label != nullptr) {
        seen.text = label->text().toStdString();
        seen.label = label->geometry();
      }
      if (button != nullptr) seen.button = button->geometry();
      seen.frame = frame.geometry();
      seen.stopAction = app_->StopAction;
      typeKey(frame, Qt::Key_Return);
    });
    app_->IconBox(kind, text);
    return seen;
  }

  std::unique_ptr<App> app_ = std::make_unique<App>();
};

TEST_F(IconBoxTest, TheKindChoosesTitleAndIcon) {
  struct Case {
    int32_t kind;
    std::string title;
    std::string icon;
  };
  const std::vector<Case> cases = {
      {2, "Warning", "caution"},   {3, "Error", "stop"}, {0, "Note", "note"},
      {1, "Note", "note"},         {4, "Note", "note"},  {-2, "Note", "note"},
      {INT32_MAX, "Note", "note"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Seen seen = show(c.kind, "Something to say.");
    ASSERT_TRUE(seen.up);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.text, "Something to say.");
  }
}

TEST_F(IconBoxTest, ALongMessageGrowsTheLabelTheWindowAndMovesTheButton) {
  const std::string text =
      "The bank could not be read completely: the file ends in the middle of a program, so "
      "only the programs before that point were loaded and the others keep their old "
      "settings. Check the file and try again.";
  // The measure the box uses: the icon canvas's own text settings at the
  // label's width.
  IconBoxWindow reference;
  platform::Graphics& measure = reference.IconCanvas().GraphicsContext();
  const int h = measure.StringHeight(text, 283);
  ASSERT_GE(h, 3 * measure.TextHeight()) << "the message should wrap to several lines";

  const Seen seen = show(3, text);
  ASSERT_TRUE(seen.up);
  EXPECT_EQ(seen.text, text);
  EXPECT_EQ(seen.label, QRect(67, 14, 283, h));
  EXPECT_EQ(seen.frame.width(), 370);
  EXPECT_EQ(seen.frame.height(), h + 68);
  EXPECT_EQ(seen.button, QRect(289, 14 + h + 18, 61, 20));
  // Centred across, 40 pixels above the middle.
  const int sw = platform::ApplicationBase::ScreenWidth();
  const int sh = platform::ApplicationBase::ScreenHeight();
  EXPECT_EQ(seen.frame.left(), static_cast<int>(std::floor((sw - 370) / 2.0)));
  EXPECT_EQ(seen.frame.top(), static_cast<int>(std::floor((sh - (h + 68)) / 2.0)) - 40);

  // A one-line message keeps the box at the height of one text line.
  const Seen shortOne = show(0, "OK.");
  EXPECT_EQ(shortOne.label.height(), measure.TextHeight());
  EXPECT_EQ(shortOne.frame.height(), measure.TextHeight() + 68);
}

TEST_F(IconBoxTest, StopActionIsTrueWhileTheBoxIsUpAndFalseOnceItCloses) {
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before);
    app_->StopAction = before;
    const Seen seen = show(1, "Hello.");
    ASSERT_TRUE(seen.up);
    EXPECT_TRUE(seen.stopAction);
    // Not restored: whatever it was before, it is False now.
    EXPECT_FALSE(app_->StopAction);
  }
}

TEST_F(IconBoxTest, EachMessageOpensAWindowOfItsOwn) {
  QPointer<QWidget> first;
  bool firstUp = false;
  whenModalBoxIsUp([&](QWidget& frame) {
    first = &frame;
    firstUp = true;
    typeKey(frame, Qt::Key_Escape);
  });
  app_->IconBox(2, "First.");
  ASSERT_TRUE(firstUp);
  // The first box is gone once IconBox returns.
  EXPECT_TRUE(first.isNull());

  const Seen second = show(3, "Second.");
  ASSERT_TRUE(second.up);
  EXPECT_EQ(second.title, "Error");
  EXPECT_EQ(second.text, "Second.");
}

TEST_F(IconBoxTest, CenterWindowRoundsDownAndAddsTheOffsets) {
  const int sw = platform::ApplicationBase::ScreenWidth();
  const int sh = platform::ApplicationBase::ScreenHeight();
  struct Case {
    int width, height, dx, dy;
    int left, top;
  };
  const std::vector<Case> cases = {
      {sw - 100, sh - 100, 0, 0, 50, 50},   {sw - 101, sh - 101, 0, 0, 50, 50},  // 50.5 rounds down
      {sw - 101, sh - 103, 0, -40, 50, 11},  // the message box's offset
      {sw - 20, sh - 20, 7, -3, 17, 7},     {sw, sh, 0, 0, 0, 0},
      {sw + 5, sh + 5, 0, 0, -3, -3},  // larger than the screen: -2.5 gives -3
      {sw + 6, sh + 7, 2, -40, -1, -44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.dx << "," << c.dy);
    platform::Window window;
    window.SetBounds(300, 200, c.width, c.height);
    app_->CenterWindow(window, c.dx, c.dy);
    EXPECT_EQ(window.Left(), c.left);
    EXPECT_EQ(window.Top(), c.top);
    EXPECT_EQ(window.Width(), c.width);
    EXPECT_EQ(window.Height(), c.height);
  }
}

}  // namespace
