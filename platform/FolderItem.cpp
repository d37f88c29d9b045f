/*
 * Wraps a path and answers questions about it through std::filesystem and POSIX calls, turning
 * errors into an empty item, false, or a fallback value instead of an exception. Paths are tidied
 * lexically before names and parents are taken, so trailing separators and dot elements do not
 * change the answer. Type and creator codes live in two user extended attributes, and a missing
 * creator falls back to one derived from the file's extension. The well-known folders come from
 * the process's executable link, the environment and the user database.
 */
#include "platform/FolderItem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTypeAttribute = "user.halvo.mactype";
constexpr const char* kCreatorAttribute = "user.halvo.maccreator";
constexpr const char* kUnknownCode = "????";

// A lexically clean path without a trailing separator, so that Name and
// Parent see the last real element ("/a/b/" is the folder "b").
fs::path Tidy(const fs::path& path) {
  fs::path clean = path.lexically_normal();
  // lexically_normal leaves "/a/b/" with an empty filename, and taking the parent gives "/a/b";
  // the root "/" has no relative path and is kept as it is.
  if (!clean.has_filename() && clean.has_relative_path()) clean = clean.parent_path();
  return clean;
}

std::string ReadCode(const fs::path& path, const char* attribute) {
  char value[8];
  // Any length other than four counts as no code: a shorter value gives its own length, and one
  // longer than the buffer makes the call fail.
  const ssize_t length = ::getxattr(path.c_str(), attribute, value, sizeof value);
  if (length != 4) return {};
  std::string code(value, 4);
  return FolderItem::IsValidCode(code) ? code : std::string{};
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

fs::path HomePath() {
  // An empty or relative $HOME is passed over in favour of the user database entry.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

FolderItem FolderItem::FromAbsolutePath(const std::string& text) {
  const fs::path path(text);
  if (text.empty() || !path.is_absolute()) return {};
  return FolderItem(Tidy(path));
}

FolderItem FolderItem::ApplicationFolder() {
  std::error_code error;
  // Reads the kernel's link to the running executable; when that cannot be read, the current
  // folder is used.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error && executable.is_absolute()) return FolderItem(executable.parent_path());
  const fs::path current = fs::current_path(error);
  return error ? FolderItem() : FolderItem(current);
}

FolderItem FolderItem::HomeFolder() {
  const fs::path home = HomePath();
  return home.empty() ? FolderItem() : FolderItem(Tidy(home));
}

FolderItem FolderItem::PreferencesFolder() {
  fs::path folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    folder = config;
  } else if (fs::path home = HomePath(); !home.empty()) {
    folder = home / ".config";
  } else {
    return {};
  }
  folder = Tidy(folder);
  std::error_code error;
  // Only a missing folder is created and given owner-only permissions; an existing one keeps its
  // mode. A failure here is ignored and the item is still returned.
  if (!fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    if (!error) fs::permissions(folder, fs::perms::owner_all, error);
  }
  return FolderItem(folder);
}

std::string FolderItem::Name() const { return Tidy(path_).filename().string(); }

std::string FolderItem::DisplayName() const {
  const std::string name = Name();
  // The root has no last element, so "/" shows as "/".
  if (name.empty() && !path_.empty()) return path_.root_path().string();
  return name;
}

std::string FolderItem::AbsolutePath() const {
  if (path_.empty()) return {};
  std::error_code error;
  // A relative path is joined to the current folder; if that fails, the path text is returned
  // untidied.
  const fs::path absolute = path_.is_absolute() ? path_ : fs::absolute(path_, error);
  return error ? path_.string() : Tidy(absolute).string();
}

// An empty item has no children: a file under it would land in the current
// folder.
FolderItem FolderItem::Child(const std::string& name) const {
  return path_.empty() ? FolderItem() : FolderItem(path_ / name);
}

FolderItem FolderItem::Parent() const {
  const fs::path clean = Tidy(path_);
  // The root has no relative path, so it has no parent; a single relative element such as "a" has
  // an empty parent path and so gives an empty item.
  if (clean.empty() || !clean.has_relative_path()) return {};
  return FolderItem(clean.parent_path());
}

bool FolderItem::Exists() const {
  std::error_code error;
  return !path_.empty() && fs::exists(path_, error);
}

bool FolderItem::Directory() const {
  std::error_code error;
  return !path_.empty() && fs::is_directory(path_, error);
}

std::string FolderItem::MacType() const {
  std::string code = path_.empty() ? std::string{} : ReadCode(path_, kTypeAttribute);
  return code.empty() ? kUnknownCode : code;
}

std::string FolderItem::MacCreator() const {
  std::string code = path_.empty() ? std::string{} : ReadCode(path_, kCreatorAttribute);
  return code.empty() ? DeclaredCreatorFor(path_) : code;
}

bool FolderItem::SetMacTypeAndCreator(const std::string& type, const std::string& creator) const {
  if (path_.empty() || !IsValidCode(type) || !IsValidCode(creator)) return false;
  // Exactly four bytes with no terminator are written, which is the only length ReadCode accepts.
  if (::setxattr(path_.c_str(), kTypeAttribute, type.data(), 4, 0) != 0) return false;
  if (::setxattr(path_.c_str(), kCreatorAttribute, creator.data(), 4, 0) != 0) {
    // Never leave a type whose creator is missing.
    ::removexattr(path_.c_str(), kTypeAttribute);
    return false;
  }
  return true;
}

std::string FolderItem::DeclaredCreatorFor(const fs::path& path) {
  // The name's last dotted part, also for a name that is only an extension
  // (".hsp"), as a save with an empty stem makes.
  const std::string name = Tidy(path).filename().string();
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : AsciiLower(name.substr(dot));
  if (extension == ".hsp") return "HSY0";
  if (extension == ".hsb") return "HSY1";
  return kUnknownCode;
}

bool FolderItem::IsValidCode(const std::string& code) {
  if (code.size() != 4) return false;
  for (const char c : code) {
    // Only space through tilde passes; any byte outside that range, including every non-ASCII
    // byte, fails one of the two tests whether char is signed or not.
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace platform
