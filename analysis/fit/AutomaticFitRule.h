#pragma once

// The thresholds of the "自動" fit range (AutomaticFitRange.h explains the rule), apart from the
// search, for the parts of it that apply them: the run statistics (RunStatistics.h) judge a run
// by them, and the outliers (FitOutliers.h) are runs too short to be one.

// The smallest number of points the automatic range accepts.
inline constexpr int kAutomaticRangeMinimumPoints = 5;

// |quadratic term| / its standard error above this marks a bend.
inline constexpr double kCurvatureLimit = 2.0;

// The line must describe the run: R² at least this, and σ(N_D)/N_D at most this.
inline constexpr double kAutomaticLowestRSquared = 0.9;
inline constexpr double kAutomaticLargestRelativeError = 0.1;

// The rule in one line, as the window explains it.
inline constexpr const char* kAutomaticRangeRule =
    "自動: 1/C² が直線から曲がる手前まで (放物線の2次の項が標準誤差の2倍以内)、N_D "
    "の相対誤差が最小の連続した5点以上。R² が 0.9 未満か N_D の相対誤差が 10 % を超える範囲と"
    "外れ値は選びません";
