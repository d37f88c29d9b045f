#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/MenuHandlers.h"
#include "main_window/RearPanel.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/MessageBox.h"
#include "platform/PluginHost.h"

bool BindPluginAtEntry(const std::function<void()>& bind) {
  try {
    bind();
    return true;
  } catch (const platform::PluginLoadException& failure) {
    platform::MsgBox(std::string("Halvo Corvent cannot start: its synthesis plug-in cannot be "
                                 "loaded.\n\n") +
                     failure.what());
  } catch (const platform::PluginMethodNotFoundException& failure) {
    platform::MsgBox(std::string("Halvo Corvent cannot start: its synthesis plug-in lacks a "
                                 "method it needs.\n\n") +
                     failure.what());
  }
  return false;
}

std::unique_ptr<App> NewAppInstance() {
  auto application = std::make_unique<App>();
  application->SetMenuBar(menuBar1());
  // The bar belongs to the application; the two faces of the instrument
  // show it, each with a bar of the same height, so turning from one to the
  // other keeps the panel in place.
  application->SetMenuBarWindowTest([](const platform::Window& window) {
    return dynamic_cast<const RivurAvoruWindow*>(&window) != nullptr ||
           dynamic_cast<const RearPanel*>(&window) != nullptr;
  });
  ApplicationAddMenuHandlers(*application);
  return application;
}
