#include "analysis/results/FitReport.h"

#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AddRow(std::string& csv, std::string_view label, const std::string& value,
            const std::string& error = {}) {
    csv += label;
    csv += ',' + value + ',' + error;
    csv += kLineEnd;
}

std::string Optional(const std::optional<double>& value) {
    return value ? ShortestText(*value) : std::string();
}

} // namespace

std::string FitReportCsv(const CurveDescription& curve, const MottSchottkyFit& fit,
                         const DeviceConstants& constants, std::span<const MeasuredPoint> points,
                         const DopingProfile* profile) {
    std::string csv = "\xEF\xBB\xBF";
    AddRow(csv, "項目", "値", "標準誤差");
    AddRow(csv, "ファイル", CsvField(curve.source));
    AddRow(csv, "曲線", CsvField(curve.name));
    AddRow(csv, "周波数 (Hz)", Optional(curve.frequencyHz));
    AddRow(csv, "温度 (K)", Optional(curve.temperatureK));
    const bool density = constants.areaMm2 != 0.0; // N_D rests on S
    AddRow(csv, "N_D (cm⁻³)", density ? ShortestText(fit.values.donorDensity) : "",
           density && fit.standardErrors ? ShortestText(fit.standardErrors->donorDensity) : "");
    AddRow(csv, "V_d (V)", ShortestText(fit.values.diffusionPotential),
           fit.standardErrors ? ShortestText(fit.standardErrors->diffusionPotential) : "");
    AddRow(csv, "R²", ShortestText(fit.rSquared));
    AddRow(csv, "点の数", std::to_string(fit.pointCount));
    AddRow(csv, "範囲の下限 (V)", ShortestText(fit.range.low));
    AddRow(csv, "範囲の上限 (V)", ShortestText(fit.range.high));
    AddRow(csv, "比誘電率 ε_r", ShortestText(constants.relativePermittivity));
    AddRow(csv, "電極面積 S (mm²)", density ? ShortestText(constants.areaMm2) : "");
    AddRow(csv, "素電荷 q (C)", ShortestText(kElementaryCharge));
    AddRow(csv, "真空の誘電率 ε0 (F/m)", ShortestText(kVacuumPermittivity));
    csv += kLineEnd;
    csv += "V (V),C (F),1/C² (F⁻²),直線 1/C² (F⁻²),残差 (F⁻²),範囲内";
    csv += kLineEnd;
    for (const MeasuredPoint& point : points) {
        const double lineValue = fit.line.intercept + fit.line.slope * point.voltage;
        std::string inverseSquare;
        std::string residual;
        if (point.capacitance > 0.0) {
            const double measured = 1.0 / (point.capacitance * point.capacitance);
            inverseSquare = ShortestText(measured);
            residual = ShortestText(measured - lineValue);
        }
        const bool inRange = point.voltage >= fit.range.low && point.voltage <= fit.range.high;
        csv += ShortestText(point.voltage) + ',' + ShortestText(point.capacitance) + ',' +
               inverseSquare + ',' + ShortestText(lineValue) + ',' + residual + ',' +
               (inRange ? "1" : "0");
        csv += kLineEnd;
    }
    if (!profile) {
        return csv;
    }
    csv += kLineEnd;
    AddRow(csv, "プロファイルの窓 (点)", std::to_string(profile->window));
    csv += "V (V),W (nm),N_CV (cm⁻³)";
    csv += kLineEnd;
    for (const ProfilePoint& point : profile->points) {
        csv += ShortestText(point.voltage) + ',' + ShortestText(point.depthNm) + ',' +
               Optional(point.density);
        csv += kLineEnd;
    }
    return csv;
}
