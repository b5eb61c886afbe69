#pragma once

// Small pieces shared by the texts the analysis shows and applies.

#include "platform/NumberSettings.h"

#include <string>
#include <string_view>
#include <utility>

// value rounded to `significant` digits as "d.ddd" and its power of ten:
//   (99999.96, 6) -> {"1.00000", 5}      (1.2345e-7, 3) -> {"1.23", -7}
std::pair<std::string, int> ScientificParts(double value, int significant);

// "1.2300" -> "1.23", "1.000" -> "1", "120" -> "120"
std::string WithoutTrailingZeros(std::string mantissa);

// Each "." becomes the user's decimal separator: ("1.5 ± 0.2", ",") -> "1,5 ± 0,2"
std::string WithDecimalSeparator(std::string_view text, const NumberSettings& settings);
