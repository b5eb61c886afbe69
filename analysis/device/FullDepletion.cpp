#include "analysis/device/FullDepletion.h"

#include "analysis/device/DeviceError.h"
#include "analysis/fit/LeastSquares.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kMicrometresPerMetre = 1e6;
constexpr double kSquareMetresPerSquareMillimetre = 1e-6;
constexpr int kMessageDigits = 4;

// A point in the reverse direction u = ±V, with its 1/C².
struct DepthPoint {
    double reverse;
    double inverseSquare;
};

struct Part {
    LineFit line;
    double lowest; // u of the first and last point
    double highest;
    double squaredResidual;
};

Part FitPart(std::span<const DepthPoint> points) {
    std::vector<double> x;
    std::vector<double> y;
    for (const DepthPoint& point : points) {
        x.push_back(point.reverse);
        y.push_back(point.inverseSquare);
    }
    const LineFit line = FitLine(x, y);
    double squared = 0.0;
    for (const DepthPoint& point : points) {
        const double residual = point.inverseSquare - (line.intercept + line.slope * point.reverse);
        squared += residual * residual;
    }
    return {line, points.front().reverse, points.back().reverse, squared};
}

// +1 when 1/C² rises with V, −1 when it falls (the junction's usual reverse bias V < 0).
double ReverseSign(std::span<const MeasuredPoint> points) {
    std::vector<double> x;
    std::vector<double> y;
    for (const MeasuredPoint& point : points) {
        x.push_back(point.voltage);
        y.push_back(1.0 / (point.capacitance * point.capacitance));
    }
    return FitLine(x, y).slope > 0.0 ? 1.0 : -1.0;
}

std::vector<DepthPoint> InReverse(std::span<const MeasuredPoint> points, double sign,
                                  const std::optional<VoltageRange>& range) {
    std::vector<DepthPoint> depth;
    for (const MeasuredPoint& point : points) {
        if (!range || (point.voltage >= std::min(range->low, range->high) &&
                       point.voltage <= std::max(range->low, range->high))) {
            depth.push_back({sign * point.voltage, 1.0 / (point.capacitance * point.capacitance)});
        }
    }
    std::sort(depth.begin(), depth.end(),
              [](const DepthPoint& a, const DepthPoint& b) { return a.reverse < b.reverse; });
    return depth;
}

bool IsPlateau(const Part& rising, const Part& plateau) {
    return rising.line.slope > 0.0 &&
           std::fabs(plateau.line.slope) <= kFlattestRisingShare * rising.line.slope;
}

// The split of least squared residual whose plateau is flat, if any.
std::optional<std::pair<Part, Part>> BestSplit(const std::vector<DepthPoint>& points) {
    std::optional<std::pair<Part, Part>> best;
    double least = std::numeric_limits<double>::infinity();
    const std::span<const DepthPoint> all(points);
    const std::size_t fewest = kFewestFullDepletionPoints;
    for (std::size_t split = fewest; split + fewest <= points.size(); ++split) {
        Part rising = FitPart(all.first(split));
        Part plateau = FitPart(all.subspan(split));
        const double squared = rising.squaredResidual + plateau.squaredResidual;
        if (squared < least && IsPlateau(rising, plateau)) {
            least = squared;
            best = std::pair(std::move(rising), std::move(plateau));
        }
    }
    return best;
}

Part GivenPart(std::span<const MeasuredPoint> points, double sign, const VoltageRange& range,
               const char* name) {
    const std::vector<DepthPoint> depth = InReverse(points, sign, range);
    if (depth.size() < 2 || depth.front().reverse == depth.back().reverse) {
        throw EDeviceError(std::string(name) + "の範囲 (" + GeneralText(range.low, kMessageDigits) +
                           "〜" + GeneralText(range.high, kMessageDigits) +
                           " V) に電圧の異なる測定点が2点以上ありません");
    }
    return FitPart(depth);
}

double PartVariance(const LineFit& line, double meetsAt) {
    const double offset = meetsAt - line.meanX;
    const double deviation = *line.residualDeviation;
    return deviation * deviation * (1.0 / line.count + offset * offset / line.sumSquaresX);
}

InverseSquareLine InVolts(const LineFit& line, double sign) {
    return {line.intercept, sign * line.slope};
}

VoltageRange VoltsOf(const Part& part, double sign) {
    return {std::min(sign * part.lowest, sign * part.highest),
            std::max(sign * part.lowest, sign * part.highest)};
}

} // namespace

FullDepletion FindFullDepletion(std::span<const MeasuredPoint> points,
                                const DeviceConstants& constants,
                                const FullDepletionRanges& ranges) {
    const bool given = ranges.rising && ranges.plateau;
    const std::size_t fewest = 2 * kFewestFullDepletionPoints;
    if (!given && points.size() < fewest) {
        throw EDeviceError("全空乏化電圧を探すには測定点が " + std::to_string(fewest) +
                           " 点以上要ります (" + std::to_string(points.size()) + " 点)");
    }
    double sign = 0.0;
    std::optional<std::pair<Part, Part>> parts;
    if (given) {
        sign = GivenPart(points, 1.0, *ranges.rising, "立ち上がり").line.slope > 0.0 ? 1.0 : -1.0;
        parts = std::pair(GivenPart(points, sign, *ranges.rising, "立ち上がり"),
                          GivenPart(points, sign, *ranges.plateau, "平坦部"));
    } else {
        sign = ReverseSign(points);
        parts = BestSplit(InReverse(points, sign, std::nullopt));
        if (!parts) {
            throw EDeviceError("1/C² が飽和する平坦部 (傾きが立ち上がりの 1/10 以下) が"
                               "見つからないため、全空乏化電圧はありません");
        }
    }
    const auto& [rising, plateau] = *parts;
    const double slopeGap = rising.line.slope - plateau.line.slope;
    const double meetsAt = (plateau.line.intercept - rising.line.intercept) / slopeGap;
    const double lowest = std::min(rising.lowest, plateau.lowest);
    const double highest = std::max(rising.highest, plateau.highest);
    if (!(slopeGap > 0.0) || !std::isfinite(meetsAt) || meetsAt < lowest || meetsAt > highest) {
        throw EDeviceError("立ち上がりの直線と平坦部の直線が測定点の電圧の範囲で交わらないため、"
                           "全空乏化電圧はありません");
    }
    FullDepletion result;
    result.voltage = sign * meetsAt;
    if (rising.line.residualDeviation && plateau.line.residualDeviation) {
        result.standardError =
            std::sqrt(PartVariance(rising.line, meetsAt) + PartVariance(plateau.line, meetsAt)) /
            slopeGap;
    }
    result.rising = VoltsOf(rising, sign);
    result.plateau = VoltsOf(plateau, sign);
    result.risingLine = InVolts(rising.line, sign);
    result.plateauLine = InVolts(plateau.line, sign);
    const double inverseSquare = plateau.line.intercept + plateau.line.slope * meetsAt;
    result.plateauCapacitance = 1.0 / std::sqrt(inverseSquare);
    result.thicknessUm = kVacuumPermittivity * constants.relativePermittivity * constants.areaMm2 *
                         kSquareMetresPerSquareMillimetre / result.plateauCapacitance *
                         kMicrometresPerMetre;
    return result;
}
