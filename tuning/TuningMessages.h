// Display messages of the tuning operations. Each goes to the main window's
// display (nothing happens while there is no main window); a test watches
// them with a TuningMessageCapture, as it watches the system log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class App;

namespace tuning {

// The display rows the tuning writes.
inline constexpr int32_t kTuningRow = 1;
inline constexpr int32_t kStatusRow = 4;

// The texts the tuning shows.
inline constexpr char kTuningPrefix[] = "Tuning: ";
inline constexpr char kWrongFileFormat[] = "Error: wrong file format";
inline constexpr char kLoadedFilePrefix[] = "Loaded file: ";
inline constexpr char kSysExTuningPrefix[] = "SysEx tuning: ";
inline constexpr char kSysExBadChecksum[] = "SysEx tuning with bad checksum";
inline constexpr char kSysExOctave[] = "SysEx tuning: octave message";

struct TuningMessage {
  int32_t row = 0;
  std::string text;
  friend bool operator==(const TuningMessage&, const TuningMessage&) = default;
};

// Shows text on a row of the main window's display.
void ShowTuningMessage(App& app, int32_t row, const std::string& text);

// The same, but only while the main window is visible (a tuning file's
// format error).
void ShowTuningMessageWhenVisible(App& app, int32_t row, const std::string& text);

// While one exists, every tuning display message is recorded here as well.
// Main thread only, like the messages themselves.
class TuningMessageCapture {
 public:
  TuningMessageCapture();
  ~TuningMessageCapture();
  TuningMessageCapture(const TuningMessageCapture&) = delete;
  TuningMessageCapture& operator=(const TuningMessageCapture&) = delete;

  const std::vector<TuningMessage>& messages() const { return messages_; }
  void clear() { messages_.clear(); }

 private:
  friend void ShowTuningMessage(App& app, int32_t row, const std::string& text);

  std::vector<TuningMessage> messages_;
  TuningMessageCapture* previous_;
};

}  // namespace tuning
