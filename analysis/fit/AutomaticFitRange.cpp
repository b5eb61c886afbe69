#include "analysis/fit/AutomaticFitRange.h"

#include "analysis/fit/FitError.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// 1 − R² below this is rounding, not scatter: runs of exact data count as equally straight.
constexpr long double kRoundingScatter = 1e-12L;
constexpr double kLengthGrowth = 1.189207115002721; // 2^(1/4)
constexpr std::size_t kStartsPerLength = 8;
// On long curves the short runs are looked at this many times across the curve at most; they
// cannot win there unless the straight part is short, and then the refinement finds its ends.
constexpr std::size_t kMostStartsPerLength = 4096;

using Sum = long double; // the running sums lose no digits that the scatter test needs

// Running sums over the points up to a group boundary, of x scaled to [−1, 1] and y = 1/C²
// scaled to at most 1, so that the powers stay well inside the range.
struct Sums {
    Sum count = 0, x = 0, x2 = 0, x3 = 0, x4 = 0, y = 0, xy = 0, x2y = 0, yy = 0;
    std::size_t bad = 0;

    Sums operator-(const Sums& other) const {
        return {count - other.count, x - other.x,    x2 - other.x2, x3 - other.x3,
                x4 - other.x4,       y - other.y,    xy - other.xy, x2y - other.x2y,
                yy - other.yy,       bad - other.bad};
    }
};

struct Groups {
    std::vector<std::size_t> firstPoint; // per group of equal V, and one past the last point
    std::vector<Sums> sums;              // before each group, and after the last
};

Groups GroupsOf(const std::vector<MeasuredPoint>& sorted) {
    const double low = sorted.front().voltage;
    const double high = sorted.back().voltage;
    const double middle = low / 2 + high / 2;
    const double half = high > low ? (high - low) / 2 : 1.0;
    double largest = 0.0;
    for (const MeasuredPoint& point : sorted) {
        const double inverse = 1.0 / (point.capacitance * point.capacitance);
        if (point.capacitance > 0.0 && std::isfinite(inverse)) {
            largest = std::max(largest, inverse);
        }
    }
    Groups groups;
    Sums running;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        if (index == 0 || sorted[index].voltage != sorted[index - 1].voltage) {
            groups.firstPoint.push_back(index);
            groups.sums.push_back(running);
        }
        const MeasuredPoint& point = sorted[index];
        const double inverse = 1.0 / (point.capacitance * point.capacitance);
        if (!(point.capacitance > 0.0) || !std::isfinite(inverse)) {
            ++running.bad;
            continue;
        }
        const Sum x = (static_cast<Sum>(point.voltage) - middle) / half;
        const Sum y = static_cast<Sum>(inverse) / largest;
        running.count += 1;
        running.x += x;
        running.x2 += x * x;
        running.x3 += x * x * x;
        running.x4 += x * x * x * x;
        running.y += y;
        running.xy += x * y;
        running.x2y += x * x * y;
        running.yy += y * y;
    }
    groups.firstPoint.push_back(sorted.size());
    groups.sums.push_back(running);
    return groups;
}

