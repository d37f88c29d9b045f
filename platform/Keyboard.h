// The keys of a key event as the system's handlers see them: one text per
// key ("a", "A", "\r" for Return, "\x1b" for Escape, 28..31 for the arrows
// left, right, up, down), and the modifier keys held during it.
#pragma once

#include <string>

class QKeyEvent;

namespace platform {

// The key's text as a KeyDown handler receives it. A letter typed with the
// Command (Ctrl) key held is the letter itself, not a control character.
std::string keyText(const QKeyEvent& event);

class Keyboard {
 public:
  // Command is Ctrl here, Option is Alt. Inside a key event these answer for
  // that event; otherwise they ask the system.
  static bool CommandKey();
  static bool OptionKey();
  static bool ShiftKey();
  static bool ControlKey();

  // Marks a key event as the one being handled (set by the controls that
  // dispatch key events; restored when the scope ends).
  class Scope {
   public:
    explicit Scope(const QKeyEvent& event);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const QKeyEvent* previous_;
  };
};

}  // namespace platform
