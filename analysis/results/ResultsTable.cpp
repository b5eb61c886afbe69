#include "analysis/results/ResultsTable.h"

#include "analysis/measured/MeasuredCurves.h"
#include "analysis/results/ValueTexts.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kShownDigits = 6;

std::string Shown(double value, const NumberSettings& settings) {
    return WithDecimalSeparator(GeneralText(value, kShownDigits), settings);
}

std::string Joined(const std::vector<std::string>& texts, const std::string& separator) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += (joined.empty() ? "" : separator) + text;
    }
    return joined;
}

std::optional<double> NumberKey(const CurveResult& row, ResultColumn column) {
    switch (column) {
    case ResultColumn::Temperature:
        return row.temperatureK;
    case ResultColumn::Frequency:
        return row.frequencyHz;
    case ResultColumn::Points:
        return row.points ? std::optional<double>(*row.points) : std::nullopt;
    case ResultColumn::Range:
        return row.range ? std::optional(row.range->low) : std::nullopt;
    case ResultColumn::Density:
        return row.donorDensity;
    case ResultColumn::Potential:
        return row.diffusionPotential;
    case ResultColumn::RSquared:
        return row.rSquared;
    case ResultColumn::Area:
        return row.areaMm2;
    case ResultColumn::Permittivity:
        return row.permittivity;
    case ResultColumn::Barrier:
        return row.device.barrierEv;
    case ResultColumn::ZeroBiasWidth:
        return row.device.zeroBiasWidthNm;
    case ResultColumn::MaximumField:
        return row.device.maximumFieldVPerCm;
    case ResultColumn::DensityAtBias:
        return row.device.densityAtBias;
    case ResultColumn::WidthAtBias:
        return row.device.widthAtBiasNm;
    case ResultColumn::FullDepletion:
        return row.device.fullDepletionV;
    case ResultColumn::Thickness:
        return row.device.thicknessUm;
    case ResultColumn::Resistivity:
        return row.device.resistivityOhmCm;
    case ResultColumn::LossyPoints:
        return row.device.lossyPoints ? std::optional<double>(*row.device.lossyPoints)
                                      : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::string TextKey(const CurveResult& row, ResultColumn column) {
    switch (column) {
    case ResultColumn::File:
        return row.file;
    case ResultColumn::Curve:
        return row.curve;
    default:
        return Joined(row.warnings, "; ");
    }
}

bool TextColumn(ResultColumn column) {
    return column == ResultColumn::File || column == ResultColumn::Curve ||
           column == ResultColumn::Warnings;
}

std::string NumberField(const std::optional<double>& value, const NumberSettings& settings) {
    return value ? WithDecimalSeparator(ShortestText(*value), settings) : std::string();
}

// A tab or line end inside a text would shift the spreadsheet's cells.
std::string TabField(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// The device's columns: a value with its error, and in brackets the temperature or bias it
// rests on.
void AddDeviceTexts(const CurveResult::Device& device, const NumberSettings& settings,
                    std::vector<std::string>& texts) {
    const auto value = [&](const std::optional<double>& shown,
                           const std::optional<double>& error = std::nullopt) {
        return shown ? ValueWithErrorText(*shown, error, settings) : std::string();
    };
    const auto restingOn = [&](std::string text, const std::optional<double>& basis,
                               const char* unit) {
        return text.empty() || !basis ? text
                                      : text + " (" + Shown(*basis, settings) + " " + unit + ")";
    };
    texts.push_back(
        restingOn(value(device.barrierEv, device.barrierErrorEv), device.temperatureUsedK, "K"));
    texts.push_back(value(device.zeroBiasWidthNm, device.zeroBiasWidthErrorNm));
    texts.push_back(value(device.maximumFieldVPerCm));
    texts.push_back(restingOn(value(device.densityAtBias), device.biasV, "V"));
    texts.push_back(restingOn(value(device.widthAtBiasNm), device.biasV, "V"));
    texts.push_back(value(device.fullDepletionV, device.fullDepletionErrorV));
    texts.push_back(value(device.thicknessUm));
    texts.push_back(value(device.resistivityOhmCm));
    texts.push_back(device.lossyPoints ? std::to_string(*device.lossyPoints) : "");
}

} // namespace

std::vector<std::string> ResultHeadings() {
    return {"ファイル",      "曲線",       "T (K)",    "f",       "点数",
            "範囲 (V)",      "N_D (cm⁻³)", "V_d (V)",  "R²",      "S (mm²)",
            "ε_r",           "注意",       "φ_B (eV)", "W₀ (nm)", "E_max (V/cm)",
            "N_CV (cm⁻³)",   "W (nm)",     "V_fd (V)", "d (µm)",  "ρ (Ω·cm)",
            "損失の大きい点"};
}

std::vector<std::string> ResultTexts(const ResultRow& row, const NumberSettings& settings) {
    const CurveResult& values = row.values;
    std::vector<std::string> texts{values.file, values.curve};
    texts.push_back(values.temperatureK ? Shown(*values.temperatureK, settings) : "");
    texts.push_back(values.frequencyHz ? FrequencyText(*values.frequencyHz) : "");
    texts.push_back(values.points ? std::to_string(*values.points) : "");
    texts.push_back(values.range ? Shown(values.range->low, settings) + " 〜 " +
                                       Shown(values.range->high, settings)
                                 : "");
    texts.push_back(values.donorDensity ? ValueWithErrorText(*values.donorDensity,
                                                             values.donorDensityError, settings)
                                        : "");
    texts.push_back(values.diffusionPotential
                        ? ValueWithErrorText(*values.diffusionPotential,
                                             values.diffusionPotentialError, settings)
                        : "");
    texts.push_back(values.rSquared ? RSquaredText(*values.rSquared, settings) : "");
    texts.push_back(values.areaMm2 ? Shown(*values.areaMm2, settings) : "");
    texts.push_back(values.permittivity ? Shown(*values.permittivity, settings) : "");
    texts.push_back(row.pending ? "計算中" : Joined(values.warnings, "; "));
    AddDeviceTexts(values.device, settings, texts);
    return texts;
}

bool ResultBefore(const CurveResult& a, const CurveResult& b, ResultColumn column, bool ascending) {
    if (TextColumn(column)) {
        const std::string left = TextKey(a, column);
        const std::string right = TextKey(b, column);
        return ascending ? left < right : right < left;
    }
    const std::optional<double> left = NumberKey(a, column);
    const std::optional<double> right = NumberKey(b, column);
    if (!left || !right) {
        return left.has_value() && !right.has_value();
    }
    return ascending ? *left < *right : *right < *left;
}

void SortResults(std::vector<ResultRow>& rows, ResultColumn column, bool ascending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const ResultRow& a, const ResultRow& b) {
        return ResultBefore(a.values, b.values, column, ascending);
    });
}

