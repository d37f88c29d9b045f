#include "platform/PluginHost.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/SystemLog.h"

namespace platform {
namespace {

// The host whose library's entry is running. The registration functions
// are plain C callbacks without a context argument, so they find their host
// here; loading happens on the main thread, one library at a time.
PluginHost* loadingHost = nullptr;

class LoadingScope {
 public:
  explicit LoadingScope(PluginHost* host) { loadingHost = host; }
  ~LoadingScope() { loadingHost = nullptr; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

[[noreturn]] void failLoad(const std::string& message) {
  systemLog(message);
  throw PluginLoadException(message);
}

}  // namespace

PluginHost::PluginHost(const std::filesystem::path& libraryPath) : libraryPath_(libraryPath) {
  if (!libraryPath.is_absolute())
    failLoad("Plug-in \"" + libraryPath.string() + "\" not loaded: the path is not absolute");

  // Never closed: the plug-in's state and the addresses of its methods must
  // last as long as the process.
  void* const library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* const reason = dlerror();
    failLoad("Plug-in \"" + libraryPath.string() +
             "\" could not be loaded: " + (reason != nullptr ? reason : "unknown reason"));
  }
  dlerror();
  void* const entry = dlsym(library, PLUGIN_ENTRY_NAME);
  if (entry == nullptr)
    failLoad("Plug-in \"" + libraryPath.string() + "\" has no entry " PLUGIN_ENTRY_NAME);

  const LoadingScope scope(this);
  reinterpret_cast<PluginEntryFunction>(entry)(&PluginHost::resolve);
}

std::filesystem::path PluginHost::besideExecutable(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) failLoad("The program's own folder cannot be found: " + error.message());
  return executable.parent_path() / fileName;
}

PluginFunction PluginHost::find(std::string_view declaration) const {
  for (const PluginMethodRecord& method : methods_)
    if (method.declaration == declaration && method.function != nullptr) return method.function;
  return nullptr;
}

PluginFunction PluginHost::bind(std::string_view declaration) const {
  const PluginFunction function = find(declaration);
  if (function == nullptr) {
    const std::string message = "Plug-in \"" + libraryPath_.string() +
                                "\" has no method registered as \"" + std::string(declaration) +
                                "\"";
    systemLog(message);
    throw PluginMethodNotFoundException(message);
  }
  return function;
}

void* PluginHost::resolve(const char* name) {
  if (name == nullptr) return nullptr;
  const std::string_view wanted(name);
  if (wanted == "RegisterPluginVersion")
    return reinterpret_cast<void*>(&PluginHost::registerVersion);
  if (wanted == "PluginRegisterMethod") return reinterpret_cast<void*>(&PluginHost::registerMethod);
  return nullptr;
}

void PluginHost::registerVersion(int32_t version) {
  if (loadingHost != nullptr) loadingHost->version_ = version;
}

void PluginHost::registerMethod(const REALmethodDefinition* record) {
  // Outside a load, or without a record, there is nothing to keep.
  if (loadingHost == nullptr || record == nullptr) return;
  PluginMethodRecord kept;
  kept.function = record->function;
  kept.setter = record->setter;
  kept.declaration = record->declaration != nullptr ? record->declaration : "";
  kept.flags = record->flags;
  loadingHost->methods_.push_back(std::move(kept));
}

}  // namespace platform
