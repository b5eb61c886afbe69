#pragma once

// The "自動" range of the Mott–Schottky fit.
//
// Of the runs of consecutive points (in ascending V, never splitting points of equal V) with at
// least five points, C > 0 and a negative slope, it takes the straightest for its length: the
// smallest (1 − R²) / (R² (n − 2)), the squared relative error of N_D. R² alone would prefer a
// short run whose few points happen to lie well, and then report errors that are too small;
// 1 − R² below 1e-12 counts as rounding, so of exact runs the longest wins. A run that bends is
// not taken: the quadratic term of a parabola fitted to it must stay within
// kCurvatureLimit standard errors of zero, so the range stops before the bend of a series
// resistance or a second layer near forward bias. Nor is a run that its line does not describe:
// R² below kAutomaticLowestRSquared or a relative standard error of N_D above
// kAutomaticLargestRelativeError (constant C with noise, a spike). Outliers (FitOutliers.h)
// are left out first; the fit names them.
//
// The search looks at O(n) runs, not every start and end: lengths from 5 points growing by
// 2^(1/4), starts an eighth of the length apart (and at most 4096 starts per length), each fitted
// in O(1) from running sums (RunStatistics.h); then the best one's ends move in halving steps
// while the run gets better. On exact data that finds the whole straight part.

#include "analysis/fit/AutomaticFitRule.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <span>

// Raises EFitError when no run qualifies (saying why), or as FitMottSchottky does. The fit's
// outliers are the points left out. The runs are those of a 1/C² that falls with V, or rises
// (MirroredCurve.h) when `slope` says so; without it, first the way the whole curve's 1/C² goes
// (OverallSlope), then the other way if no run goes the first.
MottSchottkyFit FitAutomaticRange(std::span<const MeasuredPoint> points,
                                  const DeviceConstants& constants,
                                  std::optional<SlopeSign> slope = std::nullopt);
