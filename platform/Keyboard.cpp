/*
 * Turns Qt key events into the text a key handler receives, and answers queries about the modifier
 * keys. A Scope stores the event being dispatched in one shared pointer. While a Scope lasts, the
 * modifier queries read that event's modifiers; otherwise they read the system's live state.
 * Scopes nest, and each one restores the pointer it replaced.
 */
#include "platform/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {
namespace {

const QKeyEvent*& currentEvent() {
  static const QKeyEvent* event = nullptr;
  return event;
}

Qt::KeyboardModifiers modifiers() {
  const QKeyEvent* event = currentEvent();
  return event != nullptr ? event->modifiers() : QGuiApplication::queryKeyboardModifiers();
}

}  // namespace

std::string keyText(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
      return "\r";
    case Qt::Key_Enter:
      return "\x03";
    case Qt::Key_Tab:
      return "\t";
    case Qt::Key_Backspace:
      return "\b";
    case Qt::Key_Delete:
      return "\x7f";
    case Qt::Key_Escape:
      return "\x1b";
    case Qt::Key_Left:
      return "\x1c";
    case Qt::Key_Right:
      return "\x1d";
    case Qt::Key_Up:
      return "\x1e";
    case Qt::Key_Down:
      return "\x1f";
    default:
      break;
  }
  const int key = event.key();
  // With Ctrl held, a letter stays a letter and Shift picks its case: Ctrl+Shift+C gives 'A' + 2,
  // that is "C".
  if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    const char letter =
        static_cast<char>((event.modifiers() & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A));
    return std::string(1, letter);
  }
  return event.text().toStdString();
}

bool Keyboard::CommandKey() { return modifiers() & Qt::ControlModifier; }
bool Keyboard::OptionKey() { return modifiers() & Qt::AltModifier; }
bool Keyboard::ShiftKey() { return modifiers() & Qt::ShiftModifier; }
bool Keyboard::ControlKey() { return modifiers() & Qt::MetaModifier; }

// Keeping the displaced pointer lets a key event dispatched inside another one hand the outer
// event back when its scope ends.
Keyboard::Scope::Scope(const QKeyEvent& event) : previous_(currentEvent()) {
  currentEvent() = &event;
}
Keyboard::Scope::~Scope() { currentEvent() = previous_; }

}  // namespace platform
