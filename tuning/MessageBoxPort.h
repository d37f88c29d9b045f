// The message box the tuning's interval analysis reports through: one text
// and an OK button, modal. The platform installs the real box at start-up;
// a test installs its own answer.
#pragma once

#include <functional>
#include <string>

namespace tuning {

using MessageBoxPort = std::function<void(const std::string& message)>;

// An empty port leaves the message in the system log only.
void SetMessageBoxPort(MessageBoxPort port);
void ShowMessageBox(const std::string& message);

}  // namespace tuning
