#pragma once

// Takes a number text written by NumberToText or FormatNumber apart, so the fuzz targets can check
// its shape and read it back without trusting the platform's own reader.

#include <optional>
#include <string>
#include <string_view>

struct NumberTextShape {
    bool negative = false;
    std::string integerDigits;         // without thousands separators
    std::size_t firstGroupDigits = 0;  // digits before the first thousands separator
    bool integerGroupedByThree = true; // every group after the first has three digits
    bool hasDecimalSeparator = false;
    std::string fractionDigits;
    bool hasExponent = false;
    char exponentSign = 0; // '+', '-' or 0 when none is written
    std::string exponentDigits;
};

// Reads "-12,345.678E+09" shapes: an optional "-", digits (grouped by thousandsSeparator when it
// is not empty), the decimal separator and digits, "E", an optional sign and digits; nothing else.
std::optional<NumberTextShape> ParseNumberText(std::string_view text,
                                               std::string_view decimalSeparator,
                                               std::string_view thousandsSeparator);

// The power of ten of the first significant digit of the text; nothing when all digits are 0.
std::optional<long> TextExponent(const NumberTextShape& shape);

// The text's value read in long double (about 19 digits, plenty for the bounds checked).
long double ReadBack(const NumberTextShape& shape);

// The power of ten of the first significant digit of a finite non-zero double, from its exact
// decimal expansion.
int ValueExponent(double value);

// Whether the digits have no zero at the end (an empty string counts as none).
bool HasNoTrailingZero(const std::string& digits);
