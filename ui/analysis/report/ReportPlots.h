#pragma once

// The plots of a report: the window's six panels drawn anew from the session, off screen, at a
// size that keeps their text legible when a panel takes the width of a page; with the saved
// zoom of each plot. Each is drawn through QPainter, so on a PDF or printer it stays vector, and
// as SVG for HTML.

#include "analysis/AnalysisSession.h"
#include "analysis/session/SessionData.h"
#include "ui/analysis/AnalysisPlots.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class TChart;

// The panels' size in the report, in the charts' own pixels.
inline constexpr int kReportPlotWidth = 760;
inline constexpr int kReportPlotHeight = 430;

class ReportPlots {
public:
    // options: what the window shows beside the curves; views: the plots' saved zoom.
    ReportPlots(const AnalysisSession& session, const PlotOptions& options,
                const std::vector<SavedPlotView>& views, const NumberSettings& settings);
    ~ReportPlots();

    // The panels in the window's order: C–V, 1/C², residuals, profile, N_D and V_d trends.
    std::size_t Count() const { return charts.size(); }
    QString Title(std::size_t index) const;
    // The panel scaled into the target, which keeps its proportions.
    void Draw(std::size_t index, QPainter& painter, const QRectF& target) const;
    // The panel as an SVG document.
    QByteArray Svg(std::size_t index) const;

private:
    std::vector<std::unique_ptr<TChart>> charts;
    std::unique_ptr<AnalysisPlots> plots;
};
