#include "analysis/device/SeriesResistance.h"

#include "analysis/device/DeviceError.h"
#include "platform/DecimalTexts.h"

#include <cmath>

namespace {
constexpr int kMessageDigits = 4;
}

ParallelPoint CorrectedForSeriesResistance(const ParallelPoint& measured, double seriesResistance,
                                           double angularFrequency) {
    if (!(seriesResistance >= 0.0) || !std::isfinite(seriesResistance)) {
        throw EDeviceError("直列抵抗 R_s は 0 以上の有限の数でなければなりません");
    }
    const double susceptance = angularFrequency * measured.capacitance;
    const double magnitude =
        measured.conductance * measured.conductance + susceptance * susceptance;
    const double a = measured.conductance - magnitude * seriesResistance;
    if (a < 0.0) {
        throw EDeviceError("直列抵抗 R_s = " + GeneralText(seriesResistance, kMessageDigits) +
                           " Ω は測定点のインピーダンスの実部 " +
                           GeneralText(measured.conductance / magnitude, kMessageDigits) +
                           " Ω より大きく、補正できません");
    }
    const double denominator = a * a + susceptance * susceptance;
    return {magnitude * measured.capacitance / denominator, magnitude * a / denominator};
}

double EstimatedSeriesResistance(std::span<const ParallelPoint> points, double angularFrequency) {
    if (points.empty()) {
        throw EDeviceError("直列抵抗を見積もる範囲に測定点がありません");
    }
    double sum = 0.0;
    for (const ParallelPoint& point : points) {
        const double susceptance = angularFrequency * point.capacitance;
        sum +=
            point.conductance / (point.conductance * point.conductance + susceptance * susceptance);
    }
    return sum / static_cast<double>(points.size());
}