ResultsOrder ResultsOrder::By(ResultColumn heading) const {
    return {heading, !(column == heading && ascending)};
}

void SortResults(std::vector<ResultRow>& rows, const ResultsOrder& order) {
    if (order.column) {
        SortResults(rows, *order.column, order.ascending);
    }
}

std::string ResultsTabSeparated(const std::vector<ResultRow>& rows,
                                const NumberSettings& settings) {
    std::string text(kCurveResultHeader);
    std::replace(text.begin(), text.end(), ',', '\t');
    text += '\n';
    for (const ResultRow& row : rows) {
        const CurveResult& values = row.values;
        std::vector<std::string> fields{
            TabField(values.file),
            TabField(values.curve),
            NumberField(values.temperatureK, settings),
            NumberField(values.frequencyHz, settings),
            values.points ? std::to_string(*values.points) : "",
            NumberField(values.range ? std::optional(values.range->low) : std::nullopt, settings),
            NumberField(values.range ? std::optional(values.range->high) : std::nullopt, settings),
            NumberField(values.donorDensity, settings),
            NumberField(values.donorDensityError, settings),
            NumberField(values.diffusionPotential, settings),
            NumberField(values.diffusionPotentialError, settings),
            NumberField(values.rSquared, settings),
            TabField(Joined(values.warnings, "; ")),
            NumberField(values.areaMm2, settings),
            NumberField(values.permittivity, settings),
            values.polarity ? PolarityText(*values.polarity) : "",
            NumberField(values.interceptVoltage, settings),
            NumberField(values.flatbandPotential, settings)};
        const CurveResult::Device& device = values.device;
        for (const std::optional<double>& value :
             {device.temperatureUsedK, device.barrierEv, device.barrierErrorEv,
              device.zeroBiasWidthNm, device.maximumFieldVPerCm, device.biasV, device.densityAtBias,
              device.widthAtBiasNm, device.fullDepletionV, device.fullDepletionErrorV,
              device.thicknessUm, device.resistivityOhmCm}) {
            fields.push_back(NumberField(value, settings));
        }
        fields.push_back(device.lossyPoints ? std::to_string(*device.lossyPoints) : "");
        fields.push_back(NumberField(values.flatbandRhe, settings));
        text += Joined(fields, "\t") + '\n';
    }
    return text;
}

std::string ResultsCsv(const std::vector<ResultRow>& rows) {
    std::string csv(kCurveResultHeader);
    csv += '\n';
    for (const ResultRow& row : rows) {
        csv += CurveResultCsvLine(row.values) + '\n';
    }
    return csv;
}

std::optional<FitTrend> TrendOf(const std::vector<ResultRow>& rows) {
    std::set<double> temperatures;
    std::set<double> frequencies;
    for (const ResultRow& row : rows) {
        if (row.values.Fitted()) {
            if (row.values.temperatureK) {
                temperatures.insert(*row.values.temperatureK);
            }
            if (row.values.frequencyHz) {
                frequencies.insert(*row.values.frequencyHz);
            }
        }
    }
    if (temperatures.empty() && frequencies.empty()) {
        return std::nullopt;
    }
    const bool byTemperature =
        temperatures.size() > 1 || (frequencies.size() <= 1 && !temperatures.empty());
    FitTrend trend;
    trend.quantity = byTemperature ? TrendQuantity::Temperature : TrendQuantity::Frequency;
    for (const ResultRow& row : rows) {
        const CurveResult& values = row.values;
        const std::optional<double> x = byTemperature ? values.temperatureK : values.frequencyHz;
        if (!values.Fitted() || !x) {
            continue;
        }
        TrendPoint point{row.curve, *x, {*values.donorDensity, *values.diffusionPotential}, {}};
        if (values.donorDensityError && values.diffusionPotentialError) {
            point.errors =
                JunctionValues{*values.donorDensityError, *values.diffusionPotentialError};
        }
        trend.points.push_back(point);
    }
    std::stable_sort(trend.points.begin(), trend.points.end(),
                     [](const TrendPoint& a, const TrendPoint& b) { return a.x < b.x; });
    return trend;
}
