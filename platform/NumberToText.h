#pragma once
#include "NumberSettings.h"
#include <string>
// The general format with 15 significant digits.
std::string NumberToText(double value, const NumberSettings& settings);
