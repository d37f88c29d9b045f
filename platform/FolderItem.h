// A file or folder, by path, with the few facts the program asks of one:
// names, existence, its Mac type and creator codes (kept in extended
// attributes), and the well-known folders.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace platform {

class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(std::filesystem::path path) : path_(std::move(path)) {}

  // An item from its absolute path text (the form AbsolutePath gives). Text
  // that is empty or not absolute gives an empty item.
  static FolderItem FromAbsolutePath(const std::string& text);
  // The folder that holds the running executable.
  static FolderItem ApplicationFolder();
  // The user's home folder: $HOME when it is set and absolute, else the
  // account's entry in the user database; empty when neither names one.
  static FolderItem HomeFolder();
  // The user's Preferences folder: $XDG_CONFIG_HOME when it is set and
  // absolute, else ~/.config. It is created (mode 0700) when missing, so a
  // fresh account can save its preferences.
  static FolderItem PreferencesFolder();

  const std::filesystem::path& Path() const { return path_; }
  bool IsEmpty() const { return path_.empty(); }

  std::string Name() const;         // the last path element
  std::string DisplayName() const;  // what a user sees in a file dialog
  std::string AbsolutePath() const;
  // The item of that name inside this folder; empty for an empty item.
  FolderItem Child(const std::string& name) const;
  // The enclosing folder; empty for the root and for an empty item.
  FolderItem Parent() const;
  bool Exists() const;
  bool Directory() const;

  // Four-character codes. Read from the extended attributes; a file without
  // them takes the creator its extension is declared with (".hsp" "HSY0",
  // ".hsb" "HSY1"), else "????"; the type falls back to "????".
  std::string MacType() const;
  std::string MacCreator() const;
  // Stored as extended attributes where the file system has them; returns
  // whether they were stored. Codes must be exactly four printable ASCII
  // characters; anything else is refused (false) and nothing is changed.
  bool SetMacTypeAndCreator(const std::string& type, const std::string& creator) const;

  // The creator a file of this name takes when it carries none.
  static std::string DeclaredCreatorFor(const std::filesystem::path& path);
  // Whether text is a valid four-character code.
  static bool IsValidCode(const std::string& code);

  friend bool operator==(const FolderItem&, const FolderItem&) = default;

 private:
  std::filesystem::path path_;
};

}  // namespace platform
