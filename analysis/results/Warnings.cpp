#include "analysis/results/Warnings.h"

#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/fit/ResidualRuns.h"
#include "analysis/measured/MeasuredUnits.h"
#include "analysis/measured/TextPieces.h"
#include "analysis/results/ValueTexts.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargestPlausibleCapacitance = 1e-3; // F: no junction comes near a millifarad
constexpr double kSmallestPlausibleVoltage = 1e-6;    // V
constexpr std::size_t kListedLines = 5;
constexpr double kRoundingLevel = 1e-10; // of 1/C²: far above a double's rounding, far below noise
const std::string kCheck = "C の単位、S、ε_r を確かめてください";

std::string Rounded(double value, const NumberSettings& settings) {
    return WithDecimalSeparator(GeneralText(value, 2), settings);
}

// Residuals in long runs of one sign: the line was laid through a bend (ResidualRuns.h).
// Residuals at the level of rounding (a computed curve) carry no sign worth testing.
void WarnOfCurvature(const MottSchottkyFit& fit, const NumberSettings& settings,
                     std::vector<std::string>& warnings) {
    const double level =
        std::fabs(fit.line.intercept + fit.line.slope * fit.meanVoltage); // 1/C² mid-range
    if (!fit.residualDeviation || !(*fit.residualDeviation > kRoundingLevel * level)) {
        return;
    }
    const std::optional<ResidualRuns> runs = ResidualRunsTest(fit.residuals);
    if (runs && runs->z < kRunsZLimit) {
        warnings.push_back("残差が直線の上下に偏っています (符号の連 " +
                           std::to_string(runs->runs) + "、ランダムなら " +
                           Rounded(runs->expected, settings) + " ± " +
                           Rounded(runs->deviation, settings) +
                           "): 範囲の 1/C² が曲がっています。順バイアス側の曲がりや直列抵抗を"
                           "確かめ、範囲を狭めてください");
    }
}

// V₀ far outside the range: V_d rests on a long extrapolation of the line.
void WarnOfExtrapolation(const MottSchottkyFit& fit, const NumberSettings& settings,
                         std::vector<std::string>& warnings) {
    const double width = fit.range.high - fit.range.low;
    const double beyond = std::max(
        {0.0, fit.range.low - fit.interceptVoltage, fit.interceptVoltage - fit.range.high});
    if (std::isfinite(beyond) && width > 0.0 && beyond > kLargestExtrapolation * width) {
        warnings.push_back("V_d は範囲 (幅 " + Rounded(width, settings) + " V) から " +
                           Rounded(beyond, settings) + " V 先への外挿です (幅の " +
                           Rounded(beyond / width, settings) +
                           " 倍): 範囲を広げるか、V_d を確かめてください");
    }
}

} // namespace

std::vector<std::string> DataWarnings(std::span<const MeasuredPoint> converted,
                                      const std::vector<int>& leftOut,
                                      const NumberSettings& settings) {
    std::vector<std::string> warnings;
    if (!leftOut.empty()) {
        warnings.push_back("C ≤ 0 の行を " + std::to_string(leftOut.size()) + " 行除きました (" +
                           LineNumbersText(leftOut) + ")");
    }
    if (converted.empty()) {
        return warnings;
    }
    double largestVoltage = 0.0;
    double largestCapacitance = 0.0;
    std::size_t negative = 0;
    for (const MeasuredPoint& point : converted) {
        largestVoltage = std::max(largestVoltage, std::fabs(point.voltage));
        largestCapacitance = std::max(largestCapacitance, point.capacitance);
        negative += point.capacitance < 0.0 ? 1 : 0;
    }
    if (largestVoltage > 0.0 && largestVoltage < kSmallestPlausibleVoltage) {
        warnings.push_back("V がすべて 1 µV 未満で、容量の値のようです: V と C の列が入れ替わって"
                           "いないか確かめてください");
    }
    if (2 * negative > converted.size()) {
        warnings.push_back("C の半分以上が負で、電圧の値のようです: V と C の列が入れ替わって"
                           "いないか確かめてください");
    } else if (largestCapacitance > kLargestPlausibleCapacitance) {
        const std::optional<CapacitanceUnit> likely = LikelyCapacitanceUnit(converted);
        warnings.push_back("C が最大 " + ValueWithErrorText(largestCapacitance, {}, settings) +
                           " F と大きすぎます: " +
                           (likely ? "単位は " + UnitSymbol(*likely) + " ではありませんか (" : "") +
                           "C の単位 (F, µF, nF, pF) か列を確かめてください" + (likely ? ")" : ""));
    }
    return warnings;
}

std::vector<std::string> WithheldValues(const MottSchottkyFit& fit, bool density) {
    std::vector<std::string> withheld;
    const auto check = [&withheld](const char* name, double value, bool usable) {
        if (!usable) {
            withheld.push_back(std::string(name) + " = " + ShortestText(value));
        }
    };
    const JunctionValues& values = fit.values;
    if (density) {
        check("N_D", values.donorDensity,
              std::isfinite(values.donorDensity) && values.donorDensity > 0.0);
        if (fit.standardErrors) {
            check("σ(N_D)", fit.standardErrors->donorDensity,
                  std::isfinite(fit.standardErrors->donorDensity));
        }
    }
    check("V_d", values.diffusionPotential, std::isfinite(values.diffusionPotential));
    if (fit.standardErrors) {
        check("σ(V_d)", fit.standardErrors->diffusionPotential,
              std::isfinite(fit.standardErrors->diffusionPotential));
    }
    check("R²", fit.rSquared, std::isfinite(fit.rSquared));
    return withheld;
}

