#pragma once

#include <string>

// The user's number settings as the window texts use them. Both separators are UTF-8 text, since
// some locales use a separator outside ASCII. The parameter file never uses these: it always
// writes and reads ".".
struct NumberSettings {
    std::string decimalSeparator = ".";
    std::string thousandsSeparator = ",";
};
