#pragma once

// The texts of a fit's results as the analysis window shows them, with the user's decimal
// separator. A value with a standard error shows the error to two significant digits and the
// value to the same decimal place (at least two significant digits of its own); magnitudes
// from 10⁻³ to below 10⁴ are written plainly, others as a power of ten.
//
//   0.79921, 0.0048123     -> "0.7992 ± 0.0048"
//   1.00023e16, 1.34e13    -> "(1.0002 ± 0.0013) × 10¹⁶"
//   9.999996e15, 1.2e11    -> "(1.000000 ± 0.000012) × 10¹⁶"
//   123.456, 0.9           -> "123.46 ± 0.90"
//   2.5e-5, 1e-5           -> "(2.5 ± 1.0) × 10⁻⁵"
//   0.5, 2.3               -> "0.50 ± 2.30"
//   0.8, no error          -> "0.8"        (six significant digits, trailing zeros dropped)
//   0.8, error 0           -> "0.8 ± 0"    (points exactly on the line)
//   1.23456789e16, none    -> "1.23457 × 10¹⁶"
//   R² 0.99998765          -> "0.999988"   (six decimals)
//   0.8, error inf         -> "0.8"        (an error that is no number is not shown)
//   R² nan                 -> ""           (the warnings say why)

#include "platform/NumberSettings.h"

#include <optional>
#include <string>

std::string ValueWithErrorText(double value, std::optional<double> error,
                               const NumberSettings& settings);

std::string RSquaredText(double rSquared, const NumberSettings& settings);

// A physical constant as the analysis states it: every digit of the shortest text that reads
// back to it, none more, as a power of ten, with "." (it names the constant, not a result):
//   1.602176634e-19 -> "1.602176634 × 10⁻¹⁹"      8.8541878188e-12 -> "8.8541878188 × 10⁻¹²"
//   1.380649e-23    -> "1.380649 × 10⁻²³"         120 -> "1.2 × 10²"
std::string ConstantText(double value);
