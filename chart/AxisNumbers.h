#pragma once

// The numbers on the axes of the analysis plots (TChart::SetReadableAxes): plain decimals where
// they fit, a power of ten beside the mantissa where they do not, with as many decimals as the
// step between the ticks needs and the user's decimal separator. The main window's panels keep
// their own formats (ChartLayout.h).

#include "platform/NumberSettings.h"

#include <string>
#include <vector>

// The labels of a linear axis's ticks (evenly spaced, as AxisTicks gives them): plainly while
// every tick is below 10⁵ and the step at least 10⁻³, else each as a mantissa times the power
// of ten of the largest tick; zero is "0".
//   0, 0.2, 0.4             -> "0", "0.2", "0.4"
//   -3, -2.5, -2            -> "-3.0", "-2.5", "-2.0"
//   500, 1000, 1500         -> "500", "1000", "1500"
//   -2e11, 0, 2e11, 4e11    -> "-2×10¹¹", "0", "2×10¹¹", "4×10¹¹"
//   1e20, 1.2e20, 1.4e20    -> "1.0×10²⁰", "1.2×10²⁰", "1.4×10²⁰"
//   0.0001, 0.0002          -> "1×10⁻⁴", "2×10⁻⁴"
std::vector<std::string> LinearTickTexts(const std::vector<double>& ticks,
                                         const NumberSettings& settings);

// The labels of a logarithmic axis's ticks: a power of ten as "10¹⁵", its multiples as
// "2×10¹⁵", and plainly from 10⁻³ to below 10⁵ ("100", "0.02"); ticks that are not multiples
// of powers (a range narrower than a decade) as LinearTickTexts.
//   1e15, 2e15, 5e15, 1e16 -> "10¹⁵", "2×10¹⁵", "5×10¹⁵", "10¹⁶"
//   100, 1000, 10000, 1e5  -> "100", "1000", "10000", "10⁵"
std::vector<std::string> LogTickTexts(const std::vector<double>& ticks,
                                      const NumberSettings& settings);
