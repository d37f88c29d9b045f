// A file that cannot be opened, read or written. It is a kind of
// NilObjectException: where the Mac library handed back no stream and the
// next use failed on nil, this layer throws, so code that catches the nil
// kind around a file operation catches this too.
#pragma once

#include <string>

#include "platform/Exceptions.h"

namespace platform {

class IOException : public NilObjectException {
 public:
  explicit IOException(const std::string& message = "IOException", int errorNumber = 0)
      : NilObjectException(message), errorNumber_(errorNumber) {}

  // The errno value behind the failure, 0 when there was none.
  int ErrorNumber() const { return errorNumber_; }

 private:
  int errorNumber_;
};

}  // namespace platform
