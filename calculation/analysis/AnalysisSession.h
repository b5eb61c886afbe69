#pragma once

// The measured-data analysis without its window: the loaded curves with their units, the one
// being fitted, the constants ε_r and S, each curve's range and fit, the warnings, and what goes
// back to the main window. The window shows it and forwards what the user does.
//
// Rules it keeps:
//   - a load replaces every curve, or changes nothing when it fails;
//   - C is held in F per device; a per-cm² C is multiplied by S, again whenever S changes;
//   - rows with C <= 0 are left out of the fit and counted in the warnings;
//   - a change of ε_r, S or the unit makes every fit made with the old values stale (dropped);
//   - a dragged range is taken to the measured points inside it;
//   - a fit that fails drops the curve's old fit.

#include "calculation/JunctionView.h"
#include "calculation/analysis/MeasuredImport.h"
#include "calculation/analysis/MottSchottkyFit.h"
#include "platform/NumberSettings.h"

#include <optional>
#include <string>
#include <vector>

struct AnalysedCurve {
    MeasuredCurve measured;
    std::vector<MeasuredPoint> converted; // every row in F per device, in file order
    std::vector<MeasuredPoint> points;    // the rows with C > 0: what is fitted and shown
    std::vector<int> leftOut;             // lines of the rows with C <= 0
    std::optional<MottSchottkyFit> fit;
    DeviceConstants fitConstants;
};

// What "パラメータに反映" writes: the main window's five texts with the fit's N_D and V_d, and
// ε_r and S too when they differ from the main window's (the user is asked first, so the five
// never come from two devices).
struct ApplyPlan {
    ParameterTexts texts;
    bool constantsDiffer = false;
};

class AnalysisSession {
public:
    // Raises EMeasuredDataError (no curve with rows, a per-cm² C without S) and keeps the old
    // curves. The import's area, when it has one, becomes S.
    void Load(const MeasuredImport& import);

    bool HasData() const { return !curves.empty(); }
    const std::string& Source() const { return source; }
    const std::vector<AnalysedCurve>& Curves() const { return curves; }
    std::size_t SelectedIndex() const { return selected; }
    const AnalysedCurve& Selected() const { return curves.at(selected); }
    void Select(std::size_t index);

    CapacitanceScale Scale() const { return scale; }
    // Raises EMeasuredDataError for a per-cm² C without a positive S, and keeps the old scale.
    void SetScale(CapacitanceScale newScale);

    const DeviceConstants& Constants() const { return constants; }
    // Returns whether a fit went stale.
    bool SetConstants(const DeviceConstants& newConstants);
    // A constant that is no number: every fit goes stale. Returns whether there was one.
    bool DropFits();

    // The measured points of the selected curve inside low..high, as a range from the first to
    // the last; the range itself when none lies inside.
    VoltageRange SnapToPoints(double low, double high) const;

    // Raise EFitError, or EMeasuredDataError without data.
    const MottSchottkyFit& Fit(VoltageRange range);
    const MottSchottkyFit& FitAutomatically();

    // For the selected curve: its data, then its fit's.
    std::vector<std::string> Warnings(const NumberSettings& settings) const;

    // The selected curve's fit as CSV (FitReportCsv); it must have one.
    std::string ReportCsv() const;

    // The selected curve's fit into the main window's texts; it must have one.
    ApplyPlan PlanApply(const ParameterTexts& mainWindow, const NumberSettings& settings) const;

private:
    void Convert(AnalysedCurve& curve, CapacitanceScale with, double areaMm2) const;
    const MottSchottkyFit& Keep(MottSchottkyFit fit);

    std::string source;
    std::vector<AnalysedCurve> curves;
    std::size_t selected = 0;
    CapacitanceScale scale;
    DeviceConstants constants;
};
