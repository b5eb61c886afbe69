#include "analysis/fit/AutomaticFitRange.h"

#include "analysis/fit/MirroredCurve.h"

#include "analysis/fit/AscendingPoints.h"
#include "analysis/fit/FitError.h"
#include "analysis/fit/FitOutliers.h"
#include "analysis/fit/GroupSet.h"
#include "analysis/fit/RunStatistics.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kLengthGrowth = 1.189207115002721; // 2^(1/4)
constexpr std::size_t kStartsPerLength = 8;
// On long curves the short runs are looked at this many times across the curve at most; they
// cannot win there unless the straight part is short, and then the refinement finds its ends.
constexpr std::size_t kMostStartsPerLength = 4096;

struct Run {
    std::size_t first = 0;
    std::size_t last = 0;
    RunVerdict verdict;
};

bool LineDescribes(const RunVerdict& verdict) {
    return verdict.rSquared >= kAutomaticLowestRSquared &&
           verdict.score <= static_cast<long double>(kAutomaticLargestRelativeError) *
                                kAutomaticLargestRelativeError;
}

// The best run that qualifies, and while there is none the straightest that failed only because
// its line does not describe it (to say why).
struct Search {
    const RunStatistics& statistics;
    std::optional<Run> best;
    std::optional<Run> undescribed;

    void Consider(std::size_t first, std::size_t last) {
        if (statistics.HasBadPoints(first, last) ||
            statistics.GoodPoints(first, last) <
                static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
            return;
        }
        const std::optional<Run>& rival = best ? best : undescribed;
        const auto verdict = statistics.Evaluate(
            first, last, rival ? std::optional(rival->verdict.score) : std::nullopt);
        if (!verdict || !verdict->falling || verdict->bends) {
            return;
        }
        (LineDescribes(*verdict) ? best : undescribed) = Run{first, last, *verdict};
    }
};

// The runs the search looks at first, in its order: lengths from 5 points growing by 2^(1/4),
// starts an eighth of the length apart (at most kMostStartsPerLength of them), and the run that
// ends with the curve.
template <typename Visit> void ForEachGridRun(std::size_t count, Visit visit) {
    double grown = kAutomaticRangeMinimumPoints;
    std::size_t length = 0;
    while (length < count) {
        length = std::min(count, std::max(length + 1, static_cast<std::size_t>(std::ceil(grown))));
        grown *= kLengthGrowth;
        const std::size_t step =
            std::max<std::size_t>({1, length / kStartsPerLength, count / kMostStartsPerLength});
        for (std::size_t first = 0; first + length <= count; first += step) {
            visit(first, first + length - 1);
        }
        visit(count - length, count - 1);
    }
}

void SearchGrid(Search& search) {
    ForEachGridRun(search.statistics.GroupCount(), [&search](std::size_t first, std::size_t last) {
        search.Consider(first, last);
    });
}

// The groups that begin and end the grid's runs, for the statistics to hold their sums.
GroupSet GridEnds(std::size_t count) {
    return GroupSet(count + 1, [count](auto insert) {
        ForEachGridRun(count, [&insert](std::size_t first, std::size_t last) {
            insert(first);
            insert(last + 1);
        });
    });
}

// Moves either end out or in by halving steps while the score improves.
Run Refined(Search& search) {
    const std::size_t count = search.statistics.GroupCount();
    Run run = *search.best;
    for (std::size_t step = std::max<std::size_t>(1, (run.last - run.first + 1) / kStartsPerLength);
         step > 0; step /= 2) {
        bool improved = true;
        while (improved) {
            improved = false;
            const Run moves[] = {
                {run.first >= step ? run.first - step : 0, run.last, {}},
                {run.first + step <= run.last ? run.first + step : run.first, run.last, {}},
                {run.first, std::min(count - 1, run.last + step), {}},
                {run.first, run.last >= run.first + step ? run.last - step : run.last, {}}};
            for (const Run& move : moves) {
                search.Consider(move.first, move.last);
                if (search.best->first != run.first || search.best->last != run.last) {
                    run = *search.best;
                    improved = true;
                }
            }
        }
    }
    return run;
}

