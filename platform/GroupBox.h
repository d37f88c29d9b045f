// A captioned frame that groups controls. Controls placed in it keep window
// coordinates; hiding or disabling it hides or disables them too.
#pragma once

#include <string>

#include "platform/Control.h"

class QGroupBox;

namespace platform {

class GroupBox : public Control {
 public:
  GroupBox();
  std::string Caption() const;
  void SetCaption(const std::string& caption);

 private:
  QGroupBox* box_;
};

}  // namespace platform
