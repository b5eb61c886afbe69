#include "ui/analysis/AnalysisPlots.h"

#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"
#include "chart/TReferenceLineSeries.h"

#include <algorithm>

namespace {

constexpr int kModelPoints = 200;
// The model's C grows without bound towards V_d; beyond this many times the largest measured C
// it would only squash the measurement.
constexpr double kModelCapacitanceReach = 2.0;

// Each panel says what it shows and lists its series by name.
void Describe(TChart* chart, const QString& title, const QString& leftTitle) {
    chart->SetTitle(title);
    chart->SetAxisTitle(ChartAxis::Bottom, QStringLiteral("V (V)"));
    chart->SetAxisTitle(ChartAxis::Left, leftTitle);
    chart->SetLegendStyle(LegendStyle::Series);
}

TPointSeries* Measured(TChart* chart, const QString& title) {
    auto* series = new TPointSeries(chart);
    series->SetTitle(title);
    return series;
}

// The fitted model, over the markers so that it can be seen.
TFastLineSeries* Fitted(TChart* chart) {
    auto* series = new TFastLineSeries(chart);
    series->SetTitle(QStringLiteral("フィット"));
    series->SetSeriesColor(QColor(220, 0, 0));
    series->SetLineWidth(2);
    series->SetPaintLayer(1);
    return series;
}

void Add(PointSeries& series, double x, double y) {
    series.AddPoint(x, y, "", kUseSeriesColour);
}

} // namespace

AnalysisPlots::AnalysisPlots(TChart* cv, TChart* invC2, TChart* residual)
    : cvChart(cv), invC2Chart(invC2), residualChart(residual) {
    Describe(cvChart, QStringLiteral("C–V"), QStringLiteral("C (F)"));
    Describe(invC2Chart, QStringLiteral("1/C²–V"), QStringLiteral("1/C² (F⁻²)"));
    Describe(residualChart, QStringLiteral("1/C² の残差"), QStringLiteral("残差 (F⁻²)"));
}

void AnalysisPlots::Show(std::span<const MeasuredPoint> points, const MottSchottkyFit* fit,
                         const DeviceConstants& constants) {
    for (TChart* chart : {cvChart, invC2Chart, residualChart}) {
        chart->FreeAllSeries();
    }
    auto* measuredC = Measured(cvChart, QStringLiteral("測定"));
    auto* measuredInverse = Measured(invC2Chart, QStringLiteral("測定"));
    double lowest = 0.0;
    double highest = 0.0;
    double largestC = 0.0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const MeasuredPoint& point = points[index];
        Add(*measuredC, point.voltage, point.capacitance);
        if (point.capacitance > 0.0) {
            Add(*measuredInverse, point.voltage, 1.0 / (point.capacitance * point.capacitance));
        }
        lowest = index == 0 ? point.voltage : std::min(lowest, point.voltage);
        highest = index == 0 ? point.voltage : std::max(highest, point.voltage);
        largestC = std::max(largestC, point.capacitance);
    }
    if (!fit) {
        return;
    }
    auto* modelC = Fitted(cvChart);
    auto* modelInverse = Fitted(invC2Chart);
    for (const ModelPoint& model :
         ModelCurve(fit->values, constants, lowest, highest, kModelPoints)) {
        if (model.capacitance <= kModelCapacitanceReach * largestC) {
            Add(*modelC, model.voltage, model.capacitance);
        }
        Add(*modelInverse, model.voltage, model.inverseCapacitanceSquared);
    }
    auto* residuals = Measured(residualChart, QStringLiteral("残差"));
    for (const FitResidual& residual : fit->residuals) {
        Add(*residuals, residual.voltage, residual.residual);
    }
    auto* zero = new TReferenceLineSeries(residualChart);
    zero->SetSeriesColor(QColor(0, 0, 0));
    zero->SetLineWidth(1);
    zero->SetLineStyle(Qt::SolidLine);
    zero->SetShowInLegend(false);
    zero->AddLine(0.0);
}