// sorted: the points as searched; seen: the way 1/C² runs on the curve's own voltages (a rising
// curve is searched mirrored, and named here as it is).
std::string NoRunMessage(std::span<const MeasuredPoint> sorted, const Search& search,
                         SlopeSign seen) {
    const std::string minimum = std::to_string(kAutomaticRangeMinimumPoints);
    if (!search.undescribed) {
        return std::string("自動で選べる範囲がありません: C > 0 で 1/C² の傾きが") +
               (seen == SlopeSign::Falling ? "負" : "正") + "の、曲がりのない連続した" + minimum +
               "点以上の範囲が見つかりません";
    }
    const Run& run = *search.undescribed;
    const RunStatistics& statistics = search.statistics;
    double low = sorted[statistics.FirstPoint(run.first)].voltage;
    double high = sorted[statistics.FirstPoint(run.last + 1) - 1].voltage;
    if (seen == SlopeSign::Rising) {
        std::tie(low, high) = std::pair(-high, -low);
    }
    return "自動で選べる範囲がありません: 直線が測定を表す範囲がありません (最も直線に近い " +
           std::to_string(statistics.GoodPoints(run.first, run.last)) + " 点 " +
           GeneralText(low, 4) + "〜" + GeneralText(high, 4) + " V で R² " +
           GeneralText(static_cast<double>(run.verdict.rSquared), 3) + "、N_D の相対誤差 " +
           GeneralText(100.0 * std::sqrt(static_cast<double>(run.verdict.score)), 2) +
           " %。R² が 0.9 以上で相対誤差が 10 % 以下の範囲だけを選びます)";
}

// The runs of a falling 1/C²; seen as FitIn passes it, for the messages.
MottSchottkyFit FitFallingAutomaticRange(std::span<const MeasuredPoint> points,
                                         const DeviceConstants& constants, SlopeSign seen) {
    CheckFitConstants(constants);
    const std::string minimum = std::to_string(kAutomaticRangeMinimumPoints);
    if (points.size() < static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
        throw EFitError("自動で範囲を選ぶには" + minimum + "点以上の測定点が必要です (" +
                        std::to_string(points.size()) + " 点)");
    }
    const AscendingPoints sorted(points);
    OutlierSplit split = SplitOutliers(sorted.View());
    const std::span<const MeasuredPoint> kept = split.Kept(sorted.View());
    if (kept.size() < static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
        throw EFitError("自動で範囲を選ぶには外れ値のほかに" + minimum +
                        "点以上の測定点が必要です (" + std::to_string(kept.size()) + " 点)");
    }
    VoltageRange range;
    {
        // The statistics are let go before the fit holds the range's points.
        const RunStatistics statistics(kept, GridEnds(RunStatistics::GroupsOf(kept)));
        Search search{statistics, std::nullopt, std::nullopt};
        SearchGrid(search);
        if (!search.best) {
            throw EFitError(NoRunMessage(kept, search, seen));
        }
        const Run run = Refined(search);
        range = {kept[statistics.FirstPoint(run.first)].voltage,
                 kept[statistics.FirstPoint(run.last + 1) - 1].voltage};
    }
    MottSchottkyFit fit = FitMottSchottky(kept, range, constants, SlopeSign::Falling);
    fit.outliers = std::move(split.outliers);
    return fit;
}

MottSchottkyFit FitIn(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                      SlopeSign slope) {
    return slope == SlopeSign::Falling
               ? FitFallingAutomaticRange(points, constants, slope)
               : UnmirroredFit(FitFallingAutomaticRange(MirroredPoints(points), constants, slope));
}

} // namespace

MottSchottkyFit FitAutomaticRange(std::span<const MeasuredPoint> points,
                                  const DeviceConstants& constants,
                                  std::optional<SlopeSign> slope) {
    if (slope) {
        return FitIn(points, constants, *slope);
    }
    const SlopeSign likely = OverallSlope(points);
    try {
        return FitIn(points, constants, likely);
    } catch (const EFitError& failure) {
        try {
            return FitIn(points, constants,
                         likely == SlopeSign::Falling ? SlopeSign::Rising : SlopeSign::Falling);
        } catch (const EFitError&) {
            throw failure;
        }
    }
}
