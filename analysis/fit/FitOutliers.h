#pragma once

// Points that the automatic fit range leaves out: a sentinel row ("-9999,1e-12"), a typo in V, a
// single spike in C. The points stay in the curve (shown, and in a typed range); the warnings
// name them. Over the points with C > 0, in ascending V, grouped by equal V:
//   - far outside the sweep's spacing: a few voltages (fewer than the automatic range's five)
//     cut off from the most by a gap of more than kOutlierGapFactor times the median step;
//   - far off the curve's trend: of at least kFewestForTrend voltages, one whose mean 1/C² lies
//     off the line through its four nearest neighbours by more than kOutlierTrendFactor times
//     both their scatter about it and the curve's typical such distance (1.4826 × the median),
//     and by more than 1 % of the 1/C² span. A bend moves the neighbours too; a spike does not.
//
//   1000 points from −3 to 0 V and a row at −9999 V         -> the row
//   a 20 % spike in C at one voltage of a straight 1/C²      -> that voltage's points
//   a series-resistance bend or a knee to a second layer     -> nothing

#include "analysis/measured/MeasuredData.h"

#include <span>
#include <vector>

inline constexpr double kOutlierGapFactor = 100.0;
inline constexpr double kOutlierTrendFactor = 20.0;
inline constexpr std::size_t kFewestForTrend = 10;

struct OutlierSplit {
    // Ascending V, with the points of C <= 0; held only when some point is an outlier.
    std::vector<MeasuredPoint> kept;
    std::vector<MeasuredPoint> outliers; // ascending V

    // The points kept of the sorted points the split was made of: all of them without outliers.
    std::span<const MeasuredPoint> Kept(std::span<const MeasuredPoint> sorted) const {
        return outliers.empty() ? sorted : std::span<const MeasuredPoint>(kept);
    }
};

// sorted: ascending V.
OutlierSplit SplitOutliers(std::span<const MeasuredPoint> sorted);
