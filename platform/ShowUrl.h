// Opening a web address in the user's default browser. The result is not
// reported: whether a browser came up is the desktop's business. Tests
// install a hook that receives the address instead, so that no test ever
// starts a browser.
#pragma once

#include <functional>
#include <string>

namespace platform {

void ShowURL(const std::string& url);

using ShowUrlHook = std::function<void(const std::string& url)>;
// An empty hook restores the real opening.
void setShowUrlHook(ShowUrlHook hook);

}  // namespace platform
