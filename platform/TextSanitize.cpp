/*
 * Copies the name and turns each control byte into a space; UTF-8 multibyte bytes are 0x80 or
 * above and stay as they are.
 */
#include "platform/TextSanitize.h"

namespace platform {

std::string SanitizeName(std::string_view name) {
  std::string clean(name);
  for (char& c : clean) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return clean;
}

}  // namespace platform
