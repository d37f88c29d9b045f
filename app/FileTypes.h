// The kinds of file the synthesizer reads and writes, declared once before
// the application object exists, and the rule by which a document opened at
// launch is recognised.
#pragma once

#include <string_view>

#include "platform/FileType.h"

namespace FileTypes {

// Declares the six file types, in order: "text", "sgtx", "special/any",
// "generic_text", "HalvoProgram", "HalvoBank". Runs once; later calls (and
// the accessors below, which make sure of it) do nothing more.
void Register();

// Plain text files (".txt").
const platform::FileType& Text();
// Tuning files of the Scaleforge tuning program (".sgx").
const platform::FileType& Sgtx();
// Single-program files (".hsp").
const platform::FileType& HalvoProgram();
// Bank files (".hsb").
const platform::FileType& HalvoBank();

// The program's own creator codes: they mark its documents. (The declared
// types use them as Mac type as well; saved files carry the types below.)
inline constexpr char kProgramCreator[] = "HSY0";
inline constexpr char kBankCreator[] = "HSY1";
// Mac types written with saved program and bank files.
inline constexpr char kSavedProgramType[] = "HCPR";
inline constexpr char kSavedBankType[] = "HCBK";
// The Mac code for an unspecified type or creator.
inline constexpr char kUnspecifiedCode[] = "????";

enum class DocumentKind { kNone, kProgram, kBank };

// A document opened from outside is recognised by its creator code alone,
// compared exactly: extension, type and contents play no part.
DocumentKind RecognizeDocument(std::string_view macCreator);

}  // namespace FileTypes
