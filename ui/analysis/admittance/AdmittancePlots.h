#pragma once

// The admittance tab's plots of every shown curve, each in the colour of its temperature
// (TemperatureColours.h):
//   C–f           C in pF against f on a logarithmic axis
//   −f dC/df      −f dC/df in pF against f, the peaks marked (◆ found, ✕ placed by hand)
//   アレニウス      ln(ω₀/T²) against 1000/T of each level's peaks, σ(f₀)/f₀ as bars, its line
//   N_t(E)        the density of states against E_ω (eV) on a logarithmic axis, with the level
//                 and junction it rests on in the title, or why there is none
// A series of more than kLegendCurves curves lists only the coldest and the hottest in the legend.
// Each Show replaces what the panels showed before.

#include "analysis/admittance/AdmittanceSession.h"
#include "platform/NumberSettings.h"

#include <QColor>

class TChart;

inline constexpr std::size_t kLegendCurves = 10;

struct AdmittanceCharts {
    TChart* capacitance;
    TChart* derivative;
    TChart* arrhenius;
    TChart* density;
};

class AdmittancePlots {
public:
    explicit AdmittancePlots(const AdmittanceCharts& charts);

    void Show(const AdmittanceSession& session, const NumberSettings& settings);

private:
    AdmittanceCharts charts;
};

// The legend colour of level `index` (0-based) on the Arrhenius plot.
QColor LevelColour(std::size_t index);
