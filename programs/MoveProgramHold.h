// Holds App::IsMoveProgram while a stored program is pushed onto the panel,
// so that the handlers it runs mark nothing edited, and clears it however
// the load ends: a failed load must not keep edits from being marked for the
// rest of the run.
#pragma once

#include "app/App.h"

namespace programs {

class MoveProgramHold {
 public:
  explicit MoveProgramHold(App& app) : app_(app) { app_.IsMoveProgram = true; }
  ~MoveProgramHold() { app_.IsMoveProgram = false; }
  MoveProgramHold(const MoveProgramHold&) = delete;
  MoveProgramHold& operator=(const MoveProgramHold&) = delete;

 private:
  App& app_;
};

}  // namespace programs
