#pragma once

// Plain decimal texts of a double, with "." whatever the user's settings, as the files write them
// and the analysis builds its texts: std::to_chars, which rounds correctly (an exact halfway case
// to even), in the forms of printf in the C locale. A text has the length that it needs. Infinity
// and not-a-number are "inf", "-inf" and "nan" in every form. The window's own formats are
// NumberToText and FormatNumber.

#include "platform/NumberSettings.h"

#include <string>
#include <string_view>

// The shortest text that reads back to the same double; fixed or with "e", whichever is shorter:
//   0 -> "0"                       -0.0 -> "-0"                  0.1 -> "0.1"
//   0.1 + 0.2 -> "0.30000000000000004"                           123456 -> "123456"
//   100000 -> "1e+05"              1e16 -> "1e+16"               1e-20 -> "1e-20"
//   4.9406564584124654e-324 -> "5e-324"
//   -2.2250738585072014e-308 -> "-2.2250738585072014e-308"       (24 characters, the longest)
//   infinity -> "inf"              -infinity -> "-inf"           NaN, -NaN -> "nan"
std::string ShortestText(double value);

// The same, appended to the text (for long exports, without a string for each number).
void AppendShortestText(std::string& text, double value);

// printf's "%.<significant>g": rounded to that many significant digits; fixed notation for a
// decimal exponent X with -4 <= X < significant, else "e", a sign and at least two exponent digits;
// trailing fraction zeros dropped, and the "." with them:
//   0.8, 6 -> "0.8"                1234567, 6 -> "1.23457e+06"   999999.5, 6 -> "1e+06"
//   99999.95, 6 -> "99999.9"       (the double lies just below the halfway point)
//   0.0001, 6 -> "0.0001"          0.00001, 6 -> "1e-05"         1e-300, 6 -> "1e-300"
//   -0.0, 6 -> "-0"                1.23456789, 4 -> "1.235"      123456, 4 -> "1.235e+05"
//   0.1, 40 -> "0.1000000000000000055511151231257827021182"
std::string GeneralText(double value, int significant);

// printf's "%.<decimals>f":
//   0.79921, 4 -> "0.7992"         0.99998765, 6 -> "0.999988"   123.456, 2 -> "123.46"
//   2.5, 0 -> "2"                  3.5, 0 -> "4"                 0.125, 2 -> "0.12"
//   -0.00001, 2 -> "-0.00"         1e20, 2 -> "100000000000000000000.00"
//   1e300, 2 -> "1000000000000000052504760255204420248704…540160.00" (304 characters)
std::string FixedText(double value, int decimals);

// The value rounded to `significant` digits as the mantissa "d.ddd" and its power of ten; a carry
// moves the power, and zero has the power 0:
//   99999.96, 6 -> {"1.00000", 5}  9.99996e15, 6 -> {"9.99996", 15}
//   1.2345e-7, 3 -> {"1.23", -7}   16, 1 -> {"2", 1}             -0.00123, 2 -> {"-1.2", -3}
//   0, 3 -> {"0.00", 0}            infinity, 3 -> {"inf", 0}
struct MantissaAndExponent {
    std::string mantissa;
    int exponent = 0;
};
MantissaAndExponent ScientificParts(double value, int significant);

// Zeros at the end of a fraction, and a "." left alone by them, dropped:
//   "1.2300" -> "1.23"   "1.000" -> "1"   "120" -> "120"   "-0.50" -> "-0.5"
std::string WithoutTrailingZeros(std::string text);

// An exponent in superscript digits, for "× 10¹⁶" and the axes' "2×10¹⁵":
//   16 -> "¹⁶"   -5 -> "⁻⁵"   0 -> "⁰"
std::string SuperscriptDigits(int exponent);

// Each "." becomes the user's decimal separator: "1.5 ± 0.2", "," -> "1,5 ± 0,2"
std::string WithDecimalSeparator(std::string_view text, const NumberSettings& settings);
