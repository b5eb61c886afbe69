#include "analysis/fit/RunStatistics.h"

#include "analysis/fit/AutomaticFitRule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

using Sum = long double;

// A stored running sum is within one rounding of its exact value, and every term is at most 1
// in magnitude, so the sums of a run are within this many roundings per point before its end.
constexpr Sum kSumError = 4 * LDBL_EPSILON;
// A score is settled when its rounding bound is below this share of it.
constexpr Sum kScoreTolerance = 1e-3L;
// The moments must stand this far above their rounding bound to say anything.
constexpr Sum kSignificant = 1e3L;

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

namespace {

// The term a running sum adds for a point: the products as the sums always took them.
template <RunStatistics::Term term> Sum TermOf(Sum px, Sum py) {
    using T = RunStatistics;
    if constexpr (term == T::kX) {
        return px;
    } else if constexpr (term == T::kX2) {
        return px * px;
    } else if constexpr (term == T::kX3) {
        return px * px * px;
    } else if constexpr (term == T::kX4) {
        return px * px * px * px;
    } else if constexpr (term == T::kY) {
        return py;
    } else if constexpr (term == T::kXY) {
        return px * py;
    } else if constexpr (term == T::kX2Y) {
        return px * px * py;
    } else {
        return py * py;
    }
}

template <RunStatistics::Term... terms>
void AddTerms(RunStatistics::Compensated* sums, double pointX, double pointY,
              std::integer_sequence<RunStatistics::Term, terms...>) {
    (sums[terms].Add(TermOf<terms>(pointX, pointY)), ...);
}

using AllTerms = std::integer_sequence<RunStatistics::Term, RunStatistics::kX, RunStatistics::kX2,
                                       RunStatistics::kX3, RunStatistics::kX4, RunStatistics::kY,
                                       RunStatistics::kXY, RunStatistics::kX2Y, RunStatistics::kYY>;

} // namespace

RunStatistics::Sums RunStatistics::Running::Values() const {
    Sums values;
    values.count = static_cast<Sum>(count);
    for (int term = 0; term < kTerms; ++term) {
        values.of[term] = of[term].Value();
    }
    return values;
}

std::size_t RunStatistics::GroupsOf(std::span<const MeasuredPoint> sorted) {
    std::size_t groups = 0;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        groups += index == 0 || sorted[index].voltage != sorted[index - 1].voltage ? 1 : 0;
    }
    return groups;
}

RunStatistics::RunStatistics(std::span<const MeasuredPoint> sorted, GroupSet kept)
    : keptGroups(std::move(kept)) {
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
    groupCount = GroupsOf(sorted);
    x.reserve(sorted.size());
    y.reserve(sorted.size());
    if (groupCount < sorted.size()) {
        firstPoint.reserve(groupCount + 1);
    }
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        if (groupCount < sorted.size() &&
            (index == 0 || sorted[index].voltage != sorted[index - 1].voltage)) {
            firstPoint.push_back(index);
        }
        const double inverse = inverseOf(sorted[index]);
        x.push_back((sorted[index].voltage - middle) / half);
        y.push_back(inverse < 0.0 ? -1.0 : inverse / largest);
        if (inverse < 0.0) {
            badPoints.push_back(index);
        }
    }
    if (groupCount < sorted.size()) {
        firstPoint.push_back(sorted.size());
    }
    keptSums.resize(keptGroups.Size());
    checkpoints.resize(groupCount / kCheckpointGroups + 1);
    // Each sum in a pass of its own: its two parts stay in the x87 registers.
    SumTerm<kX>();
    SumTerm<kX2>();
    SumTerm<kX3>();
    SumTerm<kX4>();
    SumTerm<kY>();
    SumTerm<kXY>();
    SumTerm<kX2Y>();
    SumTerm<kYY>();
}

// One running sum over the good points, as it stands before each checkpoint and kept group; the
// count of good points goes with the first.
template <RunStatistics::Term term> void RunStatistics::SumTerm() {
    Compensated sum;
    std::size_t good = 0;
    std::size_t nextKept = 0;
    for (std::size_t group = 0; group <= groupCount; ++group) {
        if (group % kCheckpointGroups == 0) {
            checkpoints[group / kCheckpointGroups].of[term] = sum;
            if constexpr (term == kX) {
                checkpoints[group / kCheckpointGroups].count = good;
            }
        }
        if (keptGroups.Contains(group)) {
            keptSums[nextKept].of[term] = sum.Value();
            if constexpr (term == kX) {
                keptSums[nextKept].count = static_cast<Sum>(good);
            }
            ++nextKept;
        }
        if (group == groupCount) {
            break;
        }
        const std::size_t end = FirstPoint(group + 1);
        for (std::size_t index = FirstPoint(group); index < end; ++index) {
            if (!(y[index] < 0.0)) {
                sum.Add(TermOf<term>(x[index], y[index]));
                ++good;
            }
        }
    }
}

