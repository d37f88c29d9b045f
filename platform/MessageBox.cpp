/*
 * Shows the message in an application-modal box with one OK button, titled with the application's
 * display name. When a hook is set, the hook receives the message instead and no box appears.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Control.h"
#include "platform/EngineLock.h"

namespace platform {
namespace {

MessageBoxHook& hook() {
  static MessageBoxHook instance;
  return instance;
}

}  // namespace

void setMessageBoxHook(MessageBoxHook newHook) { hook() = std::move(newHook); }

void MsgBox(const std::string& message) {
  if (hook()) {
    hook()(message);
    return;
  }
  const EngineLock::NestedLoop nested;
  QMessageBox box;
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(toQString(message));
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace platform
