/*
 * SanitizeName replaces each ASCII control byte, NUL and DEL included, with one space and keeps
 * every other byte, so each case below keeps its length and UTF-8 sequences pass through
 * untouched.
 */
#include <gtest/gtest.h>

#include "platform/TextSanitize.h"

namespace {

TEST(SanitizeName, ControlCharactersBecomeSpaces) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Warm Pad", "Warm Pad"},
      {"two\nlines", "two lines"},
      {"cr\r\nlf", "cr  lf"},
      {"tab\there", "tab here"},
      {std::string("nul\0x", 5), "nul x"},
      {"del\x7F!", "del !"},
      {"\x01\x1F", "  "},
      // UTF-8 is kept whole; its bytes are all 0x80 or above.
      {"Caf\xC3\xA9 \xE2\x99\xAF~", "Caf\xC3\xA9 \xE2\x99\xAF~"},
      {"", ""},
  };
  for (const auto& [name, clean] : cases) {
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_EQ(platform::SanitizeName(name), clean);
  }
}

}  // namespace
