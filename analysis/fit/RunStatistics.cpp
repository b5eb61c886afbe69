#include "analysis/fit/RunStatistics.h"

#include "analysis/fit/AutomaticFitRange.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using Sum = long double;

// A stored running sum is within one rounding of its exact value, and every term is at most 1
// in magnitude, so the sums of a run are within this many roundings per point before its end.
constexpr Sum kSumError = 4 * LDBL_EPSILON;
// A score is settled when its rounding bound is below this share of it.
constexpr Sum kScoreTolerance = 1e-3L;
// The moments must stand this far above their rounding bound to say anything.
constexpr Sum kSignificant = 1e3L;

// Neumaier's compensated summation (Neumaier 1974, an improved Kahan sum): the sum and the
// rounding it lost so far.
struct Compensated {
    Sum sum = 0;
    Sum lost = 0;

    void Add(Sum term) {
        const Sum next = sum + term;
        lost += std::fabs(sum) >= std::fabs(term) ? (sum - next) + term : (term - next) + sum;
        sum = next;
    }
    Sum Value() const { return sum + lost; }
};

// Constant V or 1/C²: no line at all.
constexpr RunVerdict kNoLine{INFINITY, 0, false, false};

struct Judged {
    RunVerdict verdict;
    bool settled = true;
    Sum lowestScore = 0; // the score at the low end of the rounding bound
};

Sum ScoreOf(Sum scatter, Sum count) {
    if (!(scatter < 1)) {
        return INFINITY;
    }
    return std::max(scatter, kRoundingScatter) / ((1 - scatter) * (count - 2));
}

// error: the rounding bound of each sum the moments were made of (0 for moments from points).
// The bounds below follow the formulas of the moments from the raw sums, with |x|, |y| <= 1.
// None when the run cannot beat toBeat; the bend is looked at only for a run that can, after
// completeBend(m) has made its moments (xxx, x4, xxy).
template <typename CompleteBend>
std::optional<Judged> Judge(RunMoments& m, Sum error, std::optional<Sum> toBeat,
                            CompleteBend completeBend) {
    Judged judged;
    const Sum momentError = 3 * error;
    if (!(m.xx > kSignificant * momentError) || !(m.yy > kSignificant * momentError)) {
        if (error == 0) {
            return std::nullopt; // V or 1/C² constant: no line
        }
        judged.settled = false;
        return judged;
    }
    const Sum slope = m.xy / m.xx;
    const Sum residual = std::max<Sum>(m.yy - m.xy * slope, 0);
    const Sum residualError = momentError * (1 + std::fabs(slope)) * (1 + std::fabs(slope));
    const Sum scatter = residual / m.yy;
    RunVerdict& verdict = judged.verdict;
    verdict.rSquared = 1 - scatter;
    verdict.falling = m.xy < 0;
    verdict.score = ScoreOf(scatter, m.count);
    judged.settled =
        residualError <= kScoreTolerance * std::max(residual, kRoundingScatter * m.yy) &&
        std::fabs(m.xy) > kSignificant * momentError;
    if (!judged.settled) {
        const Sum lowestScatter = std::max<Sum>(residual - residualError, 0) / (m.yy + momentError);
        judged.lowestScore = ScoreOf(lowestScatter, m.count);
    }
    if (toBeat && !((judged.settled ? verdict.score : judged.lowestScore) < *toBeat)) {
        return std::nullopt;
    }
    if (!judged.settled || scatter < kRoundingScatter || m.count <= 3) {
        return judged;
    }
    completeBend(m);
    // The parabola's x² term, orthogonal to the line: its share of the residual against what
    // is left after it.
    const Sum norm = m.x4 - m.xx * m.xx / m.count - m.xxx * m.xxx / m.xx;
    const Sum skew = std::fabs(m.xxx / m.xx);
    if (error > 0 && !(64 * error * (1 + skew) * (1 + skew) <= kScoreTolerance * norm)) {
        judged.settled = false;
        return judged;
    }
    if (!(norm > 0)) {
        return judged;
    }
    const Sum projection = m.xxy - m.xxx / m.xx * m.xy;
    const Sum explained = projection * projection / norm;
    const Sum left = residual - explained;
    const Sum projectionError = 8 * error * (1 + skew) * (1 + std::fabs(slope));
    if (projectionError >
        kScoreTolerance * std::sqrt(norm * std::max(left, kRoundingScatter * m.yy))) {
        judged.settled = false;
    }
    const Sum limit = static_cast<Sum>(kCurvatureLimit) * kCurvatureLimit;
    verdict.bends = !(left > 0) || explained * (m.count - 3) > limit * left;
    return judged;
}

// Moments from points have the bend's already.
constexpr auto kComplete = [](RunMoments&) {
};

} // namespace

RunVerdict VerdictOf(const RunMoments& moments) {
    RunMoments copy = moments;
    const std::optional<Judged> judged = Judge(copy, 0, std::nullopt, kComplete);
    return judged ? judged->verdict : kNoLine;
}

