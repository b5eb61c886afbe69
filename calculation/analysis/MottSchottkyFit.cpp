/*
 * Fits a straight line to 1/C² against V and turns it into junction values with their standard
 * errors. FitMottSchottky sorts the points by voltage, keeps those inside the range, checks them,
 * and builds the fit, the residuals and, where FitLine supplies a residual deviation, the errors.
 * FitAutomaticRange scores every candidate run of the sorted points through ForEachCandidateRun,
 * using a single running pass per start index. It then refits the best run by passing its voltage
 * ends to FitMottSchottky.
 */
#include "calculation/analysis/MottSchottkyFit.h"

#include "calculation/analysis/AnalysisErrors.h"
#include "calculation/analysis/LeastSquares.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

namespace {

// 1 − R² below this is rounding, not scatter: runs of exact data count as equally straight.
constexpr double kRoundingScatter = 1e-12;

// Four significant digits, for the voltages and slopes quoted in error messages.
std::string ShortNumber(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return std::string(buffer, result.ptr);
}

// Negated comparisons refuse NaN as well as zero and negative values; infinities are refused
// separately.
void CheckConstants(const DeviceConstants& constants) {
    if (!(constants.relativePermittivity > 0.0) || !(constants.areaMm2 > 0.0) ||
        !std::isfinite(constants.relativePermittivity) || !std::isfinite(constants.areaMm2)) {
        throw EFitError("比誘電率 ε_r と電極面積 S は正の数でなければなりません");
    }
}

// A stable sort keeps the input order among equal voltages, so residuals and candidate runs come
// out the same for the same input.
std::vector<MeasuredPoint> SortedByVoltage(std::span<const MeasuredPoint> points) {
    std::vector<MeasuredPoint> sorted(points.begin(), points.end());
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const MeasuredPoint& a, const MeasuredPoint& b) { return a.voltage < b.voltage; });
    return sorted;
}

// Callers check C > 0 first; a tiny C such as 1e-200 still overflows to infinity and raises.
// Inside the automatic search, that raise ends the whole search.
double InverseSquare(const MeasuredPoint& point) {
    const double value = 1.0 / (point.capacitance * point.capacitance);
    if (!std::isfinite(value)) {
        throw EFitError("範囲内に 1/C² が倍精度の範囲を超える測定点があります (V = " +
                        ShortNumber(point.voltage) + " V)");
    }
    return value;
}

// Welford's running means and co-moments: stable while a run grows point by point.
struct RunningMoments {
    int count = 0;
    double meanX = 0.0;
    double meanY = 0.0;
    double sumSquaresX = 0.0;
    double sumSquaresY = 0.0;
    double sumProducts = 0.0;

    // dx and dy are taken against the old means and the second factors against the new ones, which
    // adds the exact increment of each centred sum. With (0, 0) then (1, 2): meanX 0.5, meanY 1,
    // sumSquaresX 0.5, sumSquaresY 2, sumProducts 1, matching the sums computed directly.
    void Add(double x, double y) {
        ++count;
        const double dx = x - meanX;
        meanX += dx / count;
        const double dy = y - meanY;
        meanY += dy / count;
        sumSquaresX += dx * (x - meanX);
        sumSquaresY += dy * (y - meanY);
        sumProducts += dx * (y - meanY);
    }
};

// first and last are inclusive indexes into the voltage-sorted points.
struct Run {
    std::size_t first;
    std::size_t last;
    // (σ(slope)/slope)² = (1 − R²) / (R² (n − 2)), the square of the relative error of N_D.
    double relativeSlopeVariance;
};

// Calls visit for every run that the automatic range may choose, in O(n²).
void ForEachCandidateRun(const std::vector<MeasuredPoint>& sorted,
                         const std::function<void(const Run&)>& visit) {
    const std::size_t size = sorted.size();
    for (std::size_t first = 0; first < size; ++first) {
        // A run starts only at the first of a group of equal voltages.
        if (first > 0 && sorted[first - 1].voltage == sorted[first].voltage) {
            continue;
        }
        RunningMoments moments;
        for (std::size_t last = first; last < size; ++last) {
            // A point without positive C ends every run from this start, because runs are
            // consecutive; NaN ends them too.
            if (!(sorted[last].capacitance > 0.0)) {
                break;
            }
            moments.Add(sorted[last].voltage, InverseSquare(sorted[last]));
            const bool splitsEqualVoltages =
                last + 1 < size && sorted[last + 1].voltage == sorted[last].voltage;
            // Short runs and runs that would split equal voltages keep growing instead of
            // stopping. A negative sumProducts makes both centred sums nonzero, so the division
            // below is defined, R² is positive and n − 2 is at least 3.
            if (moments.count < kAutomaticRangeMinimumPoints || splitsEqualVoltages ||
                !(moments.sumSquaresX > 0.0) || !(moments.sumProducts < 0.0)) {
                continue;
            }
            const double rSquared = moments.sumProducts * moments.sumProducts /
                                    (moments.sumSquaresX * moments.sumSquaresY);
            // With the floor, exact data of five points scores 1e-12/3 and of ten points 1e-12/8,
            // so the longer run wins.
            const double scatter = std::max(1.0 - rSquared, kRoundingScatter);
            visit({first, last, scatter / (rSquared * (moments.count - 2))});
        }
    }
}

} // namespace

