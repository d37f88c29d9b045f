// The open front panel with nothing playing and nobody touching it paints
// nothing: only the LED refresh timer runs, and it repaints nothing when
// nothing changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>

#include "../platform/WindowTestSupport.h"
#include "MainWindowTestSupport.h"
#include "main_window/RivurAvoruWindow.h"

namespace {

using platform::testing::spin;

// Counts the paint events of every widget while it exists.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

class IdlePanel : public MainWindowTest {};

TEST_F(IdlePanel, AnOpenIdleFrontPanelPaintsNothing) {
  W().Show();
  // The first showing paints the panel.
  PaintCounter counter;
  ASSERT_TRUE(platform::testing::spinUntil([&] { return counter.paints > 0; }));
  spin(300);
  counter.paints = 0;
  // Several periods of the LED refresh timer.
  spin(1000);
  EXPECT_EQ(counter.paints, 0);
  W().Hide();
}

}  // namespace
