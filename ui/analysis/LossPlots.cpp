#include "ui/analysis/LossPlots.h"

#include "analysis/device/SeriesResistance.h"
#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"
#include "platform/DecimalTexts.h"
#include "ui/analysis/AnalysisPieces.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMeasuredMarkerSize = 4;
constexpr int kLossyMarkerSize = 9;
constexpr int kOverLayer = 4; // over every curve's markers and lines
const QColor kMeasuredColour(150, 150, 150);
const QColor kLossyColour(160, 90, 0);
const QColor kModelColour(0, 130, 60);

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

// The selected curve's fitted junction as the instrument would measure it: at each point with a
// loss, C from the fitted line (1/C² = a + bV), G the junction's own (as corrected), behind the
// R_s used (SeriesResistance.h), read as C_p at ω.
void ShowDeviceModel(TChart* cv, const AnalysisSession& session, double perFarad) {
    const AnalysedCurve& curve = session.Selected();
    const PreparedCurve& prepared = curve.prepared;
    if (!curve.visible || !curve.fit || !prepared.seriesResistance || !curve.measured.frequencyHz ||
        session.Device().losses.fitted != CapacitanceCircuit::Parallel) {
        return;
    }
    const double omega = AngularFrequency(*curve.measured.frequencyHz);
    auto* series = new TFastLineSeries(cv);
    series->SetTitle(QString::fromStdString(LegendName(curve)) +
                     QStringLiteral(" 素子のモデル (R_s %1 Ω)")
                         .arg(QString::fromStdString(GeneralText(*prepared.seriesResistance, 6))));
    series->SetSeriesColor(kModelColour);
    series->SetLineWidth(2);
    series->SetLineStyle(Qt::DotLine);
    series->SetPaintLayer(kOverLayer);
    series->SetInAutomaticView(false);
    const InverseSquareLine& line = curve.fit->line;
    for (const PointLoss& loss : prepared.losses) {
        const double inverseSquare = line.intercept + line.slope * loss.voltage;
        if (!(inverseSquare > 0.0) || !std::isfinite(loss.conductance)) {
            continue; // beyond V₀ the depletion model has no C
        }
        const ParallelPoint measured = ThroughSeriesResistance(
            {1.0 / std::sqrt(inverseSquare), loss.conductance}, *prepared.seriesResistance, omega);
        Add(*series, loss.voltage, measured.capacitance * perFarad);
    }
}

} // namespace

void ShowLossPlots(TChart* cv, TChart* invC2, const AnalysisSession& session, double perFarad) {
    ShowSelectedAsMeasured(cv, invC2, session, perFarad);
    ShowLossy(cv, invC2, session, perFarad);
    ShowDeviceModel(cv, session, perFarad);
}