MottSchottkyFit FitMottSchottky(std::span<const MeasuredPoint> points, VoltageRange range,
                                const DeviceConstants& constants) {
    CheckConstants(constants);
    // Swapping lets a reversed range select the same points.
    if (range.low > range.high) {
        std::swap(range.low, range.high);
    }
    std::vector<MeasuredPoint> inRange;
    for (const MeasuredPoint& point : SortedByVoltage(points)) {
        if (point.voltage >= range.low && point.voltage <= range.high) {
            inRange.push_back(point);
        }
    }
    if (inRange.size() < 2) {
        throw EFitError("範囲内の測定点が2点未満のため当てはめられません (" +
                        std::to_string(inRange.size()) + " 点)");
    }
    for (const MeasuredPoint& point : inRange) {
        if (!(point.capacitance > 0.0)) {
            throw EFitError("範囲内に C ≤ 0 の測定点があるため当てはめられません (V = " +
                            ShortNumber(point.voltage) + " V)");
        }
    }
    // The points are sorted, so equal end voltages mean that every voltage in the range is equal.
    if (inRange.front().voltage == inRange.back().voltage) {
        throw EFitError("範囲内の測定点の電圧がすべて等しいため当てはめられません (V = " +
                        ShortNumber(inRange.front().voltage) + " V)");
    }
    std::vector<double> voltages;
    std::vector<double> inverseSquares;
    for (const MeasuredPoint& point : inRange) {
        voltages.push_back(point.voltage);
        inverseSquares.push_back(InverseSquare(point));
    }
    const LineFit line = FitLine(voltages, inverseSquares);
    if (!(line.slope < 0.0)) {
        throw EFitError("1/C² の傾きが負ではないため当てはめられません (傾き " +
                        ShortNumber(line.slope) + " F⁻²/V)");
    }

    MottSchottkyFit fit;
    fit.range = range;
    fit.pointCount = line.count;
    fit.line = {line.intercept, line.slope};
    fit.values = JunctionFromLine(fit.line, constants);
    fit.rSquared = line.rSquared;
    if (line.residualDeviation) {
        const double deviation = *line.residualDeviation;
        const double slopeMagnitude = std::fabs(line.slope);
        // σ(slope) = s/√Σ(x − x̄)², and offset is V_d − x̄ for the intercept's error term.
        const double slopeError = deviation / std::sqrt(line.sumSquaresX);
        const double offset = fit.values.diffusionPotential - line.meanX;
        fit.standardErrors =
            JunctionValues{fit.values.donorDensity * slopeError / slopeMagnitude,
                           deviation / slopeMagnitude *
                               std::sqrt(1.0 / line.count + offset * offset / line.sumSquaresX)};
    }
    // Each residual is measured 1/C² minus the line at the same V, in the sorted order.
    for (std::size_t index = 0; index < voltages.size(); ++index) {
        fit.residuals.push_back(
            {voltages[index],
             inverseSquares[index] - (line.intercept + line.slope * voltages[index])});
    }
    return fit;
}

MottSchottkyFit FitAutomaticRange(std::span<const MeasuredPoint> points,
                                  const DeviceConstants& constants) {
    CheckConstants(constants);
    if (points.size() < static_cast<std::size_t>(kAutomaticRangeMinimumPoints)) {
        throw EFitError("自動で範囲を選ぶには" + std::to_string(kAutomaticRangeMinimumPoints) +
                        "点以上の測定点が必要です (" + std::to_string(points.size()) + " 点)");
    }
    const std::vector<MeasuredPoint> sorted = SortedByVoltage(points);
    std::optional<Run> chosen;
    ForEachCandidateRun(sorted, [&](const Run& run) {
        // A strict comparison keeps the earliest of equal scores: the lowest start, then the
        // shortest run.
        if (!chosen || run.relativeSlopeVariance < chosen->relativeSlopeVariance) {
            chosen = run;
        }
    });
    if (!chosen) {
        throw EFitError("自動で選べる範囲がありません: C > 0 で 1/C² の傾きが負の、連続した" +
                        std::to_string(kAutomaticRangeMinimumPoints) +
                        "点以上の範囲が見つかりません");
    }
    // Runs never split equal voltages, so the run's end voltages select exactly its points again.
    return FitMottSchottky(sorted, {sorted[chosen->first].voltage, sorted[chosen->last].voltage},
                           constants);
}
