#include "analysis/device/CurvePreparation.h"

#include "analysis/device/DeviceError.h"
#include "analysis/device/SeriesResistance.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMessageDigits = 4;

bool Within(const VoltageRange& range, double voltage) {
    return voltage >= std::min(range.low, range.high) && voltage <= std::max(range.low, range.high);
}

// A point with its loss in the parallel circuit: C_p and D (D alone needs no ω).
struct PointWithLoss {
    MeasuredPoint measured;
    std::optional<ParallelPoint> parallel; // with ω: C_p and G
    double parallelCapacitance = 0.0;
    std::optional<double> dissipation; // none without a loss value
};

PointWithLoss WithLoss(const MeasuredPoint& measured, double loss, const LossColumn& column,
                       std::optional<double> omega) {
    PointWithLoss point{measured, std::nullopt, measured.capacitance, std::nullopt};
    if (!std::isfinite(loss)) {
        return point;
    }
    if (omega) {
        point.parallel =
            ParallelOf(measured.capacitance, column.circuit, *column.kind, loss, *omega);
        point.parallelCapacitance = point.parallel->capacitance;
        point.dissipation = DissipationOf(*point.parallel, *omega);
    } else { // D without a frequency
        ParallelOf(measured.capacitance, column.circuit, *column.kind, loss, 1.0); // its checks
        point.parallelCapacitance = column.circuit == CapacitanceCircuit::Series
                                        ? ParallelCapacitance(measured.capacitance, loss)
                                        : measured.capacitance;
        point.dissipation = loss;
    }
    return point;
}

// The typed R_s, else the estimate over the range, else none.
std::optional<double> SeriesResistanceOf(const std::vector<PointWithLoss>& points, double omega,
                                         const LossOptions& options, PreparedCurve& curve) {
    if (options.seriesResistance || !options.seriesResistanceRange) {
        return options.seriesResistance;
    }
    std::vector<ParallelPoint> inRange;
    for (const PointWithLoss& point : points) {
        if (point.parallel && Within(*options.seriesResistanceRange, point.measured.voltage)) {
            inRange.push_back(*point.parallel);
        }
    }
    curve.seriesResistanceEstimated = true;
    return EstimatedSeriesResistance(inRange, omega);
}

// The point corrected for R_s when there is one; true when R_s exceeded its real part.
bool Correct(PointWithLoss& point, std::optional<double> resistance, double omega) {
    if (!resistance || !point.parallel) {
        return false;
    }
    const CorrectedPoint corrected =
        CorrectedForSeriesResistance(*point.parallel, *resistance, omega);
    point.parallel = corrected.junction;
    point.parallelCapacitance = corrected.junction.capacitance;
    point.dissipation = DissipationOf(corrected.junction, omega);
    return corrected.realPartExceeded;
}

// "… を 3 点 (V = −2, −1.95, −1.9 V) …": the points a rule could not take, in one note.
std::string PointsText(const std::vector<double>& voltages) {
    constexpr std::size_t kShown = 3;
    std::string text = std::to_string(voltages.size()) + " 点 (V = ";
    for (std::size_t index = 0; index < voltages.size() && index < kShown; ++index) {
        text += (index == 0 ? "" : ", ") + GeneralText(voltages[index], kMessageDigits);
    }
    return text + (voltages.size() > kShown ? " … V)" : " V)");
}

std::vector<PointWithLoss> PointsWithLoss(std::span<const MeasuredPoint> converted,
                                          std::span<const double> losses, const LossColumn& column,
                                          std::optional<double> omega, PreparedCurve& curve) {
    std::vector<PointWithLoss> points;
    std::vector<double> unread;
    std::string message;
    for (std::size_t index = 0; index < converted.size(); ++index) {
        const MeasuredPoint& measured = converted[index];
        if (!(measured.capacitance > 0.0)) {
            continue;
        }
        try {
            const double loss =
                index < losses.size() ? losses[index] : std::numeric_limits<double>::quiet_NaN();
            points.push_back(WithLoss(measured, loss, column, omega));
        } catch (const EDeviceError& failure) {
            unread.push_back(measured.voltage);
            message = failure.Message();
            points.push_back({measured, std::nullopt, measured.capacitance, std::nullopt});
        }
    }
    if (!unread.empty()) {
        curve.notes.push_back(message + ": " + PointsText(unread) +
                              "は損失を求めず測定の C のまま当てはめます");
    }
    return points;
}

} // namespace

