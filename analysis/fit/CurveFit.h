#pragma once

// A measured curve made into a fit, the one way for the window's session and the batch commands:
// its rows in F per device (ToMeasuredPoints), the rows with C <= 0 left out of the fit and the
// profile (their lines kept for the warnings), and the range rule applied: the given range
// (FitMottSchottky) or, without one, 自動 (FitAutomaticRange).
//
//   rows (−2 V, 10), (−1 V, 0), (0 V, 12) in pF per device on lines 5–7
//       -> converted 1e-11, 0, 1.2e-11 F; points at −2 and 0 V; left out: line 6
//   rule −2 … 0 V -> FitMottSchottky over −2 … 0 V
//   rule 自動     -> FitAutomaticRange
//   a rule that cannot be fitted -> no fit, and the message of the failure

#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/fit/VoltageRange.h"
#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/MeasuredData.h"
#include "analysis/measured/MeasuredRows.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// How a curve's range is chosen: the given range, or 自動 when there is none.
struct RangeRule {
    std::optional<VoltageRange> range;
};

struct CurvePoints {
    std::vector<MeasuredPoint> converted; // every row in F per device, in file order
    std::vector<int> leftOut;             // lines of the rows with C <= 0
    std::vector<MeasuredPoint> positive;  // the rows with C > 0, only when some are left out

    // The rows with C > 0: what is fitted and shown. A curve without a row left out is not held
    // twice.
    std::span<const MeasuredPoint> Points() const {
        return leftOut.empty() ? std::span(converted) : std::span(positive);
    }
};

// Raises EMeasuredDataError as ToMeasuredPoints does. The rows are converted in place: a caller
// that keeps them passes a copy.
CurvePoints PointsOfRows(MeasuredRows rows, CapacitanceScale scale, double areaMm2);

struct CurveFit {
    std::optional<MottSchottkyFit> fit;
    std::string failure; // why there is no fit
};

// slope: the sign the polarity asks for; none takes the curve's own (FitAutomaticRange).
CurveFit FitByRule(std::span<const MeasuredPoint> points, const RangeRule& rule,
                   const DeviceConstants& constants, std::optional<SlopeSign> slope = std::nullopt);
