// Whole-file text input and output. Text is UTF-8 with "\n" line ends; a
// file is read whole and split, and written whole through a temporary file
// in the same folder that is synced and renamed over the old one, so a crash
// or a failed write never leaves half a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/IOException.h"

namespace platform {

struct MacCodes {
  std::string type;
  std::string creator;
};

// Larger files are refused: no text of this program comes near it, and a
// wrong pick in a dialog must not fill the memory.
inline constexpr std::size_t kMaxTextFileBytes = 64u << 20;

// The whole content of a regular file, bytes unchanged. Throws IOException
// when the file cannot be opened or read, is not a regular file or is larger
// than maxBytes.
std::string ReadTextFile(const FolderItem& file, std::size_t maxBytes = kMaxTextFileBytes);

// The text split at "\n"; a "\r" right before a "\n" belongs to the line end.
// A text of n terminated lines gives n + 1 fields, the last one empty; the
// empty text gives one empty field.
std::vector<std::string> SplitLines(std::string_view text);

// Replaces the file with exactly this text, atomically. A file that exists
// keeps its permissions; a symbolic link is followed and its target replaced.
// With codes, the new file carries that Mac type and creator where the file
// system keeps them (a file system without extended attributes is no error).
// Throws IOException on failure, leaving the old file as it was and no
// temporary file behind; throws std::invalid_argument for codes that are not
// four characters, before touching anything.
void WriteTextFile(const FolderItem& file, std::string_view text,
                   const std::optional<MacCodes>& codes = std::nullopt);

}  // namespace platform
