/*
 * Opens a web address through Qt's desktop services, unless a hook has been installed, in which
 * case the hook receives the address instead.
 */
#include "platform/ShowUrl.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/Control.h"

namespace platform {
namespace {

ShowUrlHook& hook() {
  static ShowUrlHook instance;
  return instance;
}

}  // namespace

void setShowUrlHook(ShowUrlHook newHook) { hook() = std::move(newHook); }

void ShowURL(const std::string& url) {
  if (hook()) {
    hook()(url);
    return;
  }
  QDesktopServices::openUrl(QUrl(toQString(url)));
}

}  // namespace platform
