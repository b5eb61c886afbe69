#pragma once

// The straightness of runs of consecutive points for the automatic fit range: 1/C² against V
// over groups of equal V (ascending), each run scored in O(1) from running sums, and right at
// any length of curve.
//
// A run's central moments (about its own means) follow from running sums by subtraction, which
// cancels the digits that a short run of a long curve needs: on 4·10⁶ noisy points a 5-point
// run's 1 − R² of 0.01 came out as −1e-7. So the running sums are compensated (each stored to
// the last digit of its long double), every run's moments carry a bound of their rounding
// error, and a run whose bound does not settle its score is recomputed from its own points in
// two passes. A run that cannot beat the score to beat even at the low end of its bound is
// refused without that work.
//
// The sums before a group are held whole only for the groups the caller names (the ends of the
// runs its search will look at); those before any other group are summed again, the same terms
// in the same order, from the running sums kept before every kCheckpointGroups-th group, so
// they are the same to the last bit. Sums before every group took 144 bytes a point: 1.4 GB for
// 10⁷ points.
//
//   10⁷ points with 0.1 % noise, run of 5   -> the score of the two-pass moments (to 10⁻³)
//   exact points on a line                  -> 1 − R² counted as rounding (below 1e-12)

#include "analysis/fit/GroupSet.h"
#include "analysis/measured/MeasuredData.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Sums about a run's own means: dx = x − x̄, dy = y − ȳ, x and y scaled (x to [−1, 1] over the
// curve, y = 1/C² to at most 1).
struct RunMoments {
    long double count = 0;
    long double xx = 0;  // Σ dx²
    long double xxx = 0; // Σ dx³
    long double x4 = 0;  // Σ dx⁴
    long double xy = 0;  // Σ dx·dy
    long double yy = 0;  // Σ dy²
    long double xxy = 0; // Σ dx²·dy
};

// How a run fares: its score (the squared relative error of N_D, (1 − R²) / (R² (n − 2)), with
// 1 − R² of at least kRoundingScatter) and what else decides whether it may be taken.
struct RunVerdict {
    long double score = 0;
    long double rSquared = 0;
    bool falling = false; // slope of 1/C² negative, and V and 1/C² not constant
    bool bends = false;   // the parabola's x² term beyond kCurvatureLimit standard errors
};

// 1 − R² below this is rounding, not scatter: runs of exact data count as equally straight.
inline constexpr long double kRoundingScatter = 1e-12L;

// The verdict of moments of at least three points.
RunVerdict VerdictOf(const RunMoments& moments);

class RunStatistics {
public:
    // points in ascending V; a point with C <= 0 or a 1/C² beyond double is "bad": a run that
    // holds one is never taken. kept: the groups before which the sums are held.
    explicit RunStatistics(std::span<const MeasuredPoint> sorted, GroupSet kept = {});

    // The groups of equal V of points in ascending V.
    static std::size_t GroupsOf(std::span<const MeasuredPoint> sorted);

    std::size_t GroupCount() const { return groupCount; }
    // The points of groups first..last, one past the end: [FirstPoint(first), FirstPoint(last+1)).
    std::size_t FirstPoint(std::size_t group) const {
        return firstPoint.empty() ? group : firstPoint[group];
    }
    std::size_t GoodPoints(std::size_t first, std::size_t last) const;
    bool HasBadPoints(std::size_t first, std::size_t last) const;

    // The verdict of groups first..last (of good points only), or none when its score cannot be
    // below toBeat.
    std::optional<RunVerdict> Evaluate(std::size_t first, std::size_t last,
                                       std::optional<long double> toBeat) const;

    // The moments of groups first..last from their points, in two passes.
    RunMoments DirectMoments(std::size_t first, std::size_t last) const;

    // What each running sum adds up, of a point's scaled x and y.
    enum Term { kX, kX2, kX3, kX4, kY, kXY, kX2Y, kYY, kTerms };

    // Neumaier's compensated summation (Neumaier 1974, an improved Kahan sum): the sum and the
    // rounding it lost so far.
    struct Compensated {
        long double sum = 0;
        long double lost = 0;

        void Add(long double term) {
            const long double next = sum + term;
            lost += std::fabs(sum) >= std::fabs(term) ? (sum - next) + term : (term - next) + sum;
            sum = next;
        }
        long double Value() const { return sum + lost; }
    };

private:
    struct Sums {
        long double count = 0;
        long double of[kTerms] = {};
    };

    // The running sums as their summation left them before some group.
    struct Running {
        std::size_t count = 0;
        Compensated of[kTerms];

        Sums Values() const;
    };

    template <Term term> void SumTerm();
    Sums SumsBefore(std::size_t group) const;
    std::size_t BadBefore(std::size_t point) const;

    static constexpr std::size_t kCheckpointGroups = 64;

    std::vector<double> x; // scaled, per point
    std::vector<double> y; // scaled, per point; negative for a bad point
    std::size_t groupCount = 0;
    std::vector<std::size_t> firstPoint; // per group and one past the last; empty: a point each
    std::vector<std::size_t> badPoints;  // in ascending order
    GroupSet keptGroups;
    std::vector<Sums> keptSums;       // in the order of their groups
    std::vector<Running> checkpoints; // before groups 0, kCheckpointGroups, …
};
