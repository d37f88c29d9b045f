/*
 * Finds or makes a folder for run-time files that only this user can reach. WhyNotPrivate gives
 * the first failing check as text for the log. PrivateRuntimeFolder tries three places in order:
 * $XDG_RUNTIME_DIR, then a fixed per-user name in the temporary folder, then a folder that mkdtemp
 * names. It logs why each place it rejects fails, and marks only the mkdtemp result as fresh.
 */
#include "platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/SystemLog.h"

namespace platform {

std::string WhyNotPrivate(const std::filesystem::path& folder) {
  struct stat status {};
  // lstat does not follow a link, so a link to a private folder is reported as a link.
  if (::lstat(folder.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISLNK(status.st_mode)) return "is a link";
  if (!S_ISDIR(status.st_mode)) return "is not a folder";
  if (status.st_uid != ::geteuid()) return "belongs to another user";
  // Any group or other permission bit fails: 0750 is refused and 0700 passes.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) return "is open to other users";
  return {};
}

std::optional<RuntimeFolder> PrivateRuntimeFolder() {
  // An empty value is treated the same as an unset one.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != 0) {
    const std::string why = WhyNotPrivate(runtime);
    if (why.empty()) return RuntimeFolder{runtime, false};
    systemLog(std::string("Not using the runtime folder ") + runtime + ": it " + why);
  }
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) {
    systemLog("No temporary folder: " + error.message());
    return std::nullopt;
  }
  // The stem is the effective user id appended to a fixed prefix.
  const std::string stem = "HalvoCorvent-" + std::to_string(::geteuid());
  const std::filesystem::path shared = temporary / stem;
  // EEXIST is accepted so that a folder left from an earlier run is reused, but only if
  // WhyNotPrivate still passes it.
  if (::mkdir(shared.c_str(), 0700) == 0 || errno == EEXIST) {
    const std::string why = WhyNotPrivate(shared);
    if (why.empty()) return RuntimeFolder{shared, false};
    systemLog("Refusing the folder " + shared.string() + ": it " + why);
  }
  // The foreseeable name is taken: a name nobody can take first.
  const std::string pattern = (temporary / (stem + "-XXXXXX")).string();
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable buffer ending in a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    systemLog("Cannot make a private folder in " + temporary.string() + ": " +
              std::strerror(errno));
    return std::nullopt;
  }
  return RuntimeFolder{name.data(), true};
}

}  // namespace platform
