// A kind of file that the program reads or writes, and what a file dialog
// filters by. A type has a name, its extensions (each with its leading dot,
// ".hsp"), and four-character Mac type and creator codes ("????" means
// unspecified). The codes describe the type; dialogs here match by
// extension.
#pragma once

#include <string>
#include <vector>

namespace platform {

class FileType {
 public:
  FileType(std::string name, std::vector<std::string> extensions, std::string macType,
           std::string macCreator);

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Extensions() const { return extensions_; }
  const std::string& MacType() const { return macType_; }
  const std::string& MacCreator() const { return macCreator_; }

  // The text form: the type's name. The first time a type of that name is
  // asked for it, the type is registered as declared by the program.
  std::string Text() const;

  // The file-name patterns a dialog matches ("*.hsp"); a type without
  // extensions matches every file ("*").
  std::vector<std::string> Patterns() const;
  // The name filter a Qt file dialog takes: "HalvoProgram (*.hsp)".
  std::string QtNameFilter() const;

  // The declared types, in the order they were registered.
  static std::vector<FileType> Registered();

  friend bool operator==(const FileType&, const FileType&) = default;

 private:
  std::string name_;
  std::vector<std::string> extensions_;
  std::string macType_;
  std::string macCreator_;
};

// What an open or save dialog filters by: one type, or two combined so that
// files of either are offered. The same type given twice is that one type.
class FileTypeFilter {
 public:
  explicit FileTypeFilter(const FileType& type);
  FileTypeFilter(const FileType& first, const FileType& second);

  const std::vector<FileType>& Types() const { return types_; }
  // The names joined with ";": "sgtx;text".
  std::string Text() const;
  // One Qt name filter that shows the files of every type at once:
  // "sgtx;text (*.sgx *.txt)"; "*" alone when a type matches every file.
  std::string QtNameFilter() const;

 private:
  std::vector<FileType> types_;
};

}  // namespace platform