PreparedCurve PrepareCurve(std::span<const MeasuredPoint> converted, std::span<const double> losses,
                           const LossColumn& column, std::optional<double> frequencyHz,
                           const LossOptions& options) {
    PreparedCurve curve;
    const bool correction = options.seriesResistance || options.seriesResistanceRange;
    const bool withoutFrequency =
        !frequencyHz && column.kind && *column.kind != LossKind::Dissipation;
    if (!column.kind || withoutFrequency) {
        for (const MeasuredPoint& point : converted) {
            if (point.capacitance > 0.0) {
                curve.points.push_back(point);
            }
        }
        if (options.fitted != column.circuit || correction) {
            curve.notes.push_back(
                !column.kind ? "損失の列 (G, R_p, D, R_s) がないため、C_p と C_s の換算も"
                               "直列抵抗の補正もせず測定の C を当てはめました"
                             : "測定周波数がないため、損失を求めず測定の C を当てはめました");
        }
        return curve;
    }
    const std::optional<double> omega =
        frequencyHz ? std::optional(AngularFrequency(*frequencyHz)) : std::nullopt;
    std::vector<PointWithLoss> points = PointsWithLoss(converted, losses, column, omega, curve);
    curve.withLosses = true;
    if (correction && !omega) {
        curve.notes.push_back("測定周波数がないため、直列抵抗の補正をしていません");
    } else if (correction) {
        try {
            curve.seriesResistance = SeriesResistanceOf(points, *omega, options, curve);
        } catch (const EDeviceError& failure) {
            curve.notes.push_back(failure.Message());
        }
    }
    int leftOut = 0;
    std::vector<double> exceeded;
    for (PointWithLoss& point : points) {
        if (Correct(point, curve.seriesResistance, omega.value_or(0.0))) {
            exceeded.push_back(point.measured.voltage);
        }
        if (!point.dissipation) {
            curve.points.push_back(point.measured);
            continue;
        }
        const double dissipation = *point.dissipation;
        const double phase = PhaseAngleDegrees(dissipation);
        const bool lossy = phase < options.thresholdDegrees;
        curve.losses.push_back({point.measured.voltage, dissipation, phase, lossy,
                                point.parallel ? point.parallel->conductance
                                               : std::numeric_limits<double>::quiet_NaN()});
        curve.lossyPoints += lossy ? 1 : 0;
        if (lossy && options.leaveOutLossy) {
            ++leftOut;
            continue;
        }
        const double fitted = options.fitted == CapacitanceCircuit::Series
                                  ? SeriesCapacitance(point.parallelCapacitance, dissipation)
                                  : point.parallelCapacitance;
        curve.points.push_back({point.measured.voltage, fitted});
    }
    if (!exceeded.empty()) {
        curve.notes.push_back(
            "直列抵抗 R_s = " + GeneralText(*curve.seriesResistance, kMessageDigits) +
            " Ω が測定のインピーダンスの実部を超える " + PointsText(exceeded) +
            "は、接合のコンダクタンスを 0 として補正しました");
    }
    const std::string threshold = GeneralText(options.thresholdDegrees, kMessageDigits);
    if (leftOut > 0) {
        curve.notes.push_back("損失の大きい点 (位相角 " + threshold + "° 未満) を " +
                              std::to_string(leftOut) + " 点、当てはめから除きました");
    } else if (curve.lossyPoints > 0) {
        curve.notes.push_back("損失の大きい点 (位相角 " + threshold + "° 未満) が " +
                              std::to_string(curve.lossyPoints) + " 点あります");
    }
    return curve;
}
