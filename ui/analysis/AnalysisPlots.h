#pragma once

// The analysis window's plots of every shown curve, each curve in its colour and marker:
//   C–V          measured C in pF, nF or µF (whichever the largest C reads best in), each
//                curve's fitted model in its colour, the main window's model
//   1/C²–V       measured 1/C², each curve's fitted straight line in its colour, the model
//   残差          1/C² − line of the points in each range, with the zero line
//   プロファイル   N_CV against W (nm or µm) on a logarithmic axis, gaps left out, each fitted
//                N_D and optionally the main window's N_D as horizontal lines
//   N_D, V_d     against temperature or frequency, with the standard errors as bars
// The selected curve stands out in every plot (larger markers, a wider line, drawn on top). A
// fitted line is dashed, so the markers under it show. Points set apart as outliers are drawn
// but leave the automatic view to the others; so do the measured points beside corrected ones
// and the rings of lossy points (LossPlots.h). Each Show replaces what the panels showed before.

#include "analysis/AnalysisSession.h"

#include <QColor>
#include <QString>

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

// The colour of a curve: by its place in a T or f series (blue, cold or low, to dark red), else
// by its style; also for its swatch in the curve list and the table.
QColor CurveColour(const AnalysedCurve& curve);

// The header line of a panel's CSV export, with the units it shows (the curve's name leads each
// row): "V_V,C_nF", "V_V,1/C2_F-2", "V_V,residual_F-2", "W_nm,N_CV_cm-3", "T_K,N_D_cm-3" …
struct PlotCsvHeaders {
    QString cv, invC2, residual, profile, densityTrend, potentialTrend;
};

class AnalysisPlots {
public:
    explicit AnalysisPlots(const AnalysisCharts& charts);

    void Show(const AnalysisSession& session, const PlotOptions& options);
    // Of what the last Show drew.
    const PlotCsvHeaders& CsvHeaders() const { return headers; }

private:
    AnalysisCharts charts;
    PlotCsvHeaders headers;
};
