/*
 * Keeps a process-wide list of declared file types and turns types and filters into the text a Qt
 * file dialog takes. FileType::Text records a type the first time its name is asked for, so
 * Registered gives types in order of first use. Patterns and QtNameFilter build a filter from a
 * type's extensions, and FileTypeFilter merges the patterns of one or two types into a single
 * filter.
 */
#include "platform/FileType.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// Text and Registered both take the mutex before touching types, so the check for a known name and
// the append happen together.
struct Registry {
  std::mutex mutex;
  std::vector<FileType> types;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

std::string joinPatterns(const std::vector<std::string>& patterns) {
  std::string joined;
  for (const auto& pattern : patterns) {
    if (!joined.empty()) joined += ' ';
    joined += pattern;
  }
  return joined;
}

}  // namespace

FileType::FileType(std::string name, std::vector<std::string> extensions, std::string macType,
                   std::string macCreator)
    : name_(std::move(name)),
      extensions_(std::move(extensions)),
      macType_(std::move(macType)),
      macCreator_(std::move(macCreator)) {}

std::string FileType::Text() const {
  Registry& declared = registry();
  std::lock_guard lock(declared.mutex);
  // Matching is by name alone: a later type with the same name but other extensions is not added,
  // and the one registered first stays.
  const bool known = std::any_of(declared.types.begin(), declared.types.end(),
                                 [this](const FileType& type) { return type.name_ == name_; });
  if (!known) declared.types.push_back(*this);
  return name_;
}

std::vector<std::string> FileType::Patterns() const {
  if (extensions_.empty()) return {"*"};
  std::vector<std::string> patterns;
  for (const auto& extension : extensions_) {
    // One empty extension makes the whole type match every file, even after other extensions:
    // {".hsp", ""} gives {"*"}.
    if (extension.empty()) return {"*"};
    // Both ".hsp" and "hsp" give "*.hsp".
    patterns.push_back(extension.front() == '.' ? "*" + extension : "*." + extension);
  }
  return patterns;
}

std::string FileType::QtNameFilter() const { return name_ + " (" + joinPatterns(Patterns()) + ")"; }

std::vector<FileType> FileType::Registered() {
  Registry& declared = registry();
  std::lock_guard lock(declared.mutex);
  return declared.types;
}

FileTypeFilter::FileTypeFilter(const FileType& type) : types_{type} {}

FileTypeFilter::FileTypeFilter(const FileType& first, const FileType& second) : types_{first} {
  // Equality is the defaulted member-wise one, so a type that differs only in its Mac codes counts
  // as a second type and both names appear in Text.
  if (!(second == first)) types_.push_back(second);
}

std::string FileTypeFilter::Text() const {
  std::string text;
  for (const auto& type : types_) {
    if (!text.empty()) text += ';';
    text += type.Name();
  }
  return text;
}

std::string FileTypeFilter::QtNameFilter() const {
  std::vector<std::string> patterns;
  for (const auto& type : types_) {
    for (auto& pattern : type.Patterns()) {
      // A type that takes every file makes the others' patterns moot.
      if (pattern == "*") return Text() + " (*)";
      if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
        patterns.push_back(pattern);
    }
  }
  return Text() + " (" + joinPatterns(patterns) + ")";
}

}  // namespace platform
