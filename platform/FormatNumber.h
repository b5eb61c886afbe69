#pragma once

#include "platform/NumberSettings.h"

#include <string>
#include <string_view>

// Writes a number by a pattern: the Open command's fields ("###0.0000"), the bottom-axis labels
// and legend values ("#,##0.###") and the left-axis labels ("0.###E+00").
//
// A pattern is an integer part of "#" places, then "0" places, with "," anywhere among them for
// thousands separators every three integer digits; then optionally "." and the decimal places, "0"
// places then "#" places; then optionally "E+", "E-", "e+" or "e-" and one or more "0"s for
// scientific notation, which takes exactly one integer place and no ",". A "0" is always written,
// a "#" only when needed. The decimal and thousands separators come from the settings. Anything
// else (literal text, sections, "%", a "#" after a "0" in the integer part, a pattern without a
// "0" before the ".") raises Exception, since a guess would show a wrong number.
//
// Without scientific notation the value is rounded half away from zero to as many decimals as the
// pattern has places after the ".", judged on its first 18 significant digits; all integer digits
// are written; trailing "#" places that would be zeros are dropped, and the separator with them.
// With scientific notation the value is rounded to as many significant digits as the pattern has
// places, the exponent is written with its sign ("E+" always, "E-" only "-") and at least as many
// digits as the pattern has "0"s after the sign. A negative value starts with "-"; one that rounds
// to zero has no sign. A magnitude of 1E18 or more (without scientific notation), infinity and
// not-a-number are written as NumberToText writes them.
//
// With the default settings (decimal separator ".", thousands separator ","):
//   "###0.0000",  1                    -> "1.0000"
//   "###0.0000",  11.9                 -> "11.9000"
//   "###0.0000",  0.8                  -> "0.8000"
//   "###0.0000",  16                   -> "16.0000"
//   "###0.0000",  0.785398             -> "0.7854"
//   "###0.0000",  1.23457              -> "1.2346"
//   "###0.0000",  -0.5                 -> "-0.5000"
//   "###0.0000",  0.00004              -> "0.0000"
//   "###0.0000",  -0.00001             -> "0.0000"
//   "###0.0000",  123456               -> "123456.0000"
//   "###0.0000",  1e17                 -> "100000000000000000.0000"
//   "###0.0000",  0.03125              -> "0.0313"      an exact halfway case, away from zero
//   "###0.0000",  -0.03125             -> "-0.0313"
//   "###0.0000",  1.00005              -> "1.0001"      exactly 1.0000500000000001…
//   "###0.0000",  2.00005              -> "2.0000"      exactly 2.0000499999999998…
//   "###0.0000",  9999.99996           -> "10000.0000"
//   "###0.0000",  1e18                 -> "1E18"
//   "###0.0000",  -1.5e300             -> "-1.5E300"
//   "###0.0000",  infinity             -> "INF"
//   "###0.0000",  NaN                  -> "NAN"
//   "#,##0.###",  84.03361344537815    -> "84.034"
//   "#,##0.###",  1234.5               -> "1,234.5"
//   "#,##0.###",  0.10908712114635714  -> "0.109"
//   "#,##0.###",  -1234567.0004        -> "-1,234,567"
//   "#,##0.###",  999.9996             -> "1,000"
//   "#,##0.###",  -0.0004              -> "0"
//   "0.###E+00",  0.10908712114635714  -> "1.091E-01"
//   "0.###E+00",  84.03361344537815    -> "8.403E+01"
//   "0.###E+00",  2                    -> "2E+00"
//   "0.###E+00",  0.12                 -> "1.2E-01"
//   "0.###E+00",  -9.99951             -> "-1E+01"
//   "0.###E+00",  1.5e-300             -> "1.5E-300"
//   "0.###E+00",  0                    -> "0E+00"
//   "0.###E+00",  -0.0                 -> "0E+00"
//   "0.###E+00",  1e18                 -> "1E+18"
//   "0.00E-0",    1234                 -> "1.23E3"
//   "0.00e-0",    0.001234             -> "1.23e-3"
//   "0000",       12                   -> "0012"
//   "0,000",      12                   -> "0,012"       the zeros are grouped with the digits
//   "",           1                    -> Exception
//   "#.##",       1                    -> Exception
//   "0#.00",      1                    -> Exception
//   "0.#0",       1                    -> Exception
//   "0.00%",      1                    -> Exception
//   "0;-0",       1                    -> Exception
//   "0.0E00",     1                    -> Exception
//   "0.0E+",      1                    -> Exception
//   "00.0E+00",   1                    -> Exception
//   "#,0.0E+00",  1                    -> Exception
//   "0.0.0",      1                    -> Exception
// With the decimal separator "," and the thousands separator ".":
//   "#,##0.###",  1234.5               -> "1.234,5"
//   "###0.0000",  -0.5                 -> "-0,5000"
//   "0.###E+00",  0.12                 -> "1,2E-01"
std::string FormatNumber(std::string_view format, double value, const NumberSettings& settings);
