/*
 * Keeps the loaded curves, each converted to F per device and split into fitted points and
 * left-out lines, together with each curve's fit and the constants that fit was made with. Load
 * and SetScale build their results in local copies and assign them only at the end, so a throw
 * leaves the session as it was. SetConstants, SetScale and DropFits drop fits whose stored
 * constants or unit no longer match. Fit and FitAutomatically reset the selected curve's fit
 * before fitting, then Keep stores the result. Warnings, ReportCsv and PlanApply all read the
 * selected curve.
 */
#include "calculation/analysis/AnalysisSession.h"

#include "calculation/analysis/AnalysisErrors.h"
#include "calculation/analysis/AppliedParameters.h"
#include "calculation/analysis/AutomaticRange.h"
#include "calculation/analysis/FitReport.h"
#include "calculation/analysis/MeasuredUnits.h"
#include "calculation/analysis/Plausibility.h"
#include "platform/TextToNumber.h"

#include <algorithm>

namespace {

// Exact double comparison: any change to ε_r or S, however small, counts as different and makes a
// fit stale.
bool SameConstants(const DeviceConstants& a, const DeviceConstants& b) {
    return a.relativePermittivity == b.relativePermittivity && a.areaMm2 == b.areaMm2;
}

// Turns a text that TextToNumber rejects into nullopt; in PlanApply a nullopt compares unequal to
// any double, so an unreadable field counts as differing from the fit's constants.
std::optional<double> NumberOf(const std::string& text, const NumberSettings& settings) {
    try {
        return TextToNumber(text, settings);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

} // namespace

// Rebuilds all three vectors from scratch. converted holds one point per measured row in the same
// order, which is why index also picks the row's line for leftOut. For example, rows with C of
// 2e-10, 0 and -1e-12 put the first into points and the lines of the other two into leftOut. A NaN
// C also fails the > 0 test and is left out.
void AnalysisSession::Convert(AnalysedCurve& curve, CapacitanceScale with, double areaMm2) const {
    curve.converted = ToMeasuredPoints(curve.measured.rows, with.unit, with.basis, areaMm2);
    curve.points.clear();
    curve.leftOut.clear();
    for (std::size_t index = 0; index < curve.converted.size(); ++index) {
        if (curve.converted[index].capacitance > 0.0) {
            curve.points.push_back(curve.converted[index]);
        } else {
            curve.leftOut.push_back(curve.measured.rows[index].line);
        }
    }
}

// Every curve is converted into the local vector before any member changes, so a throw from
// CurvesOf or Convert keeps the old curves, source, selection, scale and S. The import's own area
// takes precedence over the current S.
void AnalysisSession::Load(const MeasuredImport& import) {
    SweepSplit split = CurvesOf(import);
    if (split.curves.empty()) {
        throw EMeasuredDataError("選んだ V と C の列をもつ行がありません");
    }
    const double area = import.areaMm2 ? *import.areaMm2 : constants.areaMm2;
    std::vector<AnalysedCurve> loaded;
    for (MeasuredCurve& measured : split.curves) {
        AnalysedCurve curve;
        curve.measured = std::move(measured);
        Convert(curve, import.units.capacitance, area);
        loaded.push_back(std::move(curve));
    }
    // Only reached when every conversion succeeded; the selection always returns to the first
    // curve of the new load.
    curves = std::move(loaded);
    source = import.source;
    selected = 0;
    scale = import.units.capacitance;
    constants.areaMm2 = area;
}

// An index past the end is ignored, so the selection stays where it was.
void AnalysisSession::Select(std::size_t index) {
    if (index < curves.size()) {
        selected = index;
    }
}

// The conversion runs on a copy, so a throw keeps the old curves and scale. Every fit is dropped,
// even when the new scale equals the old one.
void AnalysisSession::SetScale(CapacitanceScale newScale) {
    std::vector<AnalysedCurve> converted = curves;
    for (AnalysedCurve& curve : converted) {
        Convert(curve, newScale, constants.areaMm2);
        curve.fit.reset();
    }
    curves = std::move(converted);
    scale = newScale;
}

// The constants are replaced first, and each fit is then compared against the new values. A fit
// made with values that are now set again survives. The return value is true only if some fit was
// actually dropped.
bool AnalysisSession::SetConstants(const DeviceConstants& newConstants) {
    const bool areaChanged = newConstants.areaMm2 != constants.areaMm2;
    constants = newConstants;
    bool stale = false;
    for (AnalysedCurve& curve : curves) {
        if (curve.fit && !SameConstants(curve.fitConstants, constants)) {
            curve.fit.reset();
            stale = true;
        }
        // Reconversion happens only for a per-cm² basis whose S actually changed. A non-positive S
        // leaves the points as they were converted with the previous S.
        if (areaChanged && scale.basis == CapacitanceBasis::PerSquareCentimetre &&
            constants.areaMm2 > 0.0) {
            Convert(curve, scale, constants.areaMm2);
        }
    }
    return stale;
}

bool AnalysisSession::DropFits() {
    bool stale = false;
    for (AnalysedCurve& curve : curves) {
        // The reset is a separate statement, so it runs for every curve even after stale has
        // become true.
        stale = stale || curve.fit.has_value();
        curve.fit.reset();
    }
    return stale;
}

// Reversed bounds are swapped first. Only the selected curve's points with C > 0 are considered,
// and the bounds are inclusive. For example, points at 0.1, 0.2, 0.35 and 0.5 V with a range of
// 0.4..0.15 give 0.2..0.35. With no data, or no point inside, the swapped range comes back
// unchanged.
VoltageRange AnalysisSession::SnapToPoints(double low, double high) const {
    if (low > high) {
        std::swap(low, high);
    }
    std::optional<VoltageRange> snapped;
    if (HasData()) {
        for (const MeasuredPoint& point : Selected().points) {
            if (point.voltage >= low && point.voltage <= high) {
                snapped = snapped ? VoltageRange{std::min(snapped->low, point.voltage),
                                                 std::max(snapped->high, point.voltage)}
                                  : VoltageRange{point.voltage, point.voltage};
            }
        }
    }
    return snapped ? *snapped : VoltageRange{low, high};
}

// Stamps the fit with the current constants, so SetConstants can later tell whether it is stale.
// The returned reference points into the curve and lives until that fit is reset or the curves are
// replaced.
const MottSchottkyFit& AnalysisSession::Keep(MottSchottkyFit fit) {
    AnalysedCurve& curve = curves.at(selected);
    curve.fit = std::move(fit);
    curve.fitConstants = constants;
    return *curve.fit;
}

const MottSchottkyFit& AnalysisSession::Fit(VoltageRange range) {
    if (!HasData()) {
        throw EMeasuredDataError("先に測定データを読み込んでください");
    }
    // The reset comes before the fit, so an EFitError leaves the curve with no fit rather than the
    // old one.
    curves.at(selected).fit.reset();
    return Keep(FitMottSchottky(Selected().points, range, constants));
}

const MottSchottkyFit& AnalysisSession::FitAutomatically() {
    if (!HasData()) {
        throw EMeasuredDataError("先に測定データを読み込んでください");
    }
    curves.at(selected).fit.reset();
    return Keep(FitAutomaticRange(Selected().points, constants));
}

std::vector<std::string> AnalysisSession::Warnings(const NumberSettings& settings) const {
    if (!HasData()) {
        return {};
    }
    const AnalysedCurve& curve = Selected();
    // Data warnings cover every converted row, including those with C <= 0. FitWarnings always
    // gets true here, whereas BatchFit passes whether S is known.
    std::vector<std::string> warnings = DataWarnings(curve.converted, curve.leftOut, settings);
    if (curve.fit) {
        for (std::string& warning : FitWarnings(*curve.fit, true, settings)) {
            warnings.push_back(std::move(warning));
        }
    }
    return warnings;
}

// Uses the constants stored with the fit, not the current ones, so the report describes the fit as
// it was made. value() throws std::bad_optional_access when the curve has no fit.
std::string AnalysisSession::ReportCsv() const {
    const AnalysedCurve& curve = Selected();
    return FitReportCsv(
        {source, curve.measured.name, curve.measured.frequencyHz, curve.measured.temperatureK},
        curve.fit.value(), curve.fitConstants, curve.converted);
}

// Starts from all five main-window texts and always overwrites the N_D mantissa, its exponent and
// V_d. ε_r and S are replaced only when the main window's parsed values differ exactly from the
// fit's constants. A blank or unparsable field counts as differing.
ApplyPlan AnalysisSession::PlanApply(const ParameterTexts& mainWindow,
                                     const NumberSettings& settings) const {
    const AnalysedCurve& curve = Selected();
    const AppliedParameterTexts applied =
        AppliedParameterTextsFor(curve.fit.value().values, settings);
    ApplyPlan plan;
    plan.texts = mainWindow;
    plan.texts.donorDensity = applied.donorDensityMantissa;
    plan.texts.densityExponent = applied.donorDensityExponent;
    plan.texts.diffusionPotential = applied.diffusionPotential;
    const std::optional<double> permittivity = NumberOf(mainWindow.permittivity, settings);
    const std::optional<double> area = NumberOf(mainWindow.electrodeArea, settings);
    plan.constantsDiffer = permittivity != curve.fitConstants.relativePermittivity ||
                           area != curve.fitConstants.areaMm2;
    if (plan.constantsDiffer) {
        const AppliedConstantTexts constantTexts =
            AppliedConstantTextsFor(curve.fitConstants, settings);
        plan.texts.permittivity = constantTexts.permittivity;
        plan.texts.electrodeArea = constantTexts.electrodeArea;
    }
    return plan;
}
