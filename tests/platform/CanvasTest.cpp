#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/Canvas.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "platform/Window.h"

namespace platform {
namespace {

using testing::sendMouse;
using testing::spin;
using testing::spinUntil;

// A plain green picture: the window's backdrop, to tell from the canvas's.
std::shared_ptr<Picture> GreenPicture(int width, int height) {
  auto picture = std::make_shared<Picture>(width, height);
  picture->Image().fill(QColor(0, 255, 0));
  return picture;
}

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : canvas_(window_.AddControl<Canvas>("Button")) {
    window_.SetBounds(0, 0, 200, 200);
    canvas_.SetBounds(20, 30, 70, 18);
    canvas_.MouseDown = [this](int x, int y) {
      log_.push_back("down " + std::to_string(x) + "," + std::to_string(y));
      return take_;
    };
    canvas_.MouseDrag = [this](int x, int y) {
      ++drags_;
      lastDrag_ = {x, y};
    };
    canvas_.MouseUp = [this](int x, int y) {
      log_.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    window_.Show();
  }

  Window window_;
  Canvas& canvas_;
  bool take_ = true;
  std::vector<std::string> log_;
  int drags_ = 0;
  QPoint lastDrag_;
};

TEST_F(CanvasTest, ATakenPressDragsAtLeastEvery8msUntilTheRelease) {
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 5, 6);
  // The mouse stands still: drags keep coming at the press position.
  EXPECT_TRUE(spinUntil([this] { return drags_ >= 4; }));
  EXPECT_EQ(lastDrag_, QPoint(5, 6));
  // A real move is a drag at once, and later still ones are at the new place.
  const int before = drags_;
  sendMouse(canvas_.Widget(), QEvent::MouseMove, 80, 2);
  EXPECT_EQ(drags_, before + 1);
  EXPECT_TRUE(spinUntil([&] { return drags_ >= before + 3; }));
  EXPECT_EQ(lastDrag_, QPoint(80, 2));
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 80, 2);
  const int atRelease = drags_;
  spin(30);
  EXPECT_EQ(drags_, atRelease);  // no drags after the release
  EXPECT_EQ(log_, (std::vector<std::string>{"down 5,6", "up 80,2"}));
}

TEST_F(CanvasTest, ARefusedPressGetsNeitherDragsNorTheRelease) {
  take_ = false;
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 5, 6);
  spin(30);
  sendMouse(canvas_.Widget(), QEvent::MouseMove, 7, 8);
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 7, 8);
  EXPECT_EQ(drags_, 0);
  EXPECT_EQ(log_, std::vector<std::string>{"down 5,6"});
}

TEST_F(CanvasTest, EachClickOfADoubleClickIsAMouseDown) {
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 1, 1);
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 1, 1);
  sendMouse(canvas_.Widget(), QEvent::MouseButtonDblClick, 1, 1);
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 1, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"down 1,1", "up 1,1", "down 1,1", "up 1,1"}));
}

// A menu opened from the press handler takes that press's release: the
// press is over when the handler returns, and the next click is a click.
TEST_F(CanvasTest, APressThatOpenedAPopUpMenuIsOverAndTheNextClickArrives) {
  auto menu = std::make_shared<MenuItem>();
  menu->Append(std::make_shared<MenuItem>("Sine Wave", "SIN"));
  canvas_.MouseDown = [&](int x, int y) {
    log_.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    // The user dismisses the menu; its release never reaches the canvas.
    QTimer::singleShot(30, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    menu->PopUp(0, 0);
    return true;
  };
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 5, 6);
  spin(40);
  EXPECT_EQ(drags_, 0);
  canvas_.MouseDown = [this](int x, int y) {
    log_.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  };
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 7, 8);
  EXPECT_TRUE(spinUntil([this] { return drags_ >= 1; }));
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 7, 8);
  EXPECT_EQ(log_, (std::vector<std::string>{"down 5,6", "down 7,8", "up 7,8"}));
}

// A release that went elsewhere (a nested loop took it) leaves a stale press;
// the next press ends it and is a press of its own.
TEST_F(CanvasTest, ANewPressEndsAPressWhoseReleaseNeverCame) {
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 5, 6);
  EXPECT_TRUE(spinUntil([this] { return drags_ >= 1; }));
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 9, 9);
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 9, 9);
  const int atRelease = drags_;
  spin(30);
  EXPECT_EQ(drags_, atRelease);
  EXPECT_EQ(log_, (std::vector<std::string>{"down 5,6", "down 9,9", "up 9,9"}));
}

TEST_F(CanvasTest, AThrowingMouseHandlerReachesTheSinkAndStopsNothing) {
  testing::SinkCapture sink;
  canvas_.MouseDown = [](int, int) -> bool { throw RuntimeException("down failed"); };
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 1, 1);
  EXPECT_EQ(sink.messages, std::vector<std::string>{"down failed"});
  // A failed press takes nothing: no drags follow.
  spin(20);
  EXPECT_EQ(drags_, 0);
  // A failing drag does not end the press either.
  canvas_.MouseDown = [](int, int) { return true; };
  canvas_.MouseDrag = [this](int, int) {
    ++drags_;
    throw RuntimeException("drag failed");
  };
  sendMouse(canvas_.Widget(), QEvent::MouseButtonPress, 1, 1);
  EXPECT_TRUE(spinUntil([this] { return drags_ >= 2; }));
  sendMouse(canvas_.Widget(), QEvent::MouseButtonRelease, 1, 1);
  EXPECT_EQ(log_.back(), "up 1,1");
}

