#include "analysis/fit/FitOutliers.h"

#include "analysis/fit/AutomaticFitRule.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShareOfSpan = 0.01;
constexpr double kMedianToDeviation = 1.4826; // of a normal distribution
constexpr std::size_t kNeighbours = 4;

// The points with C > 0 and a finite 1/C², by voltage: their V and mean 1/C².
struct Group {
    double voltage = 0.0;
    double inverseSquare = 0.0;
    bool outlier = false;
};

std::vector<Group> GroupsOf(std::span<const MeasuredPoint> sorted) {
    std::vector<Group> groups;
    groups.reserve(sorted.size()); // room costs only address space until it is written
    std::size_t inGroup = 0;
    for (const MeasuredPoint& point : sorted) {
        const double inverse = 1.0 / (point.capacitance * point.capacitance);
        if (!(point.capacitance > 0.0) || !std::isfinite(inverse)) {
            continue;
        }
        if (groups.empty() || groups.back().voltage != point.voltage) {
            groups.push_back({point.voltage, 0.0});
            inGroup = 0;
        }
        ++inGroup;
        Group& group = groups.back();
        group.inverseSquare += (inverse - group.inverseSquare) / static_cast<double>(inGroup);
    }
    return groups;
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void MarkCutOff(std::vector<Group>& groups) {
    if (groups.size() < 2) {
        return;
    }
    const auto step = [&groups](std::size_t index) {
        return groups[index].voltage - groups[index - 1].voltage;
    };
    std::vector<double> steps;
    steps.reserve(groups.size() - 1);
    for (std::size_t index = 1; index < groups.size(); ++index) {
        steps.push_back(step(index));
    }
    const double widest = kOutlierGapFactor * Median(std::move(steps));
    // Clusters between the wide gaps; the one with the most voltages is the sweep.
    std::vector<std::size_t> starts{0};
    for (std::size_t index = 1; index < groups.size(); ++index) {
        if (!(step(index) <= widest)) {
            starts.push_back(index);
        }
    }
    starts.push_back(groups.size());
    std::size_t largest = 0;
    for (std::size_t cluster = 0; cluster + 1 < starts.size(); ++cluster) {
        largest = std::max(largest, starts[cluster + 1] - starts[cluster]);
    }
    for (std::size_t cluster = 0; cluster + 1 < starts.size(); ++cluster) {
        const std::size_t size = starts[cluster + 1] - starts[cluster];
        if (size < largest && size < static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
            for (std::size_t index = starts[cluster]; index < starts[cluster + 1]; ++index) {
                groups[index].outlier = true;
            }
        }
    }
}

struct TrendDistance {
    double distance = 0.0; // |1/C² − the neighbours' line|
    double scatter = 0.0;  // the neighbours' rms distance from it (two degrees of freedom)
};

// The groups not cut off, in order: all of them, or a list of those.
class TrendGroups {
public:
    explicit TrendGroups(std::vector<Group>& all) : groups(all) {
        if (std::any_of(all.begin(), all.end(), [](const Group& group) { return group.outlier; })) {
            for (Group& group : all) {
                if (!group.outlier) {
                    kept.push_back(&group);
                }
            }
        }
        count = kept.empty() ? all.size() : kept.size();
    }
    std::size_t size() const { return count; }
    Group& operator[](std::size_t index) const {
        return kept.empty() ? groups[index] : *kept[index];
    }

private:
    std::vector<Group>& groups;
    std::vector<Group*> kept; // empty when none is cut off
    std::size_t count = 0;
};

TrendDistance DistanceFromNeighbours(const TrendGroups& groups, std::size_t index) {
    const std::size_t start = std::min(index >= kNeighbours / 2 ? index - kNeighbours / 2 : 0,
                                       groups.size() - kNeighbours - 1);
    double x[kNeighbours];
    double y[kNeighbours];
    std::size_t count = 0;
    for (std::size_t other = start; count < kNeighbours; ++other) {
        if (other != index) {
            x[count] = groups[other].voltage;
            y[count] = groups[other].inverseSquare;
            ++count;
        }
    }
    double meanX = 0.0;
    double meanY = 0.0;
    for (std::size_t k = 0; k < kNeighbours; ++k) {
        meanX += x[k] / kNeighbours;
        meanY += y[k] / kNeighbours;
    }
    double xx = 0.0;
    double xy = 0.0;
    for (std::size_t k = 0; k < kNeighbours; ++k) {
        xx += (x[k] - meanX) * (x[k] - meanX);
        xy += (x[k] - meanX) * (y[k] - meanY);
    }
    const double slope = xy / xx;
    double squares = 0.0;
    for (std::size_t k = 0; k < kNeighbours; ++k) {
        const double residual = y[k] - (meanY + slope * (x[k] - meanX));
        squares += residual * residual;
    }
    const Group& group = groups[index];
    return {std::fabs(group.inverseSquare - (meanY + slope * (group.voltage - meanX))),
            std::sqrt(squares / (kNeighbours - 2))};
}

// A group far from the trend must stand off by more than a share of the span whatever the
// curve's typical distance: only those few are held until that distance is known.
void MarkOffTrend(std::vector<Group>& all) {
    const TrendGroups groups(all);
    if (groups.size() < kFewestForTrend) {
        return;
    }
    double lowest = groups[0].inverseSquare;
    double highest = lowest;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        lowest = std::min(lowest, groups[index].inverseSquare);
        highest = std::max(highest, groups[index].inverseSquare);
    }
    struct Candidate {
        std::size_t index;
        TrendDistance found;
    };
    std::vector<Candidate> candidates;
    std::vector<double> magnitudes;
    magnitudes.reserve(groups.size());
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const TrendDistance found = DistanceFromNeighbours(groups, index);
        magnitudes.push_back(found.distance);
        if (found.distance > kShareOfSpan * (highest - lowest)) {
            candidates.push_back({index, found});
        }
    }
    const double typical = kMedianToDeviation * Median(std::move(magnitudes));
    for (const Candidate& candidate : candidates) {
        const TrendDistance& found = candidate.found;
        if (found.distance > kOutlierTrendFactor * std::max(found.scatter, typical) &&
            found.distance > kShareOfSpan * (highest - lowest)) {
            groups[candidate.index].outlier = true;
        }
    }
}

} // namespace

OutlierSplit SplitOutliers(std::span<const MeasuredPoint> sorted) {
    std::vector<Group> groups = GroupsOf(sorted);
    MarkCutOff(groups);
    MarkOffTrend(groups);
    OutlierSplit split;
    if (std::none_of(groups.begin(), groups.end(),
                     [](const Group& group) { return group.outlier; })) {
        return split;
    }
    std::size_t group = 0;
    for (const MeasuredPoint& point : sorted) {
        while (group < groups.size() && groups[group].voltage < point.voltage) {
            ++group;
        }
        const bool outlier = group < groups.size() && groups[group].voltage == point.voltage &&
                             groups[group].outlier && point.capacitance > 0.0;
        (outlier ? split.outliers : split.kept).push_back(point);
    }
    return split;
}
