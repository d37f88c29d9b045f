// The error-code lines share one fixed form, so that a log reader can find
// them by code; the message boxes are composed around the file's name.
#include <gtest/gtest.h>

#include <string>

#include "app/ErrorCodes.h"

namespace {

TEST(ErrorCodes, EveryLineHasTheFixedFormWithItsCode) {
  const struct {
    const char* line;
    int code;
  } lines[] = {
      {ErrorCodes::kMidiPortRead, 1},         {ErrorCodes::kVoiceMainThreadOscillator, 3},
      {ErrorCodes::kVoiceCallbackWrapper, 4}, {ErrorCodes::kUnhandledNilObject, 5},
      {ErrorCodes::kUnhandledCritical, 6},    {ErrorCodes::kMidiVirtualInputOverflow, 7},
  };
  for (const auto& entry : lines) {
    const std::string line = entry.line;
    SCOPED_TRACE(line);
    const std::string tail = ", Error Code HC-" + std::to_string(entry.code) + "/1.00/2010";
    EXPECT_EQ(line.rfind("Error: ", 0), 0u);
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    // A fixed line: nothing variable, no line break.
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST(ErrorCodes, MessagesAroundVariableParts) {
  EXPECT_EQ(ErrorCodes::UnableToOpenMessage("notes.txt"),
            "Unable to open notes.txt with Halvo Corvent: the file may be corrupted.");
  EXPECT_EQ(ErrorCodes::MidiErrorMessage(-10843), "Error: -10843");
}

}  // namespace
