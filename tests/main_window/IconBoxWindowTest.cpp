// The message box window on its own: how it is built, the icon its title
// chooses, and how OK, Return, Escape and a close end it and clear the
// application's StopAction.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QImage>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/IconBoxWindow.h"
#include "platform/ApplicationBase.h"
#include "platform/Canvas.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "tests/main_window/IconBoxTestSupport.h"

namespace {

using icon_box_testing::iconIn;
using icon_box_testing::typeKey;
using icon_box_testing::whenModalBoxIsUp;

// Each test gets a fresh App, made before any box, so the box's handlers have an application whose
// StopAction they set and clear; it outlives the test's own locals.
class IconBoxWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<App> app_ = std::make_unique<App>();
};

TEST_F(IconBoxWindowTest, IsBuiltHiddenAsANoteWithItsThreeControls) {
  IconBoxWindow box;
  EXPECT_FALSE(box.Visible());
  EXPECT_FALSE(box.IsClosed());
  EXPECT_EQ(box.Title(), "Note");
  EXPECT_EQ(box.Kind(), platform::WindowKind::MovableModal);
  EXPECT_EQ(box.Width(), 370);
  EXPECT_EQ(box.Height(), 149);
  // The box is centred on the screen and rounded down: on a 1366-wide screen (1366 - 370) / 2 =
  // 498, while a 1365-wide one gives 497.5, floored to 497.
  EXPECT_EQ(box.Left(),
            static_cast<int>(std::floor((platform::ApplicationBase::ScreenWidth() - 370) / 2.0)));
  EXPECT_EQ(box.Top(),
            static_cast<int>(std::floor((platform::ApplicationBase::ScreenHeight() - 149) / 2.0)));
  EXPECT_FALSE(box.CloseBox());
  EXPECT_FALSE(box.MinimizeBox());
  EXPECT_FALSE(box.MaximizeBox());
  EXPECT_FALSE(box.Resizable());

  // Creation order is tab order: label, button, canvas.
  struct Row {
    std::string name;
    int left, top, width, height;
  };
  // Expected name and bounds of each control, in the order ControlAt returns them; all three sit
  // directly in the window, with no container.
  const std::vector<Row> rows = {{"MessageText", 67, 14, 283, 20},
                                 {"OKButton", 289, 121, 61, 20},
                                 {"IconCanvas", 20, 14, 35, 35}};
  ASSERT_EQ(box.ControlCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    const platform::Control& control = box.ControlAt(i);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(control.Name(), row.name);
    EXPECT_EQ(control.Left(), row.left);
    EXPECT_EQ(control.Top(), row.top);
    EXPECT_EQ(control.Width(), row.width);
    EXPECT_EQ(control.Height(), row.height);
    EXPECT_TRUE(control.Enabled());
    EXPECT_TRUE(control.Visible());
    EXPECT_EQ(control.Container(), nullptr);
  }

  const platform::StaticText& message = box.MessageText();
  EXPECT_TRUE(message.Multiline());
  EXPECT_EQ(message.TextAlign(), 0);
  EXPECT_EQ(message.TextColor(), QColor(0, 0, 0));
  EXPECT_EQ(message.TextSize(), 12);
  EXPECT_EQ(message.Text(), "");
  const platform::PushButton& ok = box.OKButton();
  EXPECT_EQ(ok.Caption(), "OK");
  // OK is both the default and the cancel button, which is what lets Return, Enter and Escape end
  // the box in the dismissal test below.
  EXPECT_TRUE(ok.Default());
  EXPECT_TRUE(ok.Cancel());
  EXPECT_EQ(ok.TextSize(), 12);
  EXPECT_FALSE(box.IconCanvas().AcceptFocus());
  EXPECT_FALSE(box.IconCanvas().UseFocusRing());
}

TEST_F(IconBoxWindowTest, PaintsTheIconThatItsTitleNames) {
  // Only the exact titles Note, Warning and Error pick an icon: the match is case-sensitive, so
  // "note", an unknown title and the empty title all leave the icon area one flat colour.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Note", "note"}, {"Warning", "caution"}, {"Error", "stop"},
      {"note", "none"}, {"Alert", "none"},      {"", "none"},
  };
  for (const auto& [title, icon] : cases) {
    SCOPED_TRACE(title);
    IconBoxWindow box;
    box.SetTitle(title);
    const QImage shot = box.IconCanvas().Widget().grab().toImage();
    ASSERT_EQ(shot.size(), QSize(35, 35));
    // The icon stands at the canvas's top-left corner, 32 by 32.
    EXPECT_EQ(iconIn(shot, QRect(0, 0, 32, 32)), icon);
    // The three-pixel strips right of and below the 32 by 32 icon must stay one flat colour, which
    // catches an icon drawn too large or out of place.
    EXPECT_EQ(iconIn(shot, QRect(32, 0, 3, 35)), "none");
    EXPECT_EQ(iconIn(shot, QRect(0, 32, 35, 3)), "none");
  }
}

// How the box is dismissed, each seen from inside ShowModal.
struct Dismissal {
  const char* name;
  std::function<void(QWidget& frame)> act;
};

TEST_F(IconBoxWindowTest, OkReturnEscapeAndACloseEndTheModalBoxAndClearStopAction) {
  const std::vector<Dismissal> ways = {
      {"click OK", [](QWidget& frame) { frame.findChild<QPushButton*>()->click(); }},
      {"Return", [](QWidget& frame) { typeKey(frame, Qt::Key_Return); }},
      {"Enter", [](QWidget& frame) { typeKey(frame, Qt::Key_Enter); }},
      {"Escape", [](QWidget& frame) { typeKey(frame, Qt::Key_Escape); }},
      {"close from the system",
       [](QWidget& frame) {
         QCloseEvent event;
         QApplication::sendEvent(&frame, &event);
       }},
  };
  for (const Dismissal& way : ways) {
    SCOPED_TRACE(way.name);
    // Cleared before each pass so that stopWhileUp shows this box's activation set it, not an
    // earlier pass.
    app_->StopAction = false;
    IconBoxWindow box;
    bool stopWhileUp = false;
    bool wasBoxFrame = false;
    // Scheduled before ShowModal because ShowModal does not return until the box ends; the step
    // runs from inside its event loop.
    whenModalBoxIsUp([&](QWidget& frame) {
      // Checks that the active modal window the helper found is this box's own frame.
      wasBoxFrame = &frame == &box.Frame();
      // The activation has set it.
      stopWhileUp = app_->StopAction;
      way.act(frame);
    });
    box.ShowModal();
    EXPECT_TRUE(wasBoxFrame);
    EXPECT_TRUE(stopWhileUp);
    EXPECT_TRUE(box.IsClosed());
    EXPECT_FALSE(box.Visible());
    EXPECT_FALSE(app_->StopAction);
  }
}

TEST_F(IconBoxWindowTest, EveryActivationSetsStopActionAndOnlyOkOrCloseClearIt) {
  IconBoxWindow box;
  box.Event_Activate();
  EXPECT_TRUE(app_->StopAction);
  // Losing the front leaves the flag alone.
  box.Event_Deactivate();
  EXPECT_TRUE(app_->StopAction);
  // Cleared by hand so that the second activation shows the flag is set on each activation, not
  // just the first.
  app_->StopAction = false;
  box.Event_Activate();
  EXPECT_TRUE(app_->StopAction);
  // OK clears it and closes the window (whose close clears it as well).
  box.OKButton().Push();
  EXPECT_FALSE(app_->StopAction);
  EXPECT_TRUE(box.IsClosed());
}

}  // namespace
