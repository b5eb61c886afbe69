#include "ui/analysis/AnalysisPlots.h"

#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"

#include <algorithm>

namespace {

constexpr int kModelPoints = 200;
// The model's C grows without bound towards V_d; beyond this many times the largest measured C
// it would only squash the measurement.
constexpr double kModelCapacitanceReach = 2.0;

// Removes the panel's series and starts again with an empty one: the panel's legend lists the
// first series' points, and a list of measured values says nothing in this window.
void Clear(TChart* chart) {
    const QList<TChartSeries*> old = chart->SeriesList();
    qDeleteAll(old);
    new TFastLineSeries(chart);
}

void Add(PointSeries& series, double x, double y) {
    series.AddPoint(x, y, "", kUseSeriesColour);
}

} // namespace

AnalysisPlots::AnalysisPlots(TChart* cv, TChart* invC2, TChart* residual)
    : cvChart(cv), invC2Chart(invC2), residualChart(residual) {
    for (TChart* chart : {cvChart, invC2Chart, residualChart}) {
        Clear(chart);
    }
}

void AnalysisPlots::Show(std::span<const MeasuredPoint> points, const MottSchottkyFit* fit,
                         const DeviceConstants& constants) {
    for (TChart* chart : {cvChart, invC2Chart, residualChart}) {
        Clear(chart);
    }
    auto* measuredC = new TPointSeries(cvChart);
    auto* measuredInverse = new TPointSeries(invC2Chart);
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
    auto* modelC = new TFastLineSeries(cvChart);
    auto* modelInverse = new TFastLineSeries(invC2Chart);
    for (const ModelPoint& model :
         ModelCurve(fit->values, constants, lowest, highest, kModelPoints)) {
        if (model.capacitance <= kModelCapacitanceReach * largestC) {
            Add(*modelC, model.voltage, model.capacitance);
        }
        Add(*modelInverse, model.voltage, model.inverseCapacitanceSquared);
    }
    auto* residuals = new TPointSeries(residualChart);
    for (const FitResidual& residual : fit->residuals) {
        Add(*residuals, residual.voltage, residual.residual);
    }
    auto* zero = new TFastLineSeries(residualChart);
    Add(*zero, fit->residuals.front().voltage, 0.0);
    Add(*zero, fit->residuals.back().voltage, 0.0);
}