RunStatistics::Sums RunStatistics::SumsBefore(std::size_t group) const {
    if (keptGroups.Contains(group)) {
        return keptSums[keptGroups.Rank(group)];
    }
    const std::size_t checkpoint = group / kCheckpointGroups;
    Running running = checkpoints[checkpoint];
    const std::size_t end = FirstPoint(group);
    for (std::size_t index = FirstPoint(checkpoint * kCheckpointGroups); index < end; ++index) {
        if (!(y[index] < 0.0)) {
            AddTerms(running.of, x[index], y[index], AllTerms{});
            ++running.count;
        }
    }
    return running.Values();
}

std::size_t RunStatistics::BadBefore(std::size_t point) const {
    return static_cast<std::size_t>(std::lower_bound(badPoints.begin(), badPoints.end(), point) -
                                    badPoints.begin());
}

std::size_t RunStatistics::GoodPoints(std::size_t first, std::size_t last) const {
    const std::size_t begin = FirstPoint(first);
    const std::size_t end = FirstPoint(last + 1);
    return end - begin - (BadBefore(end) - BadBefore(begin));
}

bool RunStatistics::HasBadPoints(std::size_t first, std::size_t last) const {
    return BadBefore(FirstPoint(last + 1)) > BadBefore(FirstPoint(first));
}

std::optional<RunVerdict> RunStatistics::Evaluate(std::size_t first, std::size_t last,
                                                  std::optional<long double> toBeat) const {
    const Sums a = SumsBefore(first);
    const Sums b = SumsBefore(last + 1);
    const auto difference = [&](Term term) {
        return b.of[term] - a.of[term];
    };
    const Sum n = b.count - a.count;
    const Sum meanX = difference(kX) / n;
    const Sum meanY = difference(kY) / n;
    const Sum x2 = difference(kX2);
    const Sum xy = difference(kXY);
    RunMoments moments;
    moments.count = n;
    moments.xx = x2 - n * meanX * meanX;
    moments.xy = xy - n * meanX * meanY;
    moments.yy = difference(kYY) - n * meanY * meanY;
    const auto completeBend = [&](RunMoments& m) {
        const Sum x3 = difference(kX3);
        m.xxx = x3 - 3 * meanX * x2 + 2 * n * meanX * meanX * meanX;
        m.x4 = difference(kX4) - 4 * meanX * x3 + 6 * meanX * meanX * x2 -
               3 * n * meanX * meanX * meanX * meanX;
        m.xxy = difference(kX2Y) - 2 * meanX * xy + meanX * meanX * n * meanY - meanY * m.xx;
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

// The six moments in two passes of three: three sums, not six, stay in the x87 registers, so
// none goes through memory on every point; each sum takes the same terms in the same order as
// in one pass.
RunMoments RunStatistics::DirectMoments(std::size_t first, std::size_t last) const {
    const std::size_t begin = FirstPoint(first);
    const std::size_t end = FirstPoint(last + 1);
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
    Sum xx = 0;
    Sum xxx = 0;
    Sum x4 = 0;
    for (std::size_t index = begin; index < end; ++index) {
        if (!(y[index] < 0.0)) {
            const Sum dx = x[index] - meanX;
            xx += dx * dx;
            xxx += dx * dx * dx;
            x4 += dx * dx * dx * dx;
        }
    }
    Sum xy = 0;
    Sum yy = 0;
    Sum xxy = 0;
    for (std::size_t index = begin; index < end; ++index) {
        if (!(y[index] < 0.0)) {
            const Sum dx = x[index] - meanX;
            const Sum dy = y[index] - meanY;
            xy += dx * dy;
            yy += dy * dy;
            xxy += dx * dx * dy;
        }
    }
    moments.xx = xx;
    moments.xxx = xxx;
    moments.x4 = x4;
    moments.xy = xy;
    moments.yy = yy;
    moments.xxy = xxy;
    return moments;
}
