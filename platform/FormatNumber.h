#pragma once
#include "NumberSettings.h"
#include <string>
#include <string_view>
// Pattern formatting: "###0.0000", "#,##0.###", "0.###E+00".
std::string FormatNumber(std::string_view format, double value, const NumberSettings& settings);
