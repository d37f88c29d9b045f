// Number text of the tuning code: frequencies rounded to 11 decimal places
// the way they are written, and the lenient number reading of tuning files.
// Both work in the C locale ("." is the decimal point) whatever the user's
// locale, so a file reads the same on every machine.
#pragma once

#include <string>
#include <string_view>

namespace tuning {

// The decimal text of a frequency with at most 11 fraction digits, rounded;
// trailing zeros (and a bare ".") are left off: 440 gives "440",
// 261.62556530059862 gives "261.6255653006".
std::string FormatFrequency(double hertz);

// The value that FormatFrequency's text reads back as.
double RoundFrequency(double hertz);

// The number at the start of text (after any spaces and tabs): an optional sign, digits with an
// optional
// "." and fraction, an optional exponent ("e" or "E", optional sign, digits).
// Text that does not start with a number gives 0; what follows the number is
// ignored. Too large a number gives plus or minus infinity.
double LeadingNumber(std::string_view text);

}  // namespace tuning
