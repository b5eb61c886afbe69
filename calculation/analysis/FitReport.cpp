#include "calculation/analysis/FitReport.h"

#include <charconv>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void AddRow(std::string& csv, std::string_view label, const std::string& value,
            const std::string& error = {}) {
    csv += label;
    csv += ',' + value + ',' + error;
    csv += kLineEnd;
}

} // namespace

std::string FitReportCsv(const MottSchottkyFit& fit, const DeviceConstants& constants,
                         std::span<const MeasuredPoint> points) {
    std::string csv = "\xEF\xBB\xBF";
    AddRow(csv, "項目", "値", "標準誤差");
    AddRow(csv, "N_D (cm⁻³)", Number(fit.values.donorDensity),
           fit.standardErrors ? Number(fit.standardErrors->donorDensity) : "");
    AddRow(csv, "V_d (V)", Number(fit.values.diffusionPotential),
           fit.standardErrors ? Number(fit.standardErrors->diffusionPotential) : "");
    AddRow(csv, "R²", Number(fit.rSquared));
    AddRow(csv, "点の数", std::to_string(fit.pointCount));
    AddRow(csv, "範囲の下限 (V)", Number(fit.range.low));
    AddRow(csv, "範囲の上限 (V)", Number(fit.range.high));
    AddRow(csv, "比誘電率 ε_r", Number(constants.relativePermittivity));
    AddRow(csv, "電極面積 S (mm²)", Number(constants.areaMm2));
    csv += kLineEnd;
    csv += "V (V),C (F),1/C² (F⁻²),直線 1/C² (F⁻²),残差 (F⁻²),範囲内";
    csv += kLineEnd;
    for (const MeasuredPoint& point : points) {
        const double lineValue = fit.line.intercept + fit.line.slope * point.voltage;
        std::string inverseSquare;
        std::string residual;
        if (point.capacitance > 0.0) {
            const double measured = 1.0 / (point.capacitance * point.capacitance);
            inverseSquare = Number(measured);
            residual = Number(measured - lineValue);
        }
        const bool inRange = point.voltage >= fit.range.low && point.voltage <= fit.range.high;
        csv += Number(point.voltage) + ',' + Number(point.capacitance) + ',' + inverseSquare + ',' +
               Number(lineValue) + ',' + residual + ',' + (inRange ? "1" : "0");
        csv += kLineEnd;
    }
    return csv;
}