std::string UnusableFitMessage(const MottSchottkyFit& fit, bool density) {
    std::string names;
    for (const std::string& value : WithheldValues(fit, density)) {
        if (value.starts_with("N_D ") || value.starts_with("V_d ")) {
            names += (names.empty() ? "" : "、") + value;
        }
    }
    return names.empty() ? names
                         : names + " は有限の正の数でないため当てはめの結果を示しません: " + kCheck;
}

std::optional<CapacitanceUnit> LikelyCapacitanceUnit(std::span<const MeasuredPoint> converted) {
    // Most curves are in farads: they are passed over without a copy of their C.
    const bool tooLarge =
        std::any_of(converted.begin(), converted.end(), [](const MeasuredPoint& point) {
            return point.capacitance > kLargestPlausibleCapacitance;
        });
    if (!tooLarge) {
        return std::nullopt;
    }
    std::vector<double> positive;
    for (const MeasuredPoint& point : converted) {
        if (point.capacitance > 0.0) {
            positive.push_back(point.capacitance);
        }
    }
    std::nth_element(positive.begin(),
                     positive.begin() + static_cast<std::ptrdiff_t>(positive.size() / 2),
                     positive.end());
    const double median = positive[positive.size() / 2];
    struct Candidate {
        CapacitanceUnit unit;
        double lowest;  // F
        double highest; // F
    };
    for (const Candidate& candidate : {Candidate{CapacitanceUnit::Picofarad, 1e-12, 1e-8},
                                       Candidate{CapacitanceUnit::Nanofarad, 1e-12, 1e-8},
                                       Candidate{CapacitanceUnit::Microfarad, 1e-7, 1e-3}}) {
        const double farads = median * FaradsPerUnit(candidate.unit);
        if (farads >= candidate.lowest && farads <= candidate.highest) {
            return candidate.unit;
        }
    }
    return std::nullopt;
}

std::vector<std::string> FitWarnings(const MottSchottkyFit& fit, bool density,
                                     const NumberSettings& settings) {
    std::vector<std::string> warnings;
    const std::vector<std::string> withheld = WithheldValues(fit, density);
    if (!withheld.empty()) {
        std::string names;
        for (const std::string& value : withheld) {
            names += (names.empty() ? "" : "、") + value;
        }
        warnings.push_back(names + " は有限の数でないため示しません: " + kCheck);
    }
    const double donorDensity = fit.values.donorDensity;
    if (density && std::isfinite(donorDensity) && donorDensity > 0.0 &&
        !(donorDensity >= kLowestPlausibleDensity && donorDensity <= kHighestPlausibleDensity)) {
        warnings.push_back(
            "N_D = " + ValueWithErrorText(donorDensity, {}, settings) +
            " cm⁻³ は 10¹⁰〜10²² cm⁻³ の外です: C の単位、S、ε_r を確かめてください");
    }
    if (std::isfinite(fit.values.diffusionPotential) &&
        !(std::fabs(fit.values.diffusionPotential) <= kLargestPlausiblePotential)) {
        warnings.push_back(
            "|V_d| = " +
            ValueWithErrorText(std::fabs(fit.values.diffusionPotential), {}, settings) +
            " V は 10 V を超えています: 範囲と V の列を確かめてください");
    }
    if (fit.rSquared < kAutomaticLowestRSquared) {
        warnings.push_back("R² = " + RSquaredText(fit.rSquared, settings) +
                           " は 0.9 未満です: 直線が範囲の測定を表していません");
    }
    if (fit.standardErrors && density && std::isfinite(fit.standardErrors->donorDensity) &&
        std::isfinite(donorDensity) &&
        fit.standardErrors->donorDensity > kAutomaticLargestRelativeError * donorDensity) {
        warnings.push_back(
            "N_D の相対誤差が " +
            WithDecimalSeparator(
                GeneralText(100.0 * fit.standardErrors->donorDensity / donorDensity, 2), settings) +
            " % で 10 % を超えています: 範囲の点が直線に乗っていません");
    }
    if (!fit.outliers.empty()) {
        std::string voltages;
        for (std::size_t index = 0; index < fit.outliers.size() && index < kListedLines; ++index) {
            voltages += (index > 0 ? ", " : "") +
                        WithDecimalSeparator(GeneralText(fit.outliers[index].voltage, 6), settings);
        }
        warnings.push_back("外れ値 " + std::to_string(fit.outliers.size()) +
                           " 点を自動の範囲から除きました (V = " + voltages +
                           (fit.outliers.size() > kListedLines ? " ほか" : "") + " V)");
    }
    if (fit.pointCount < kFewestPlausiblePoints) {
        warnings.push_back("範囲内の点が " + std::to_string(fit.pointCount) +
                           " 点しかありません (5点未満では誤差があてになりません)");
    }
    WarnOfCurvature(fit, settings, warnings);
    WarnOfExtrapolation(fit, settings, warnings);
    return warnings;
}

std::vector<std::string> FitOutcomeWarnings(const std::optional<MottSchottkyFit>& fit,
                                            const std::string& failure, bool density,
                                            const NumberSettings& settings) {
    if (fit) {
        return FitWarnings(*fit, density, settings);
    }
    return failure.empty() ? std::vector<std::string>{} : std::vector<std::string>{failure};
}
