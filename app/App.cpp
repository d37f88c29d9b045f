#include "app/App.h"

App::App() = default;
App::~App() = default;

App& app() {
  auto* object = dynamic_cast<App*>(platform::ApplicationBase::Current());
  if (object == nullptr) throw platform::NilObjectException("no application object");
  return *object;
}
