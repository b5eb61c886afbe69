#include "ui/analysis/report/ReportPlots.h"

#include "chart/ChartExport.h"
#include "chart/TChart.h"
#include "ui/analysis/AnalysisPlots.h"
#include "ui/analysis/PlotViews.h"

#include <QPainter>
#include <QPalette>

// The panels as the window makes them, on white paper.
ReportPlots::ReportPlots(const AnalysisSession& session, const PlotOptions& options,
                         const std::vector<SavedPlotView>& views, const NumberSettings& settings) {
    for (int index = 0; index < 6; ++index) {
        auto chart = std::make_unique<TChart>();
        chart->resize(kReportPlotWidth, kReportPlotHeight);
        chart->SetNumberSettings(settings);
        chart->SetView3D(false);
        chart->SetReadableAxes(true);
        QPalette paper = chart->palette();
        paper.setColor(QPalette::Button, Qt::white);
        chart->setPalette(paper);
        charts.push_back(std::move(chart));
    }
    const AnalysisCharts panels{charts[0].get(), charts[1].get(), charts[2].get(),
                                charts[3].get(), charts[4].get(), charts[5].get()};
    plots = std::make_unique<AnalysisPlots>(panels);
    plots->Show(session, options);
    ApplyPlotViews(panels, views);
}

ReportPlots::~ReportPlots() = default;

QString ReportPlots::Title(std::size_t index) const {
    return charts.at(index)->Title();
}

// Painted, not grabbed, so that a PDF or a printer gets lines and text, with every legend entry.
void ReportPlots::Draw(std::size_t index, QPainter& painter, const QRectF& target) const {
    const TChart& chart = *charts.at(index);
    const QSize size(kReportPlotWidth, kReportPlotHeight);
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    chart.PaintExport(painter, size);
    painter.restore();
}

QByteArray ReportPlots::Svg(std::size_t index) const {
    return ChartSvg(*charts.at(index), ShownSize(*charts.at(index)));
}
