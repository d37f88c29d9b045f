#include "app/FileTypes.h"

namespace FileTypes {
namespace {

struct Declared {
  platform::FileType text{"text", {".txt"}, "TEXT", kUnspecifiedCode};
  platform::FileType sgtx{"sgtx", {".sgx"}, "SGTX", "SFG1"};
  platform::FileType specialAny{"special/any", {}, kUnspecifiedCode, kUnspecifiedCode};
  platform::FileType genericText{"generic_text", {}, "TEXT", kUnspecifiedCode};
  platform::FileType halvoProgram{"HalvoProgram", {".hsp"}, kProgramCreator, kProgramCreator};
  platform::FileType halvoBank{"HalvoBank", {".hsb"}, kBankCreator, kBankCreator};

  Declared() {
    // Asking each type for its text form registers it; the name itself is
    // not needed.
    for (const platform::FileType* type :
         {&text, &sgtx, &specialAny, &genericText, &halvoProgram, &halvoBank})
      (void)type->Text();
  }
};

// Made on first use and kept until the program exits.
const Declared& declared() {
  static const Declared instance;
  return instance;
}

}  // namespace

void Register() { (void)declared(); }

const platform::FileType& Text() { return declared().text; }
const platform::FileType& Sgtx() { return declared().sgtx; }
const platform::FileType& HalvoProgram() { return declared().halvoProgram; }
const platform::FileType& HalvoBank() { return declared().halvoBank; }

DocumentKind RecognizeDocument(std::string_view macCreator) {
  if (macCreator == kProgramCreator) return DocumentKind::kProgram;
  if (macCreator == kBankCreator) return DocumentKind::kBank;
  return DocumentKind::kNone;
}

}  // namespace FileTypes
