// Qt's work on widgets that a handler asks for (cursors, a pop-up's rows)
// waits until the handlers have let go of the engine lock, and is done
// before Qt's own work goes on: the user sees it at once, and no render
// waits for the X server meanwhile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "AudioTestLoop.h"
#include "platform/ApplicationBase.h"
#include "platform/Canvas.h"
#include "platform/EngineLock.h"
#include "platform/EventDispatch.h"
#include "platform/MouseCursor.h"
#include "platform/PopupMenu.h"
#include "platform/Timer.h"
#include "platform/WidgetCatchUp.h"

namespace {

using namespace std::chrono_literals;
using platform::EngineLock;
using platform::MouseCursor;

// Notes whether the main thread held the engine lock each time Qt changed a
// widget's cursor.
class CursorChangeWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::CursorChange) {
      ++changes;
      underLock += EngineLock::Instance().HeldByMainThread();
    }
    return false;
  }
  int changes = 0;
  int underLock = 0;
};

class WidgetCatchUp : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetApplicationCursor(nullptr); }
  void TearDown() override { platform::SetApplicationCursor(nullptr); }

  // Runs `handler` as the program's work inside the application's loop,
  // then `after` as Qt's own work queued by the handler, then ends the loop.
  void InTheLoop(const std::function<void()>& handler, const std::function<void()>& after) {
    platform::Timer once;
    once.Action = [&] {
      handler();
      QTimer::singleShot(0, [&] {
        after();
        app.Quit(0);
      });
    };
    once.SetPeriod(1);
    once.SetMode(platform::Timer::Mode::Single);
    ASSERT_EQ(app.Run({}), 0);
  }

  platform::ApplicationBase app;
  const std::shared_ptr<const MouseCursor> hand =
      std::make_shared<const MouseCursor>(QCursor(Qt::PointingHandCursor));
};

TEST_F(WidgetCatchUp, CursorsAndRowsSetByAHandlerReachTheWidgetsOnceItHasLetGoOfTheLock) {
  platform::Canvas canvas;
  platform::PopupMenu popup;
  CursorChangeWatch watch;
  canvas.Widget().installEventFilter(&watch);
  auto& combo = static_cast<QComboBox&>(popup.Widget());

  struct Inside {
    bool held = false;
    const QCursor* applicationCursor = nullptr;
    Qt::CursorShape canvasCursor = Qt::BlankCursor;
    int rows = -1;
  } inside;
  std::optional<Qt::CursorShape> applicationAfter;
  InTheLoop(
      [&] {
        platform::SetApplicationCursor(hand);
        canvas.SetMouseCursor(QCursor(Qt::CrossCursor));
        popup.AddRow("one");
        popup.AddRow("two");
        popup.SetListIndex(1);
        // The program's own record answers at once; the widgets wait.
        EXPECT_EQ(platform::ApplicationCursor(), hand);
        EXPECT_EQ(popup.Text(), "two");
        inside = {EngineLock::Instance().HeldByMainThread(), QGuiApplication::overrideCursor(),
                  canvas.Widget().cursor().shape(), combo.count()};
      },
      [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor()) {
          applicationAfter = cursor->shape();
        }
      });

  EXPECT_TRUE(inside.held);
  EXPECT_EQ(inside.applicationCursor, nullptr) << "applied while the handler held the lock";
  EXPECT_EQ(inside.canvasCursor, Qt::ArrowCursor);
  EXPECT_EQ(inside.rows, 0);
  // Done before Qt's next work: the user never sees the old cursor.
  EXPECT_EQ(applicationAfter, Qt::PointingHandCursor);
  EXPECT_EQ(canvas.Widget().cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(watch.changes, 1);
  EXPECT_EQ(watch.underLock, 0);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), "two");
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(WidgetCatchUp, AHandlerThatOpensANestedLoopShowsItsCursorInTheLoop) {
  std::optional<Qt::CursorShape> inTheLoop;
  bool heldInTheLoop = true;
  InTheLoop(
      [&] {
        platform::SetApplicationCursor(hand);
        const EngineLock::NestedLoop nested;
        QEventLoop loop;
        QTimer::singleShot(0, [&] {
          if (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            inTheLoop = cursor->shape();
          }
          heldInTheLoop = EngineLock::Instance().HeldByMainThread();
          loop.quit();
        });
        loop.exec();
      },
      [] {});
  EXPECT_EQ(inTheLoop, Qt::PointingHandCursor);
  EXPECT_FALSE(heldInTheLoop);
}

TEST_F(WidgetCatchUp, AnObjectAHandlerLetsGoOfIsUnmadeAfterItWithoutTheLock) {
  struct Unmade {
    explicit Unmade(std::optional<bool>& held) : heldThen(held) {}
    ~Unmade() { heldThen = EngineLock::Instance().HeldByMainThread(); }
    std::optional<bool>& heldThen;
  };
  std::optional<bool> heldThen;
  std::optional<bool> inside;
  InTheLoop(
      [&] {
        platform::ReleaseAfterHandlers(std::make_shared<Unmade>(heldThen));
        inside = heldThen;
      },
      [] {});
  EXPECT_EQ(inside, std::nullopt) << "unmade inside the handler";
  EXPECT_EQ(heldThen, false);
}

TEST_F(WidgetCatchUp, OutsideAHandlerTheWidgetsFollowAtOnce) {
  platform::Canvas canvas;
  platform::PopupMenu popup;
  platform::SetApplicationCursor(hand);
  canvas.SetMouseCursor(QCursor(Qt::CrossCursor));
  popup.AddRow("only");
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  EXPECT_EQ(canvas.Widget().cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(static_cast<QComboBox&>(popup.Widget()).count(), 1);
}

}  // namespace
