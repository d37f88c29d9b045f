// Names that come from outside (file names, the name in a tuning dump, a
// typed program name) go into line-per-item text files; a control character
// inside one would break the file, so each becomes a space before storing.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every byte below 0x20 and the byte 0x7F becomes a space; everything else,
// UTF-8 sequences included, is kept as it is.
std::string SanitizeName(std::string_view name);

}  // namespace platform