// The squared relative error of N_D over the groups first..last, or none when the run does not
// qualify or cannot beat the score to beat.
std::optional<Sum> Score(const Groups& groups, std::size_t first, std::size_t last,
                         std::optional<Sum> toBeat) {
    const Sums s = groups.sums[last + 1] - groups.sums[first];
    if (s.bad > 0 || s.count < kAutomaticRangeMinimumPoints) {
        return std::nullopt;
    }
    const Sum n = s.count;
    const Sum meanX = s.x / n;
    const Sum meanY = s.y / n;
    const Sum m2 = s.x2 - n * meanX * meanX;
    const Sum sxy = s.xy - meanX * s.y;
    const Sum syy = s.yy - n * meanY * meanY;
    if (!(m2 > 0) || !(sxy < 0) || !(syy > 0)) {
        return std::nullopt;
    }
    const Sum linearResidual = std::max<Sum>(syy - sxy * sxy / m2, 0);
    const Sum scatter = linearResidual / syy;
    const Sum score = std::max(scatter, kRoundingScatter) / ((1 - scatter) * (n - 2));
    if (toBeat && !(score < *toBeat)) {
        return std::nullopt;
    }
    if (scatter >= kRoundingScatter) {
        // The parabola's x² term, orthogonal to the line: its share of the residual against
        // what is left after it.
        const Sum m3 = s.x3 - 3 * meanX * s.x2 + 2 * n * meanX * meanX * meanX;
        const Sum m4 = s.x4 - 4 * meanX * s.x3 + 6 * meanX * meanX * s.x2 -
                       3 * n * meanX * meanX * meanX * meanX;
        const Sum sx2y = s.x2y - 2 * meanX * s.xy + meanX * meanX * s.y - meanY * m2;
        const Sum norm = m4 - m2 * m2 / n - m3 * m3 / m2;
        if (norm > 0 && n > 3) {
            const Sum projection = sx2y - m3 / m2 * sxy;
            const Sum explained = projection * projection / norm;
            const Sum left = linearResidual - explained;
            const Sum limit = static_cast<Sum>(kCurvatureLimit) * kCurvatureLimit;
            if (!(left > 0) || explained * (n - 3) > limit * left) {
                return std::nullopt;
            }
        }
    }
    return score;
}

struct Run {
    std::size_t first;
    std::size_t last;
    Sum score;
};

std::optional<Run> BestOnGrid(const Groups& groups) {
    const std::size_t count = groups.firstPoint.size() - 1;
    std::optional<Run> best;
    const auto consider = [&](std::size_t first, std::size_t last) {
        if (const auto score =
                Score(groups, first, last, best ? std::optional(best->score) : std::nullopt)) {
            best = Run{first, last, *score};
        }
    };
    double grown = kAutomaticRangeMinimumPoints;
    std::size_t length = 0;
    while (length < count) {
        length = std::min(count, std::max(length + 1, static_cast<std::size_t>(std::ceil(grown))));
        grown *= kLengthGrowth;
        const std::size_t step =
            std::max<std::size_t>({1, length / kStartsPerLength, count / kMostStartsPerLength});
        for (std::size_t first = 0; first + length <= count; first += step) {
            consider(first, first + length - 1);
        }
        consider(count - length, count - 1);
    }
    return best;
}

// Moves either end out or in by halving steps while the score improves.
Run Refined(const Groups& groups, Run run) {
    const std::size_t count = groups.firstPoint.size() - 1;
    for (std::size_t step = std::max<std::size_t>(1, (run.last - run.first + 1) / kStartsPerLength);
         step > 0; step /= 2) {
        bool improved = true;
        while (improved) {
            improved = false;
            const Run moves[] = {
                {run.first >= step ? run.first - step : 0, run.last, 0},
                {run.first + step <= run.last ? run.first + step : run.first, run.last, 0},
                {run.first, std::min(count - 1, run.last + step), 0},
                {run.first, run.last >= run.first + step ? run.last - step : run.last, 0}};
            for (const Run& move : moves) {
                if (const auto score = Score(groups, move.first, move.last, run.score)) {
                    run = {move.first, move.last, *score};
                    improved = true;
                }
            }
        }
    }
    return run;
}

} // namespace

MottSchottkyFit FitAutomaticRange(std::span<const MeasuredPoint> points,
                                  const DeviceConstants& constants) {
    CheckFitConstants(constants);
    if (points.size() < static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
        throw EFitError("自動で範囲を選ぶには" + std::to_string(kAutomaticRangeMinimumPoints) +
                        "点以上の測定点が必要です (" + std::to_string(points.size()) + " 点)");
    }
    std::vector<MeasuredPoint> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.voltage < b.voltage; });
    const Groups groups = GroupsOf(sorted);
    const std::optional<Run> best = BestOnGrid(groups);
    if (!best) {
        throw EFitError("自動で選べる範囲がありません: C > 0 で 1/C² の傾きが負の、曲がりのない" +
                        std::string("連続した") + std::to_string(kAutomaticRangeMinimumPoints) +
                        "点以上の範囲が見つかりません");
    }
    const Run run = Refined(groups, *best);
    return FitMottSchottky(sorted,
                           {sorted[groups.firstPoint[run.first]].voltage,
                            sorted[groups.firstPoint[run.last + 1] - 1].voltage},
                           constants);
}
