#pragma once

// Whether the residuals of a straight-line fit scatter at random about it, by the runs test of
// Wald and Wolfowitz (Ann. Math. Statist. 11, 147 (1940)) on their signs in order of V: with n₊
// positive and n₋ negative residuals (n = n₊ + n₋), a random order gives on average
// μ = 2 n₊ n₋ / n + 1 runs of one sign, with variance σ² = 2 n₊ n₋ (2 n₊ n₋ − n) / (n² (n − 1)).
// A line through a curve leaves long runs: too few runs, z = (runs − μ) / σ far below 0.
//   signs + + + + − − − − − − + + + + (14 points, 3 runs)  -> μ = 7.9, z ≈ −2.8
//   a residual of exactly 0 belongs to no run; fewer than 10 signed residuals, or all of one
//   sign -> none (too few for the test)

#include "analysis/fit/MottSchottkyFit.h"

#include <optional>
#include <span>

struct ResidualRuns {
    int runs = 0;
    double expected = 0.0;  // μ
    double deviation = 0.0; // σ
    double z = 0.0;
};

inline constexpr int kFewestResidualsForRuns = 10;
// z below this says the residuals are not random (about 1 in 700 for a straight measurement).
inline constexpr double kRunsZLimit = -3.0;

std::optional<ResidualRuns> ResidualRunsTest(std::span<const FitResidual> residuals);
