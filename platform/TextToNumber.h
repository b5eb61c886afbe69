#pragma once
#include "NumberSettings.h"
#include <string_view>
// Converts a field's text to a double; raises EConvertError or EOverflow.
double TextToNumber(std::string_view text, const NumberSettings& settings);
