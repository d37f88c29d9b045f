// The standard message box: a message and one OK button, application-modal;
// returns when the user has pressed OK. Tests install a hook that receives
// the message instead of a box being shown.
#pragma once

#include <functional>
#include <string>

namespace platform {

void MsgBox(const std::string& message);

using MessageBoxHook = std::function<void(const std::string& message)>;
// An empty hook restores the real box.
void setMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
