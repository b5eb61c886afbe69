/*
 * Writes one fit as CSV text: a block of label, value and error rows, then an empty line, then one
 * row per point with its 1/C², the fitted line's value, the residual and an in-range flag. Numbers
 * use std::to_chars, and text fields pass through Field.
 */
#include "calculation/analysis/FitReport.h"

#include <charconv>

namespace {

// Every row ends with this, including the last one and the empty separator line.
constexpr std::string_view kLineEnd = "\r\n";

// The shortest text that reads back to the same double, always with "." regardless of the locale.
std::string Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The label and value are written as given, so a caller must pass text values through Field first.
// Numbers need no quoting.
void AddRow(std::string& csv, std::string_view label, const std::string& value,
            const std::string& error = {}) {
    csv += label;
    csv += ',' + value + ',' + error;
    csv += kLineEnd;
}

// A text field as CSV writes it: in double quotes when it holds a comma, a quote or a line end.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char character : text) {
        quoted += character == '"' ? "\"\"" : std::string(1, character);
    }
    return quoted + '"';
}

// An unknown value becomes an empty field.
std::string Optional(const std::optional<double>& value) {
    return value ? Number(*value) : std::string();
}

} // namespace

std::string FitReportCsv(const CurveDescription& curve, const MottSchottkyFit& fit,
                         const DeviceConstants& constants, std::span<const MeasuredPoint> points) {
    std::string csv = "\xEF\xBB\xBF";
    AddRow(csv, "項目", "値", "標準誤差");
    AddRow(csv, "ファイル", Field(curve.source));
    AddRow(csv, "曲線", Field(curve.name));
    AddRow(csv, "周波数 (Hz)", Optional(curve.frequencyHz));
    AddRow(csv, "温度 (K)", Optional(curve.temperatureK));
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
    AddRow(csv, "素電荷 q (C)", Number(kElementaryCharge));
    AddRow(csv, "真空の誘電率 ε0 (F/m)", Number(kVacuumPermittivity));
    csv += kLineEnd;
    csv += "V (V),C (F),1/C² (F⁻²),直線 1/C² (F⁻²),残差 (F⁻²),範囲内";
    csv += kLineEnd;
    for (const MeasuredPoint& point : points) {
        // The line's value is written for every point, including points with C <= 0 and points
        // outside the range.
        const double lineValue = fit.line.intercept + fit.line.slope * point.voltage;
        std::string inverseSquare;
        std::string residual;
        // A point with C <= 0 keeps empty 1/C² and residual fields, but its V, C and line value
        // are still written.
        if (point.capacitance > 0.0) {
            const double measured = 1.0 / (point.capacitance * point.capacitance);
            inverseSquare = Number(measured);
            residual = Number(measured - lineValue);
        }
        // Both bounds are inclusive, as in SnapToPoints, so a point exactly at a range end counts
        // as inside.
        const bool inRange = point.voltage >= fit.range.low && point.voltage <= fit.range.high;
        csv += Number(point.voltage) + ',' + Number(point.capacitance) + ',' + inverseSquare + ',' +
               Number(lineValue) + ',' + residual + ',' + (inRange ? "1" : "0");
        csv += kLineEnd;
    }
    return csv;
}
