#include "batch/BatchTrend.h"

#include "analysis/device/DeviceError.h"
#include "platform/DecimalTexts.h"

namespace {

struct Quantity {
    const char* name;
    std::optional<double> (*value)(const CurveResult&);
    std::optional<double> (*error)(const CurveResult&);
};

const Quantity kQuantities[] = {
    {"N_cm-3", [](const CurveResult& row) { return row.donorDensity; },
     [](const CurveResult& row) {
         return row.donorDensityError;
     }},
    {"V_d_V", [](const CurveResult& row) { return row.diffusionPotential; },
     [](const CurveResult& row) {
         return row.diffusionPotentialError;
     }},
    {"barrier_eV", [](const CurveResult& row) { return row.device.barrierEv; },
     [](const CurveResult& row) {
         return row.device.barrierErrorEv;
     }},
    {"W0_nm", [](const CurveResult& row) { return row.device.zeroBiasWidthNm; },
     [](const CurveResult& row) {
         return row.device.zeroBiasWidthErrorNm;
     }},
};

std::optional<double> AxisValue(const CurveResult& row, TrendAxis axis,
                                std::optional<double> givenTemperatureK) {
    if (axis == TrendAxis::Frequency) {
        return row.frequencyHz;
    }
    return row.temperatureK ? row.temperatureK : givenTemperatureK;
}

std::string Number(const std::optional<double>& value) {
    return value ? ShortestText(*value) : std::string();
}

} // namespace

std::vector<QuantityTrend> TrendsOf(std::span<const CurveResult> rows, TrendAxis axis,
                                    std::optional<double> givenTemperatureK) {
    std::vector<QuantityTrend> trends;
    for (const Quantity& quantity : kQuantities) {
        QuantityTrend trend;
        trend.quantity = quantity.name;
        std::vector<WeightedPoint> points;
        for (const CurveResult& row : rows) {
            const std::optional<double> x = AxisValue(row, axis, givenTemperatureK);
            const std::optional<double> y = quantity.value(row);
            const std::optional<double> error = quantity.error(row);
            if (x && y && error && !row.withheld) {
                points.push_back({*x, *y, *error});
            }
        }
        trend.curves = static_cast<int>(points.size());
        try {
            trend.line = FitWeightedLine(points);
        } catch (const EDeviceError& failure) {
            trend.failure = failure.Message() + " (" + std::to_string(points.size()) + " 曲線に" +
                            quantity.name + "、その標準誤差と" +
                            (axis == TrendAxis::Temperature ? "温度" : "周波数") + "があります)";
        }
        trends.push_back(std::move(trend));
    }
    return trends;
}

std::string TrendCsvLine(const QuantityTrend& trend, TrendAxis axis) {
    std::string line = trend.quantity + (axis == TrendAxis::Temperature ? ",T," : ",f,") +
                       std::to_string(trend.curves);
    const std::optional<WeightedLine>& fit = trend.line;
    for (const std::optional<double>& value :
         {fit ? std::optional(fit->slope) : std::nullopt,
          fit ? std::optional(fit->slopeError) : std::nullopt,
          fit ? std::optional(fit->intercept) : std::nullopt,
          fit ? std::optional(fit->interceptError) : std::nullopt}) {
        line += "," + Number(value);
    }
    return line;
}
