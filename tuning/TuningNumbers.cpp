/*
 * Writes frequencies as fixed decimal text and reads leading numbers back, using to_chars and
 * from_chars, which ignore the locale. RoundFrequency joins the two, so a value equals what its
 * written text reads back as.
 */
#include "tuning/TuningNumbers.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tuning {

namespace {

constexpr int kFractionDigits = 11;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

std::string FormatFrequency(double hertz) {
  // NaN and infinities have no decimal text here and are written as 0.
  if (!std::isfinite(hertz)) return "0";
  // std::to_chars never looks at the locale.
  std::array<char, 512> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), hertz,
                                          std::chars_format::fixed, kFractionDigits);
  if (error != std::errc()) return "0";
  std::string text(buffer.data(), end);
  const auto point = text.find('.');
  // Zeros are trimmed only after a point, so 1200 keeps its zeros while 440.50000000000 becomes
  // 440.5.
  if (point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -1e-12 rounds to -0.00000000000 and trims to "-0".
  if (text == "-0") text = "0";
  return text;
}

double RoundFrequency(double hertz) { return LeadingNumber(FormatFrequency(hertz)); }

double LeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return 0.0;
  // The sign is taken here because from_chars accepts no leading plus: "+5" reads as 5.
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::size_t mantissaStart = at;
  std::size_t end = SkipDigits(text, at);
  bool anyDigit = end > at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, end + 1);
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  // A lone "." or sign has no digits and gives 0, while ".5" gives 0.5.
  if (!anyDigit) return 0.0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = SkipDigits(text, exponent);
    // An exponent marker without digits is left out of the number: "1e" reads as 1.
    if (exponentEnd > exponent) end = exponentEnd;
  }
  const std::string_view number = text.substr(mantissaStart, end - mantissaStart);
  double value = 0.0;
  const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                             std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Only the exponent can be out of range: a negative one means a number
    // too small to hold, a positive one a number too large.
    const auto e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    // For example, "1e400" gives infinity and "1e-400" gives 0.
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc() || stop == number.data()) {
    return 0.0;
  }
  return negative ? -value : value;
}

}  // namespace tuning
