#include "analysis/fit/AutomaticFitRange.h"

#include "analysis/fit/MirroredCurve.h"

#include "analysis/fit/FitError.h"
#include "analysis/fit/FitOutliers.h"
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

void SearchGrid(Search& search) {
    const std::size_t count = search.statistics.GroupCount();
    double grown = kAutomaticRangeMinimumPoints;
    std::size_t length = 0;
    while (length < count) {
        length = std::min(count, std::max(length + 1, static_cast<std::size_t>(std::ceil(grown))));
        grown *= kLengthGrowth;
        const std::size_t step =
            std::max<std::size_t>({1, length / kStartsPerLength, count / kMostStartsPerLength});
        for (std::size_t first = 0; first + length <= count; first += step) {
            search.Consider(first, first + length - 1);
        }
        search.Consider(count - length, count - 1);
    }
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
std::string NoRunMessage(const std::vector<MeasuredPoint>& sorted, const Search& search,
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
    std::vector<MeasuredPoint> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.voltage < b.voltage; });
    OutlierSplit split = SplitOutliers(sorted);
    if (split.kept.size() < static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
        throw EFitError("自動で範囲を選ぶには外れ値のほかに" + minimum +
                        "点以上の測定点が必要です (" + std::to_string(split.kept.size()) + " 点)");
    }
    const RunStatistics statistics(split.kept);
    Search search{statistics, std::nullopt, std::nullopt};
    SearchGrid(search);
    if (!search.best) {
        throw EFitError(NoRunMessage(split.kept, search, seen));
    }
    const Run run = Refined(search);
    MottSchottkyFit fit =
        FitMottSchottky(split.kept,
                        {split.kept[statistics.FirstPoint(run.first)].voltage,
                         split.kept[statistics.FirstPoint(run.last + 1) - 1].voltage},
                        constants, SlopeSign::Falling);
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
