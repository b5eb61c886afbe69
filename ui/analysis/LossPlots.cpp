#include "ui/analysis/LossPlots.h"

#include "chart/TChart.h"
#include "chart/TPointSeries.h"
#include "ui/analysis/AnalysisPieces.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMeasuredMarkerSize = 4;
constexpr int kLossyMarkerSize = 9;
constexpr int kOverLayer = 4; // over every curve's markers and lines
const QColor kMeasuredColour(150, 150, 150);
const QColor kLossyColour(160, 90, 0);

TPointSeries* Overlay(TChart* chart, const QString& title, const QColor& colour, MarkerStyle marker,
                      int size) {
    auto* series = new TPointSeries(chart);
    series->SetTitle(title);
    series->SetSeriesColor(colour);
    series->SetMarker(marker);
    series->SetMarkerSize(size);
    series->SetPaintLayer(kOverLayer);
    series->SetInAutomaticView(false);
    return series;
}

// The rows with C > 0, as the preparation took them.
std::vector<MeasuredPoint> AsMeasured(const AnalysedCurve& curve) {
    std::vector<MeasuredPoint> measured;
    std::copy_if(curve.converted.begin(), curve.converted.end(), std::back_inserter(measured),
                 [](const MeasuredPoint& point) { return point.capacitance > 0.0; });
    return measured;
}

bool SamePoints(const std::vector<MeasuredPoint>& a, const std::vector<MeasuredPoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const MeasuredPoint& x, const MeasuredPoint& y) {
                          return x.voltage == y.voltage && x.capacitance == y.capacitance;
                      });
}

void AddPoint(TPointSeries* cv, TPointSeries* invC2, const MeasuredPoint& point, double perFarad) {
    Add(*cv, point.voltage, point.capacitance * perFarad);
    Add(*invC2, point.voltage, 1.0 / (point.capacitance * point.capacitance));
}

void ShowSelectedAsMeasured(TChart* cv, TChart* invC2, const AnalysisSession& session,
                            double perFarad) {
    const AnalysedCurve& curve = session.Selected();
    if (!curve.visible) {
        return;
    }
    const std::vector<MeasuredPoint> measured = AsMeasured(curve);
    if (SamePoints(measured, curve.points)) {
        return;
    }
    const QString title = QString::fromStdString(LegendName(curve)) + QStringLiteral(" 測定値");
    auto* onCv = Overlay(cv, title, kMeasuredColour, MarkerStyle::Circle, kMeasuredMarkerSize);
    auto* onInverse =
        Overlay(invC2, title, kMeasuredColour, MarkerStyle::Circle, kMeasuredMarkerSize);
    for (const MeasuredPoint& point : measured) {
        AddPoint(onCv, onInverse, point, perFarad);
    }
}

void ShowLossy(TChart* cv, TChart* invC2, const AnalysisSession& session, double perFarad) {
    TPointSeries* onCv = nullptr;
    TPointSeries* onInverse = nullptr;
    for (const AnalysedCurve& curve : session.Curves()) {
        if (!curve.visible || curve.prepared.lossyPoints == 0) {
            continue;
        }
        if (!onCv) {
            const QString title = QStringLiteral("損失の大きい点 (θ < %1°)")
                                      .arg(session.Device().losses.thresholdDegrees);
            onCv = Overlay(cv, title, kLossyColour, MarkerStyle::Cross, kLossyMarkerSize);
            onInverse = Overlay(invC2, title, kLossyColour, MarkerStyle::Cross, kLossyMarkerSize);
        }
        // Each lossy point where it is drawn: its fitted place, else (left out) its measured one.
        std::unordered_map<double, double> fitted;
        for (const MeasuredPoint& point : curve.points) {
            fitted.emplace(point.voltage, point.capacitance);
        }
        std::unordered_map<double, double> measured;
        for (const MeasuredPoint& point : AsMeasured(curve)) {
            measured.emplace(point.voltage, point.capacitance);
        }
        for (const PointLoss& loss : curve.prepared.losses) {
            if (!loss.lossy) {
                continue;
            }
            if (const auto kept = fitted.find(loss.voltage); kept != fitted.end()) {
                AddPoint(onCv, onInverse, {loss.voltage, kept->second}, perFarad);
            } else if (const auto out = measured.find(loss.voltage); out != measured.end()) {
                AddPoint(onCv, onInverse, {loss.voltage, out->second}, perFarad);
            }
        }
    }
}

} // namespace

void ShowLossPlots(TChart* cv, TChart* invC2, const AnalysisSession& session, double perFarad) {
    ShowSelectedAsMeasured(cv, invC2, session, perFarad);
    ShowLossy(cv, invC2, session, perFarad);
}
