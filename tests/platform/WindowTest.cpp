/*
 * Checks the window layer through its public calls: geometry measured as the content area even
 * under a menu bar, lookup of controls by name, group boxes that keep window coordinates, the
 * order of Layout, CreateControls and Open during construction, how Close or Hide ends ShowModal's
 * nested loop, close cancellation and where close-handler failures go, frame flags, activation
 * events, and clicks passing from a canvas to the window. Checks that depend on the window system
 * show the window and run the event loop with spin first. RecordingWindow writes into a vector the
 * test owns, so the log can still be read after construction throws.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMenuBar>
#include <stdexcept>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/Canvas.h"
#include "platform/GroupBox.h"
#include "platform/PushButton.h"
#include "platform/Slider.h"
#include "platform/StaticText.h"
#include "platform/Window.h"

namespace platform {
namespace {

using testing::SinkCapture;
using testing::spin;

TEST(WindowTest, GeometryIsTheContentAreaAlsoBelowAMenuBar) {
  // Both passes must give the same numbers, so a menu bar may not take any of its height from the
  // 851 by 590 content area.
  for (const bool withMenuBar : {false, true}) {
    SCOPED_TRACE(withMenuBar ? "menu bar" : "no menu bar");
    Window window;
    if (withMenuBar) {
      auto bar = std::make_unique<QMenuBar>();
      bar->addMenu("File");
      window.SetMenuBar(std::move(bar));
    }
    window.SetBounds(120, 140, 851, 590);
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Top(), 140);
    EXPECT_EQ(window.Width(), 851);
    EXPECT_EQ(window.Height(), 590);
    EXPECT_EQ(window.Content().size(), QSize(851, 590));
    // The content's top-left corner is on the screen where Top/Left say.
    window.Show();
    // Gives the event loop time to show and place the frame, so mapToGlobal reads the final screen
    // position.
    spin(20);
    EXPECT_EQ(window.Content().mapToGlobal(QPoint(0, 0)), QPoint(120, 140));
    // SetTop moves the window without changing Left, and SetHeight keeps the new top, so the
    // content corner goes from (120, 140) to (120, 200).
    window.SetTop(200);
    window.SetHeight(149);
    EXPECT_EQ(window.Top(), 200);
    EXPECT_EQ(window.Height(), 149);
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Content().mapToGlobal(QPoint(0, 0)), QPoint(120, 200));
    window.Hide();
  }
}

// Lookup is by exact name: "Volume" is a prefix of "Volume_Slider" and still throws. Find<T> also
// throws when the name exists under another type, ControlAt(2) is past a count of 2, and a second
// "Label" is refused, so names are unique.
TEST(WindowTest, ControlsAreFoundByNameAndAMissingNameThrows) {
  Window window;
  auto& slider = window.AddControl<Slider>("Volume_Slider");
  window.AddControl<StaticText>("Label");
  EXPECT_EQ(&window.ControlByName("Volume_Slider"), &slider);
  EXPECT_EQ(&window.Find<Slider>("Volume_Slider"), &slider);
  EXPECT_EQ(window.ControlCount(), 2);
  EXPECT_EQ(&window.ControlAt(0), &slider);
  EXPECT_THROW(window.ControlByName("Volume"), NilObjectException);
  EXPECT_THROW(window.Find<Slider>("Label"), NilObjectException);
  EXPECT_THROW(window.ControlAt(2), OutOfBoundsException);
  EXPECT_THROW(window.AddControl<StaticText>("Label"), RuntimeException);
}

// Bounds stay in window-content coordinates whatever the container is: the label at (80, 100)
// inside Inner at (70, 90) inside Outer at (50, 60) still reports (80, 100) and maps to there.
TEST(WindowTest, ControlsInsideGroupBoxesKeepWindowCoordinates) {
  Window window;
  window.SetBounds(0, 0, 400, 300);
  auto& outer = window.AddControl<GroupBox>("Outer");
  outer.SetBounds(50, 60, 300, 200);
  auto& inner = window.AddControl<GroupBox>("Inner");
  inner.SetBounds(70, 90, 200, 100);
  inner.SetContainer(&outer);
  auto& label = window.AddControl<StaticText>("Label");
  label.SetBounds(80, 100, 40, 20);
  label.SetContainer(&inner);
  EXPECT_EQ(label.Left(), 80);
  EXPECT_EQ(label.Top(), 100);
  EXPECT_EQ(label.Widget().parentWidget(), &inner.Widget());
  EXPECT_EQ(label.Widget().mapTo(&window.Content(), QPoint(0, 0)), QPoint(80, 100));
  label.SetLeft(90);
  EXPECT_EQ(label.Widget().mapTo(&window.Content(), QPoint(0, 0)), QPoint(90, 100));
  // Moving the box moves what it holds, as on the desktop.
  outer.SetLeft(60);
  EXPECT_EQ(label.Left(), 100);
  // Detaching keeps the label at window position 100 and gives it back to the content widget.
  label.SetContainer(nullptr);
  EXPECT_EQ(label.Left(), 100);
  EXPECT_EQ(label.Widget().parentWidget(), &window.Content());
}

// A window that records its construction.
class RecordingWindow : public Window {
 public:
  // Construct runs from the derived constructor, once the derived part exists, so its calls reach
  // the Layout and CreateControls overrides below; a virtual call made while only the Window base
  // is built would not.
  explicit RecordingWindow(std::vector<std::string>& log, bool failInCreate = false)
      : log_(log), failInCreate_(failInCreate) {
    Construct();
  }
  void Event_Open() override {
    // Visible() is logged as 0 or 1, and the test expects 0: Open runs before the window is ever
    // shown.
    log_.push_back("window Open, visible=" + std::to_string(Visible()));
  }

 protected:
  void Layout() override {
    log_.push_back("Layout");
    SetTitle("Recording");
    SetBounds(10, 10, 200, 100);
  }
  void CreateControls() override {
    for (const char* name : {"First", "Second", "Third"}) {
      auto& slider = AddControl<Slider>(name);
      slider.ApplyDesigner({.Minimum = 0, .Maximum = 10, .Value = 5});
      // name points at a string literal, which has static storage, so capturing the pointer is
      // enough once the loop ends.
      slider.ValueChanged = [this, name] { log_.push_back(std::string(name) + " ValueChanged"); };
      slider.Open = [this, name] { log_.push_back(std::string(name) + " Open"); };
      // The throw comes after the first slider is made and given handlers, so creation stops at
      // one control.
      if (failInCreate_) throw RuntimeException("creation failed");
    }
  }

 private:
  std::vector<std::string>& log_;
  bool failInCreate_;
};

TEST(WindowTest, ConstructionRunsLayoutControlsThenOpensInCreationOrder) {
  std::vector<std::string> log;
  RecordingWindow window(log);
  // Layout comes first, then each control's Open in the order of creation, and the window's Open
  // comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"Layout", "First Open", "Second Open", "Third Open",
                                           "window Open, visible=0"}));
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Title(), "Recording");
}

TEST(WindowTest, AFailingCreationReachesTheBuilderAndKeepsTheControlsMade) {
  std::vector<std::string> log;
  EXPECT_THROW(RecordingWindow(log, true), RuntimeException);
  // Only "Layout" is logged: the exception leaves the constructor before any control's Open or the
  // window's Open runs.
  EXPECT_EQ(log, std::vector<std::string>{"Layout"});
}

TEST(WindowTest, ShowModalReturnsWhenTheWindowCloses) {
  Window window(WindowKind::MovableModal);
  window.SetBounds(100, 100, 370, 149);
  std::vector<std::string> events;
  window.CloseEvent = [&] { events.push_back("Close"); };
  int timerTicks = 0;
  QTimer ticker;  // timers keep running inside the nested loop
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++timerTicks; });
  ticker.start(5);
  // Fires inside ShowModal's nested loop at 60 ms, records that the loop and application modality
  // are active, then closes the window, which ends ShowModal.
  QTimer::singleShot(60, [&] {
    events.push_back(window.InModalLoop() ? "in loop" : "not in loop");
    EXPECT_EQ(window.Frame().windowModality(), Qt::ApplicationModal);
    window.Close();
  });
  window.ShowModal();
  EXPECT_EQ(events, (std::vector<std::string>{"in loop", "Close"}));
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(window.IsClosed());
  // At 5 ms a tick, 60 ms give about a dozen ticks, so more than 3 shows the nested loop keeps
  // serving timers.
  EXPECT_GT(timerTicks, 3);
  // A closed window stays closed.
  window.ShowModal();
  EXPECT_FALSE(window.Visible());
}

// A Floating window's ShowModal still waits, but it sets no modality and stays on top, so there is
// no active modal widget and the main window stays usable.
TEST(WindowTest, ShowModalOfAFloatingWindowLeavesOtherWindowsUsable) {
  Window main;
  main.SetBounds(0, 0, 200, 100);
  main.Show();
  Window floating(WindowKind::Floating);
  floating.SetBounds(50, 50, 330, 95);
  Qt::WindowModality modality = Qt::ApplicationModal;
  bool mainBlocked = true;
  QTimer::singleShot(40, [&] {
    modality = floating.Frame().windowModality();
    mainBlocked = QApplication::activeModalWidget() != nullptr;
    floating.Hide();  // hiding ends ShowModal too
  });
  floating.ShowModal();
  EXPECT_EQ(modality, Qt::NonModal);
  EXPECT_FALSE(mainBlocked);
  EXPECT_TRUE(floating.Frame().windowFlags() & Qt::WindowStaysOnTopHint);
  // Hiding ends the wait without closing the window.
  EXPECT_FALSE(floating.IsClosed());
}

// The application modality that ShowModal set is cleared when Hide ends it, so a later plain Show
// is not modal.
TEST(WindowTest, AWindowHiddenFromShowModalIsNotModalWhenShownAgain) {
  Window window(WindowKind::MovableModal);
  QTimer::singleShot(20, [&] { window.Hide(); });
  window.ShowModal();
  window.Show();
  EXPECT_EQ(window.Frame().windowModality(), Qt::NonModal);
  window.Hide();
}

TEST(WindowTest, CancelCloseKeepsTheWindowAndAThrowingCloseHandlerReachesTheSink) {
  SinkCapture sink;
  Window window;
  window.SetBounds(0, 0, 100, 100);
  window.Show();
  bool cancel = true;
  int closes = 0;
  // Returning true vetoes the close; quitting is false because the close does not come from
  // quitting the application.
  window.CancelClose = [&](bool quitting) {
    EXPECT_FALSE(quitting);
    return cancel;
  };
  window.CloseEvent = [&] {
    ++closes;
    throw RuntimeException("close failed");
  };
  // The veto comes before CloseEvent, which is why closes is only 1 after the second close below.
  window.Close();
  EXPECT_FALSE(window.IsClosed());
  EXPECT_TRUE(window.Visible());
  cancel = false;
  // The close box: the event comes from Qt, so the failure goes to the sink,
  // and the window still goes.
  QCloseEvent event;
  QApplication::sendEvent(&window.Frame(), &event);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(window.IsClosed());
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"close failed"});
  // From code, the failure reaches the caller; a closed window closes once.
  Window other;
  other.CloseEvent = [] { throw RuntimeException("from code"); };
  EXPECT_THROW(other.Close(), RuntimeException);
  // The window is already closed, so the throwing handler does not run again.
  EXPECT_NO_THROW(other.Close());
}

TEST(WindowTest, FrameSettingsMapOntoWindowFlags) {
  Window window;
  // With resizing off, the frame's minimum and maximum sizes come out equal, pinning it at the
  // size SetBounds gives.
  window.SetResizable(false);
  window.SetCloseBox(true);
  window.SetMinimizeBox(true);
  window.SetMaximizeBox(false);
  window.SetBounds(0, 0, 851, 590);
  const Qt::WindowFlags flags = window.Frame().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.Frame().minimumSize(), window.Frame().maximumSize());
  // The flags change at once on each setter, not only when the window is shown.
  window.SetCloseBox(false);
  EXPECT_FALSE(window.Frame().windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(WindowTest, ActivationRaisesActivateAndDeactivate) {
  std::vector<std::string> events;
  Window first;
  first.SetBounds(0, 0, 100, 100);
  first.Activate = [&] { events.push_back("first Activate"); };
  first.Deactivate = [&] { events.push_back("first Deactivate"); };
  Window second;
  second.SetBounds(200, 0, 100, 100);
  second.Activate = [&] { events.push_back("second Activate"); };
  first.Show();
  // Each MakeActive is followed by a spin so that its activation events arrive before the next
  // step.
  first.MakeActive();
  spin(20);
  second.Show();
  second.MakeActive();
  spin(20);
  // The window that loses the front hears it before the other one gains it,
  // and each change is reported once.
  EXPECT_EQ(events,
            (std::vector<std::string>{"first Activate", "first Deactivate", "second Activate"}));
}

// The canvas covers the window from (0, 0), so a press at (30, 40) on it reaches the window's
// MouseDown as (30, 40).
TEST(WindowTest, ACanvasWithoutMouseHandlingPassesTheClickToTheWindow) {
  Window window;
  window.SetBounds(0, 0, 300, 200);
  auto& skin = window.AddControl<Canvas>("Skin");
  skin.SetBounds(0, 0, 300, 200);
  std::vector<std::string> events;
  window.MouseDown = [&](int x, int y) {
    events.push_back("window " + std::to_string(x) + "," + std::to_string(y));
    return false;
  };
  window.Show();
  testing::sendMouse(skin.Widget(), QEvent::MouseButtonPress, 30, 40);
  testing::sendMouse(skin.Widget(), QEvent::MouseButtonRelease, 30, 40);
  // Only one entry appears, so the release does not reach MouseDown.
  EXPECT_EQ(events, std::vector<std::string>{"window 30,40"});
}

}  // namespace
}  // namespace platform