RunStatistics::RunStatistics(std::span<const MeasuredPoint> sorted) {
    const double low = sorted.front().voltage;
    const double high = sorted.back().voltage;
    const double middle = low / 2 + high / 2;
    const double half = high > low ? high / 2 - low / 2 : 1.0;
    double largest = 0.0;
    const auto inverseOf = [](const MeasuredPoint& point) {
        const double inverse = 1.0 / (point.capacitance * point.capacitance);
        return point.capacitance > 0.0 && std::isfinite(inverse) ? inverse : -1.0;
    };
    for (const MeasuredPoint& point : sorted) {
        largest = std::max(largest, inverseOf(point));
    }
    x.reserve(sorted.size());
    y.reserve(sorted.size());
    firstPoint.reserve(sorted.size() + 1);
    sums.reserve(sorted.size() + 1);
    badBefore.reserve(sorted.size() + 1);
    Compensated sx, sx2, sx3, sx4, sy, sxy, sx2y, syy;
    Sum count = 0;
    std::size_t bad = 0;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        if (index == 0 || sorted[index].voltage != sorted[index - 1].voltage) {
            firstPoint.push_back(index);
            sums.push_back({count, sx.Value(), sx2.Value(), sx3.Value(), sx4.Value(), sy.Value(),
                            sxy.Value(), sx2y.Value(), syy.Value()});
            badBefore.push_back(bad);
        }
        const double inverse = inverseOf(sorted[index]);
        x.push_back((sorted[index].voltage - middle) / half);
        y.push_back(inverse < 0.0 ? -1.0 : inverse / largest);
        if (inverse < 0.0) {
            ++bad;
            continue;
        }
        const Sum px = x.back();
        const Sum py = y.back();
        count += 1;
        sx.Add(px);
        sx2.Add(px * px);
        sx3.Add(px * px * px);
        sx4.Add(px * px * px * px);
        sy.Add(py);
        sxy.Add(px * py);
        sx2y.Add(px * px * py);
        syy.Add(py * py);
    }
    firstPoint.push_back(sorted.size());
    sums.push_back({count, sx.Value(), sx2.Value(), sx3.Value(), sx4.Value(), sy.Value(),
                    sxy.Value(), sx2y.Value(), syy.Value()});
    badBefore.push_back(bad);
}

std::size_t RunStatistics::GoodPoints(std::size_t first, std::size_t last) const {
    return firstPoint[last + 1] - firstPoint[first] - (badBefore[last + 1] - badBefore[first]);
}

bool RunStatistics::HasBadPoints(std::size_t first, std::size_t last) const {
    return badBefore[last + 1] > badBefore[first];
}

std::optional<RunVerdict> RunStatistics::Evaluate(std::size_t first, std::size_t last,
                                                  std::optional<long double> toBeat) const {
    const Sums& a = sums[first];
    const Sums& b = sums[last + 1];
    const Sum n = b.count - a.count;
    const Sum meanX = (b.x - a.x) / n;
    const Sum meanY = (b.y - a.y) / n;
    const Sum x2 = b.x2 - a.x2;
    const Sum xy = b.xy - a.xy;
    RunMoments moments;
    moments.count = n;
    moments.xx = x2 - n * meanX * meanX;
    moments.xy = xy - n * meanX * meanY;
    moments.yy = (b.yy - a.yy) - n * meanY * meanY;
    const auto completeBend = [&](RunMoments& m) {
        const Sum x3 = b.x3 - a.x3;
        m.xxx = x3 - 3 * meanX * x2 + 2 * n * meanX * meanX * meanX;
        m.x4 = (b.x4 - a.x4) - 4 * meanX * x3 + 6 * meanX * meanX * x2 -
               3 * n * meanX * meanX * meanX * meanX;
        m.xxy = (b.x2y - a.x2y) - 2 * meanX * xy + meanX * meanX * n * meanY - meanY * m.xx;
    };
    std::optional<Judged> judged = Judge(moments, kSumError * b.count, toBeat, completeBend);
    if (judged && !judged->settled) {
        RunMoments direct = DirectMoments(first, last);
        judged = Judge(direct, 0, toBeat, kComplete);
    }
    if (!judged) {
        return toBeat ? std::nullopt : std::optional(kNoLine);
    }
    return judged->verdict;
}

RunMoments RunStatistics::DirectMoments(std::size_t first, std::size_t last) const {
    const std::size_t begin = firstPoint[first];
    const std::size_t end = firstPoint[last + 1];
    Sum count = 0;
    Sum sumX = 0;
    Sum sumY = 0;
    for (std::size_t index = begin; index < end; ++index) {
        if (y[index] >= 0.0) {
            count += 1;
            sumX += x[index];
            sumY += y[index];
        }
    }
    RunMoments moments;
    moments.count = count;
    const Sum meanX = sumX / count;
    const Sum meanY = sumY / count;
    for (std::size_t index = begin; index < end; ++index) {
        if (y[index] < 0.0) {
            continue;
        }
        const Sum dx = x[index] - meanX;
        const Sum dy = y[index] - meanY;
        moments.xx += dx * dx;
        moments.xxx += dx * dx * dx;
        moments.x4 += dx * dx * dx * dx;
        moments.xy += dx * dy;
        moments.yy += dy * dy;
        moments.xxy += dx * dx * dy;
    }
    return moments;
}
