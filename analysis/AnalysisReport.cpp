#include "analysis/AnalysisReport.h"

#include "analysis/fit/PhysicalConstants.h"
#include "analysis/measured/MeasuredUnits.h"
#include "analysis/results/ValueTexts.h"
#include "platform/NumberToText.h"

#include <algorithm>

namespace {

std::string UnitText(const CapacitanceScale& scale) {
    return UnitSymbol(scale.unit) +
           (scale.basis == CapacitanceBasis::PerSquareCentimetre ? "/cm²" : "");
}

std::string RuleText(const std::optional<RangeRule>& rule, const NumberSettings& settings) {
    if (!rule) {
        return "未設定";
    }
    if (!rule->range) {
        return "自動";
    }
    return NumberToText(rule->range->low, settings) + " 〜 " +
           NumberToText(rule->range->high, settings) + " V";
}

ReportSource SourceOf(const SourceFile& source, const AnalysisSession& session,
                      const NumberSettings& settings) {
    ReportSource report{source.name, source.path, {}, {}};
    if (!source.sheet.empty()) {
        report.details.push_back("シート: " + source.sheet);
    }
    const ImportChoices& choices = source.choices;
    report.details.push_back("区切り: " + SeparatorName(choices.format.separator) + "、小数点: 「" +
                             std::string(1, choices.format.decimalMark) + "」");
    const auto curve =
        std::find_if(session.Curves().begin(), session.Curves().end(),
                     [&source](const AnalysedCurve& c) { return c.file == source.id; });
    if (curve != session.Curves().end()) {
        report.details.push_back("C の単位: " + UnitText(curve->scale));
        report.notes = curve->importNotes;
    }
    if (choices.areaMm2) {
        report.details.push_back(
            "面積 (ファイルの値): " + NumberToText(*choices.areaMm2, settings) + " mm²");
    }
    if (choices.frequencyHz) {
        report.details.push_back("周波数: " + FrequencyText(*choices.frequencyHz));
    }
    if (choices.temperatureK) {
        report.details.push_back("温度: " + TemperatureText(*choices.temperatureK));
    }
    if (source.fingerprint) {
        report.details.push_back(std::to_string(source.fingerprint->size) + " バイト、FNV-1a " +
                                 source.fingerprint->checksum);
    }
    return report;
}

} // namespace

AnalysisReport ReportOf(const AnalysisSession& session, const NumberSettings& settings,
                        std::string date) {
    AnalysisReport report;
    report.date = std::move(date);
    for (const SourceFile& source : session.Saved().sources) {
        report.sources.push_back(SourceOf(source, session, settings));
    }
    report.constants = {"q = " + ConstantText(kElementaryCharge) + " C",
                        "ε0 = " + ConstantText(kVacuumPermittivity) + " F/m"};
    for (const AnalysedCurve& curve : session.Curves()) {
        std::string rule = RuleText(session.RuleOf(curve), settings);
        if (curve.ownRule) {
            rule += " (この曲線だけ)";
        }
        report.curves.push_back({LegendName(curve), NumberToText(curve.areaMm2, settings),
                                 NumberToText(session.Constants().relativePermittivity, settings),
                                 rule});
    }
    report.headings = ResultHeadings();
    for (const ResultRow& row : session.ShownResults(settings)) {
        report.rows.push_back(ResultTexts(row, settings));
    }
    return report;
}
