// The synthesizer's one application object and its shared state.
#pragma once

#include "platform/ApplicationBase.h"

class App : public platform::ApplicationBase {
 public:
  App();
  ~App() override;
};

// The registered application object; throws NilObjectException when none
// exists.
App& app();
