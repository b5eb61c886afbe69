#pragma once

// The analysis window's plots of every shown curve, each curve in its colour and marker:
//   C–V          measured C in pF, the fitted model, the main window's model
//   1/C²–V       measured 1/C², the fitted straight lines, the main window's model
//   残差          1/C² − line of the points in each range, with the zero line
//   プロファイル   N_CV against W (nm or µm) on a logarithmic axis, gaps left out, each fitted
//                N_D and optionally the main window's N_D as horizontal lines
//   N_D, V_d     against temperature or frequency, with the standard errors as bars
// Each Show replaces what the panels showed before.

#include "analysis/AnalysisSession.h"

#include <QColor>

#include <optional>

class TChart;

struct AnalysisCharts {
    TChart* cv;
    TChart* invC2;
    TChart* residual;
    TChart* profile;
    TChart* densityTrend;
    TChart* potentialTrend;
};

struct PlotOptions {
    bool micrometres = false;                // W in µm rather than nm
    std::optional<double> mainWindowDensity; // cm⁻³, as a line over the profile
};

// The colour of a curve's style, also for its swatch in the curve list.
QColor CurveColour(int style);

class AnalysisPlots {
public:
    explicit AnalysisPlots(const AnalysisCharts& charts);

    void Show(const AnalysisSession& session, const PlotOptions& options);

private:
    AnalysisCharts charts;
};