TEST_F(CanvasTest, PaintsTheBackdropThenItsPaintHandler) {
  auto picture = std::make_shared<Picture>(70, 18);
  picture->Image().fill(QColor(255, 0, 0));
  canvas_.SetBackdrop(picture);
  canvas_.Paint = [](Graphics& g) {
    EXPECT_EQ(g.Width(), 70);
    EXPECT_EQ(g.Height(), 18);
    g.Painter().fillRect(0, 0, 10, 18, QColor(0, 0, 255));
  };
  const QImage shot = canvas_.Widget().grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(shot.pixel(40, 5)), QColor(255, 0, 0));
  // The measuring context has the canvas's size.
  EXPECT_EQ(canvas_.GraphicsContext().Width(), 70);
  EXPECT_EQ(canvas_.GraphicsContext().Height(), 18);
}

TEST_F(CanvasTest, AMaskedBackdropShowsOnlyWhereItsMaskIsBlack) {
  window_.SetBackdrop(GreenPicture(200, 200));
  auto picture = std::make_shared<Picture>(70, 18);
  picture->Image().fill(QColor(255, 0, 0));
  // Black left half: shown; white right half: the window shows through.
  picture->Mask()->Image().fill(Qt::white);
  QPainter(&picture->Mask()->Image()).fillRect(0, 0, 35, 18, Qt::black);
  canvas_.SetBackdrop(picture);
  const QImage shot = window_.Content().grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(20 + 10, 30 + 5)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(20 + 50, 30 + 5)), QColor(0, 255, 0));
}

// What is drawn into a backdrop after it was shown, into the picture or
// into its mask, shows at the next repaint; a backdrop that stopped being
// opaque lets the window beneath show through again.
TEST_F(CanvasTest, ABackdropDrawnIntoLaterShowsTheNewDrawing) {
  window_.SetBackdrop(GreenPicture(200, 200));
  auto picture = std::make_shared<Picture>(70, 18);
  picture->Image().fill(QColor(255, 0, 0));
  canvas_.SetBackdrop(picture);
  // The window's next repaint, then what it shows.
  const auto pixel = [this](int x) {
    canvas_.RefreshRect(0, 0, 70, 18);
    spin(30);
    return QColor(window_.Content().grab().toImage().pixel(20 + x, 30 + 5));
  };
  EXPECT_EQ(pixel(5), QColor(255, 0, 0));
  Graphics& g = picture->Graphics();
  g.SetForeColor(QColor(0, 0, 255));
  g.FillRect(0, 0, 10, 18);
  EXPECT_EQ(pixel(5), QColor(0, 0, 255));
  EXPECT_EQ(pixel(40), QColor(255, 0, 0));
  picture->Mask()->Image().fill(Qt::white);
  EXPECT_EQ(pixel(40), QColor(0, 255, 0));
  picture->Mask()->Graphics().SetForeColor(Qt::black);
  picture->Mask()->Graphics().FillRect(30, 0, 20, 18);
  EXPECT_EQ(pixel(40), QColor(255, 0, 0));
}

// A canvas whose backdrop covers it with opaque pixels hides the window
// beneath, which then does not repaint with it; any other backdrop lets the
// window show through and paint.
TEST(CanvasOpacityTest, AnOpaqueCoveringBackdropSparesThePaintingBeneathIt) {
  struct Case {
    const char* name;
    int pictureWidth;
    QColor fill;
    bool masked;
    bool windowPaints;
  };
  const Case cases[] = {
      {"opaque, covering", 120, QColor(10, 20, 30), false, false},
      {"a transparent pixel", 120, QColor(10, 20, 30, 254), false, true},
      {"a mask with a white pixel", 120, QColor(10, 20, 30), true, true},
      {"narrower than the canvas", 100, QColor(10, 20, 30), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    window.SetBounds(100, 100, 200, 150);
    int windowPaints = 0;
    window.Paint = [&](Graphics&) { ++windowPaints; };
    auto& canvas = window.AddControl<Canvas>("Backdrop");
    canvas.SetBounds(0, 0, 120, 150);
    auto picture = std::make_shared<Picture>(c.pictureWidth, 150);
    picture->Image().fill(c.fill);
    if (c.masked) {
      picture->Mask(true)->Image().fill(Qt::black);
      picture->Mask(true)->Image().setPixel(5, 5, qRgb(255, 255, 255));
    }
    canvas.SetBackdrop(picture);
    int canvasPaints = 0;
    canvas.Paint = [&](Graphics&) { ++canvasPaints; };
    window.Show();
    ASSERT_TRUE(spinUntil([&] { return canvasPaints > 0 && windowPaints > 0; }));
    spin(20);
    windowPaints = canvasPaints = 0;
    canvas.RefreshRect(0, 0, 120, 150);
    ASSERT_TRUE(spinUntil([&] { return canvasPaints > 0; }));
    EXPECT_EQ(windowPaints > 0, c.windowPaints);
    window.Hide();
  }
}

}  // namespace
}  // namespace platform
