#include "tuning/TuningFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "tuning/TuningNumbers.h"

namespace tuning {

namespace {

constexpr int kKeys = 128;
// A key index outside 0..127 while the keys are read or filled.
struct KeyOutOfRange {};

class KeyList {
 public:
  double& operator[](int key) {
    if (key < 0 || key >= kKeys) throw KeyOutOfRange{};
    return keys_[key];
  }
  const std::array<double, kKeys>& values() const { return keys_; }

 private:
  std::array<double, kKeys> keys_{};
};

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view Trim(std::string_view line) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const auto first = line.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(kSpace);
  return line.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

TuningFileKeys ReadTuningKeys(std::string_view text) {
  TuningFileKeys result;
  KeyList key;
  int start = kKeys;  // no start-key line yet: a first value lands on key 127
  int count = -1;     // -1 before the start-key line, then the values read
  bool modeChosen = false;
  bool intervals = false;

  try {
    // Editors on Windows often begin a UTF-8 text with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    for (const std::string_view raw : Lines(text)) {
      if (count == kKeys) break;
      const std::string_view line = Trim(raw);
      if (line.empty() || line.find("//") != std::string_view::npos) continue;
      if (count == -1 && line.front() == '@') {
        const double number = std::floor(LeadingNumber(line.substr(1)));
        if (number >= 0.0 && number < kKeys) {
          start = static_cast<int>(number);
        } else {
          // Reading goes on, but the next value line, or the fill when none
          // comes, falls outside the keyboard and ends the load.
          start = -1;
          result.startKeyRejected = true;
        }
        count = 0;
      } else if (!modeChosen && EqualsIgnoringCase(line, ":absolute")) {
        modeChosen = true;
      } else if (!modeChosen && EqualsIgnoringCase(line, ":intervals")) {
        modeChosen = true;
        intervals = true;
      } else {
        key[start + count] = CapTuningFrequency(LeadingNumber(line));
        ++count;
      }
    }

    if (count < kKeys) {
      if (intervals) {
        // Fewer than two values give no step to repeat: the file is unusable.
        if (count < 2) return result;
        std::array<double, kKeys - 1> ratio{};
        for (int k = start; k <= start + count - 1 && k <= kKeys - 2; ++k) {
          if (key[k] == 0.0) {
            ratio[k - start] = key[k + 1] == 0.0 ? 1.0 : 9999999999.0;
          } else {
            ratio[k - start] = key[k + 1] / key[k];
          }
        }
        int h = 0;
        for (int k = start + count; k < kKeys; ++k) {
          key[k] = key[k - 1] * ratio[h];
          if (++h > count - 2) h = 0;
        }
        h = count - 2;
        for (int d = 1; d <= start; ++d) {
          key[start - d] = key[start - d + 1] / ratio[h];
          if (--h < 0) h = count - 2;
        }
      } else {
        // The values are one octave.
        for (int k = start - 1; k >= 0; --k) key[k] = key[k + count] / 2.0;
        for (int k = start + count; k < kKeys; ++k) key[k] = key[k - count] * 2.0;
      }
    }
  } catch (const KeyOutOfRange&) {
    return result;
  }
  result.ok = true;
  result.keys = key.values();
  return result;
}

}  // namespace tuning
