// The declared file types, the filters the dialogs build from them, and the
// recognition of documents opened at launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FileTypes.h"
#include "platform/FileType.h"

namespace {

using FileTypes::DocumentKind;
using platform::FileType;
using platform::FileTypeFilter;

const std::vector<std::string> kDeclaredOrder = {"text",         "sgtx",         "special/any",
                                                 "generic_text", "HalvoProgram", "HalvoBank"};

// Registered types that belong to the module, in registration order (other
// tests may register types of their own in the same run).
std::vector<FileType> moduleRegistrations() {
  std::vector<FileType> found;
  for (const auto& type : FileType::Registered())
    if (std::find(kDeclaredOrder.begin(), kDeclaredOrder.end(), type.Name()) !=
        kDeclaredOrder.end())
      found.push_back(type);
  return found;
}

TEST(FileTypes, SixTypesAreRegisteredOnceInOrder) {
  FileTypes::Register();
  FileTypes::Register();
  const std::vector<FileType> expected = {
      {"text", {".txt"}, "TEXT", "????"},         {"sgtx", {".sgx"}, "SGTX", "SFG1"},
      {"special/any", {}, "????", "????"},        {"generic_text", {}, "TEXT", "????"},
      {"HalvoProgram", {".hsp"}, "HSY0", "HSY0"}, {"HalvoBank", {".hsb"}, "HSY1", "HSY1"},
  };
  EXPECT_EQ(moduleRegistrations(), expected);

  EXPECT_EQ(FileTypes::Text(), expected[0]);
  EXPECT_EQ(FileTypes::Sgtx(), expected[1]);
  EXPECT_EQ(FileTypes::HalvoProgram(), expected[4]);
  EXPECT_EQ(FileTypes::HalvoBank(), expected[5]);
  // The accessors hand out the one kept object every time.
  EXPECT_EQ(&FileTypes::HalvoBank(), &FileTypes::HalvoBank());
}

TEST(FileType, TextFormIsTheNameAndRegistersTheFirstTime) {
  const FileType type("h4-test-kind", {".hkt"}, "HKT0", "HKT1");
  const auto countRegistered = [] {
    const auto all = FileType::Registered();
    return std::count_if(all.begin(), all.end(),
                         [](const FileType& t) { return t.Name() == "h4-test-kind"; });
  };
  EXPECT_EQ(countRegistered(), 0);
  EXPECT_EQ(type.Text(), "h4-test-kind");
  EXPECT_EQ(type.Text(), "h4-test-kind");
  EXPECT_EQ(countRegistered(), 1);
}

TEST(FileType, QtNameFilterOfOneType) {
  EXPECT_EQ(FileTypes::HalvoProgram().QtNameFilter(), "HalvoProgram (*.hsp)");
  EXPECT_EQ(FileTypes::HalvoBank().QtNameFilter(), "HalvoBank (*.hsb)");
  // A type without extensions takes every file.
  EXPECT_EQ(FileType("special/any", {}, "????", "????").QtNameFilter(), "special/any (*)");
  EXPECT_EQ(FileType("two", {".a", "b"}, "????", "????").QtNameFilter(), "two (*.a *.b)");
}

TEST(FileTypeFilter, CombinesTwoTypesAndCollapsesTheSameOne) {
  const FileType any("special/any", {}, "????", "????");
  const struct {
    const char* name;
    FileTypeFilter filter;
    const char* text;
    const char* qt;
  } cases[] = {
      // The tuning dialog offers tuning files and plain text files at once.
      {"tuning", FileTypeFilter(FileTypes::Sgtx(), FileTypes::Text()), "sgtx;text",
       "sgtx;text (*.sgx *.txt)"},
      {"one", FileTypeFilter(FileTypes::HalvoProgram()), "HalvoProgram", "HalvoProgram (*.hsp)"},
      {"same twice", FileTypeFilter(FileTypes::HalvoBank(), FileTypes::HalvoBank()), "HalvoBank",
       "HalvoBank (*.hsb)"},
      {"with any", FileTypeFilter(FileTypes::Text(), any), "text;special/any",
       "text;special/any (*)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.filter.Text(), c.text);
    EXPECT_EQ(c.filter.QtNameFilter(), c.qt);
  }
}

TEST(FileTypes, DocumentsAreRecognisedByTheirCreatorAlone) {
  const struct {
    const char* creator;
    DocumentKind kind;
  } cases[] = {
      {"HSY0", DocumentKind::kProgram},
      {"HSY1", DocumentKind::kBank},
      // Types of saved files and the unspecified code are not creators of ours.
      {"HCPR", DocumentKind::kNone},
      {"HCBK", DocumentKind::kNone},
      {"????", DocumentKind::kNone},
      // The comparison is exact.
      {"hsy0", DocumentKind::kNone},
      {"HSY0 ", DocumentKind::kNone},
      {"HSY", DocumentKind::kNone},
      {"", DocumentKind::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.creator);
    EXPECT_EQ(FileTypes::RecognizeDocument(c.creator), c.kind);
  }
}

}  // namespace
