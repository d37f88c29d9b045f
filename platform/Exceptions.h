// The exception family that the system's code raises and catches by kind.
// RuntimeException is the root; a checked accessor that finds nothing throws
// NilObjectException, an index outside fixed bounds OutOfBoundsException.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message = "RuntimeException")
      : std::runtime_error(message) {}
};

class NilObjectException : public RuntimeException {
 public:
  explicit NilObjectException(const std::string& message = "NilObjectException")
      : RuntimeException(message) {}
};

class OutOfBoundsException : public RuntimeException {
 public:
  explicit OutOfBoundsException(const std::string& message = "OutOfBoundsException")
      : RuntimeException(message) {}
};

}  // namespace platform
