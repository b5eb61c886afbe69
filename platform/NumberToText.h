#pragma once

#include "platform/NumberSettings.h"

#include <string>

// The general number format with 15 significant digits, used for the formula texts.
//
// The value is rounded to 15 significant digits, halfway cases away from zero, judged on its first
// 18 significant digits; trailing zeros and a needless decimal separator are dropped. Fixed
// notation when the rounded magnitude is at least 0.0001 and below 1E15, else scientific notation:
// the first digit, the separator and the further digits if any, "E", "-" for a negative exponent
// (no "+"), the exponent without leading zeros. Zero, negative zero included, is "0".
//
// With the default settings (decimal separator "."):
//   9.52                     -> "9.52"
//   0.8                      -> "0.8"
//   -3                       -> "-3"
//   1.25 / 11.9              -> "0.105042016806723"
//   0.0840336134453781       -> "0.0840336134453781"
//   203.502144               -> "203.502144"
//   0.00491395314242979      -> "0.00491395314242979"
//   1.6e-19                  -> "1.6E-19"
//   1.6e-5                   -> "1.6E-5"
//   0.0001                   -> "0.0001"
//   150000                   -> "150000"
//   999999999999999          -> "999999999999999"
//   999999999999999.5        -> "1E15"        rounding carries into the sixteenth digit
//   1e15                     -> "1E15"
//   1.23456789012345678e-7   -> "1.23456789012346E-7"
//   0.1 + 0.2                -> "0.3"         0.30000000000000004 has 15 digits "300000000000000"
//   1.000000000000145        -> "1.00000000000015"  exactly 1.00000000000014499…, 18 digits …14500
//   2.5e-5                   -> "2.5E-5"
//   -0.0                     -> "0"
//   4.9406564584124654e-324  -> "4.94065645841247E-324"
//   1.7976931348623157e308   -> "1.79769313486232E308"
//   infinity                 -> "INF"
//   -infinity                -> "-INF"
//   NaN                      -> "NAN"
// With the decimal separator ",":
//   -2.5                     -> "-2,5"
//   1.5e-7                   -> "1,5E-7"
std::string NumberToText(double value, const NumberSettings& settings);
