// Loads a plug-in library and keeps the methods it registers.
//
// The library is opened by an absolute path (never by a bare name, so no
// search path can substitute another file), its entry is called with a
// resolver that offers "RegisterPluginVersion" and "PluginRegisterMethod",
// and every record it registers is kept in order. The program binds a method
// by its exact declaration text. Every failure throws and writes a log line;
// a method is never handed out as a null address.
//
// A library stays loaded until the process ends: its methods' state lives
// that long, and the addresses handed out must stay valid.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/PluginSdk.h"

namespace platform {

// The library cannot be opened, or it has no entry.
class PluginLoadException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// No method is registered under a declaration text the program needs.
class PluginMethodNotFoundException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// One registered record, as the host keeps it.
struct PluginMethodRecord {
  PluginFunction function = nullptr;
  PluginFunction setter = nullptr;
  std::string declaration;
  uint32_t flags = 0;
};

class PluginHost {
 public:
  // Opens the library at `libraryPath` (absolute) and runs its entry.
  // Throws PluginLoadException when the path is not absolute, the library
  // cannot be opened or has no entry.
  explicit PluginHost(const std::filesystem::path& libraryPath);

  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // The folder of the running executable (from /proc/self/exe), joined with
  // `fileName`: where the program looks for its plug-ins.
  static std::filesystem::path besideExecutable(const std::string& fileName);

  const std::filesystem::path& libraryPath() const { return libraryPath_; }

  // The interface version the plug-in registered, or -1 if it registered none.
  int32_t version() const { return version_; }

  // Every record, in registration order.
  const std::vector<PluginMethodRecord>& methods() const { return methods_; }

  // The function registered under exactly `declaration`, or null.
  PluginFunction find(std::string_view declaration) const;

  // As find, but throws PluginMethodNotFoundException (and logs) when there
  // is none, so no caller ever holds a null method.
  PluginFunction bind(std::string_view declaration) const;

  template <typename Function>
  Function* bindAs(std::string_view declaration) const {
    return reinterpret_cast<Function*>(bind(declaration));
  }

 private:
  static void* resolve(const char* name);
  static void registerVersion(int32_t version);
  static void registerMethod(const REALmethodDefinition* record);

  std::filesystem::path libraryPath_;
  int32_t version_ = -1;
  std::vector<PluginMethodRecord> methods_;
};

}  // namespace platform
