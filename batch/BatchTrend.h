#pragma once

// The trends of a series of fitted curves (BatchFit's rows): N_D, V_d, φ_B and W₀ against the
// curves' temperature (their own, else the one given to the fit; never the 300 K that stands in
// for a missing one) or their frequency, each a straight line weighted by the standard errors
// (analysis/device/WeightedLineFit.h), with its value extrapolated to T = 0 K (f = 0).
//
//   V_d 0.99, 0.96, 0.93 ± 0.001 at 50, 75, 100 K -> V_d_V: slope −1.2e-3, value at zero 1.05
//   a quantity on fewer than two curves -> no line, and why

#include "analysis/device/WeightedLineFit.h"
#include "analysis/results/CurveResult.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TrendAxis { Temperature, Frequency };

struct QuantityTrend {
    std::string quantity; // "N_cm-3", "V_d_V", "barrier_eV", "W0_nm"
    int curves = 0;       // the curves with the quantity, its error and the axis' value
    std::optional<WeightedLine> line;
    std::string failure; // why there is no line
};

inline constexpr std::string_view kTrendHeader =
    "quantity,against,curves,slope,slope_stderr,value_at_zero,value_at_zero_stderr";

// One trend per quantity, in the order above. `givenTemperatureK` is the fit's --temperature.
std::vector<QuantityTrend> TrendsOf(std::span<const CurveResult> rows, TrendAxis axis,
                                    std::optional<double> givenTemperatureK);

// The CSV line of a trend; its numbers empty without a line.
std::string TrendCsvLine(const QuantityTrend& trend, TrendAxis axis);
