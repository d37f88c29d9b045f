/*
 * Builds the arrows control: an ArrowsWidget that forwards pointer crossings to the owner's
 * Event_MouseEnter and Event_MouseExit, holding two auto-repeating tool buttons whose clicks raise
 * Event_Up and Event_Down, each inside runGuarded.
 */
#include "platform/UpDownArrows.h"

#include <QToolButton>

#include "platform/EventDispatch.h"

namespace platform {

class ArrowsWidget : public QWidget {
 public:
  explicit ArrowsWidget(UpDownArrows& owner) : owner_(owner) {}

 protected:
  void enterEvent(QEnterEvent*) override {
    runGuarded(WorkKind::Crossing, [&] { owner_.Event_MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    runGuarded(WorkKind::Crossing, [&] { owner_.Event_MouseExit(); });
  }

 private:
  UpDownArrows& owner_;
};

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType type) {
  auto* button = new QToolButton(parent);
  button->setArrowType(type);
  button->setAutoRepeat(true);
  // While a button is held, the first repeat comes after 300 ms and then one every 100 ms, each
  // emitting clicked again.
  button->setAutoRepeatDelay(300);
  button->setAutoRepeatInterval(100);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(false);
  return button;
}

}  // namespace

UpDownArrows::UpDownArrows() : Control(new ArrowsWidget(*this)) {
  Widget().setFocusPolicy(Qt::NoFocus);
  up_ = makeArrow(&Widget(), Qt::UpArrow);
  down_ = makeArrow(&Widget(), Qt::DownArrow);
  QObject::connect(up_, &QToolButton::clicked,
                   [this] { runGuarded(WorkKind::Control, [this] { Event_Up(); }); });
  QObject::connect(down_, &QToolButton::clicked,
                   [this] { runGuarded(WorkKind::Control, [this] { Event_Down(); }); });
  SetHelpTag("Up/Down");
  // Sizes the two buttons to the bounds the control has now; later changes come through
  // BoundsChanged.
  BoundsChanged();
}

void UpDownArrows::BoundsChanged() {
  // With a height of 21, the up arrow gets rows 0 to 9 and the down arrow 11 rows from y = 10, so
  // an odd height gives the extra pixel to the lower arrow.
  const int half = Height() / 2;
  up_->setGeometry(0, 0, Width(), half);
  down_->setGeometry(0, half, Width(), Height() - half);
}

}  // namespace platform
