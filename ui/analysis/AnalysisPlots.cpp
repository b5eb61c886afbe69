#include "ui/analysis/AnalysisPlots.h"

#include "chart/TChart.h"
#include "chart/TErrorPointSeries.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"
#include "chart/TReferenceLineSeries.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPicofaradsPerFarad = 1e12;
constexpr double kNanometresPerMicrometre = 1e3;
// The model's C grows without bound towards V_d; beyond this many times the largest measured C
// it would only squash the measurement.
constexpr double kModelCapacitanceReach = 2.0;

// Ten colours that stay apart on white and in print (the "tab10" set of matplotlib).
const QColor kPalette[] = {{31, 119, 180},  {255, 127, 14}, {44, 160, 44},   {214, 39, 40},
                           {148, 103, 189}, {140, 86, 75},  {227, 119, 194}, {127, 127, 127},
                           {188, 189, 34},  {23, 190, 207}};
const MarkerStyle kMarkers[] = {MarkerStyle::Circle, MarkerStyle::Square, MarkerStyle::Triangle,
                                MarkerStyle::Diamond, MarkerStyle::Cross};
const QColor kFittedColour(0, 0, 0);
const QColor kMainWindowColour(200, 0, 120);

// The marker of a style: the next one whenever the colours come round again, so the first fifty
// curves differ in colour or marker.
MarkerStyle CurveMarker(int style) {
    const int palette = static_cast<int>(std::size(kPalette));
    const int markers = static_cast<int>(std::size(kMarkers));
    return kMarkers[static_cast<std::size_t>((style + style / palette) % markers)];
}

QString Name(const AnalysedCurve& curve) {
    return QString::fromStdString(LegendName(curve));
}

void Add(PointSeries& series, double x, double y) {
    series.AddPoint(x, y, "", kUseSeriesColour);
}

// Each panel says what it shows and lists its series by name.
void Describe(TChart* chart, const QString& title, const QString& bottomTitle,
              const QString& leftTitle) {
    chart->SetTitle(title);
    chart->SetAxisTitle(ChartAxis::Bottom, bottomTitle);
    chart->SetAxisTitle(ChartAxis::Left, leftTitle);
    chart->SetLegendStyle(LegendStyle::Series);
}

// A curve's points in its colour and marker, listed by its name.
template <typename Series = TPointSeries>
Series* Markers(TChart* chart, const AnalysedCurve& curve) {
    auto* series = new Series(chart);
    series->SetTitle(Name(curve));
    series->SetSeriesColor(CurveColour(curve.style));
    series->SetMarker(CurveMarker(curve.style));
    return series;
}

// A fitted line, over every curve's markers so that it can be seen; the legend names it once.
TFastLineSeries* Fitted(TChart* chart, bool first) {
    auto* series = new TFastLineSeries(chart);
    series->SetTitle(QStringLiteral("フィット"));
    series->SetSeriesColor(kFittedColour);
    series->SetLineWidth(2);
    series->SetPaintLayer(1);
    series->SetShowInLegend(first);
    return series;
}

TFastLineSeries* MainWindowLine(TChart* chart) {
    auto* series = new TFastLineSeries(chart);
    series->SetTitle(QStringLiteral("主画面のモデル"));
    series->SetSeriesColor(kMainWindowColour);
    series->SetLineWidth(2);
    series->SetLineStyle(Qt::DashLine);
    series->SetPaintLayer(1);
    return series;
}

void ShowFitPanels(const AnalysisCharts& charts, const AnalysisSession& session) {
    // Every curve's markers first, so the legend lists the curves together.
    for (const AnalysedCurve& curve : session.Curves()) {
        if (!curve.visible) {
            continue;
        }
        auto* capacitance = Markers(charts.cv, curve);
        auto* inverse = Markers(charts.invC2, curve);
        for (const MeasuredPoint& point : curve.points) {
            Add(*capacitance, point.voltage, point.capacitance * kPicofaradsPerFarad);
            Add(*inverse, point.voltage, 1.0 / (point.capacitance * point.capacitance));
        }
    }
    bool firstFit = true;
    for (const AnalysedCurve& curve : session.Curves()) {
        if (!curve.visible || !curve.fit || curve.points.empty()) {
            continue;
        }
        double largest = 0.0;
        for (const MeasuredPoint& point : curve.points) {
            largest = std::max(largest, point.capacitance);
        }
        const VoltageRange span = VoltageSpan(curve.points).value();
        auto* model = Fitted(charts.cv, firstFit);
        auto* line = Fitted(charts.invC2, firstFit);
        firstFit = false;
        for (const ModelPoint& point :
             ModelCurve(curve.fit->values, curve.fitConstants, span.low, span.high, kModelPoints)) {
            if (point.capacitance <= kModelCapacitanceReach * largest) {
                Add(*model, point.voltage, point.capacitance * kPicofaradsPerFarad);
            }
            Add(*line, point.voltage, point.inverseCapacitanceSquared);
        }
        auto* residuals = Markers(charts.residual, curve);
        for (const FitResidual& residual : curve.fit->residuals) {
            Add(*residuals, residual.voltage, residual.residual);
        }
    }
    if (!charts.residual->SeriesList().isEmpty()) {
        auto* zero = new TReferenceLineSeries(charts.residual);
        zero->SetSeriesColor(QColor(0, 0, 0));
        zero->SetLineWidth(1);
        zero->SetLineStyle(Qt::SolidLine);
        zero->SetShowInLegend(false);
        zero->AddLine(0.0);
    }
    if (const std::optional<MainWindowJunction>& model = session.Model()) {
        auto* capacitance = MainWindowLine(charts.cv);
        auto* inverse = MainWindowLine(charts.invC2);
        for (const ModelPoint& point : model->points) {
            Add(*capacitance, point.voltage, point.capacitance * kPicofaradsPerFarad);
            Add(*inverse, point.voltage, point.inverseCapacitanceSquared);
        }
    }
}

void ShowProfile(TChart* chart, const AnalysisSession& session, const PlotOptions& options) {
    chart->SetAxisTitle(ChartAxis::Bottom,
                        options.micrometres ? QStringLiteral("W (µm)") : QStringLiteral("W (nm)"));
    const double scale = options.micrometres ? 1.0 / kNanometresPerMicrometre : 1.0;
    for (const AnalysedCurve& curve : session.Curves()) {
        if (!curve.visible || !curve.profile) {
            continue;
        }
        auto* points = Markers(chart, curve);
        for (const ProfilePoint& point : curve.profile->points) {
            if (point.density) {
                Add(*points, point.depthNm * scale, *point.density);
            }
        }
        if (curve.fit) {
            // The curve's own N_D in its colour; the title says what the dashed lines are.
            auto* level = new TReferenceLineSeries(chart);
            level->SetTitle(Name(curve) + QStringLiteral(" N_D"));
            level->SetSeriesColor(CurveColour(curve.style));
            level->SetShowInLegend(false);
            level->SetPaintLayer(1);
            level->AddLine(curve.fit->values.donorDensity);
        }
    }
    if (options.mainWindowDensity) {
        auto* level = new TReferenceLineSeries(chart);
        level->SetTitle(QStringLiteral("主画面の N_D"));
        level->SetSeriesColor(kMainWindowColour);
        level->SetLineStyle(Qt::DashDotLine);
        level->SetPaintLayer(1);
        level->AddLine(*options.mainWindowDensity);
    }
}

// The standard error as a bar, none where the fit gave none.
double Error(const std::optional<JunctionValues>& errors, double JunctionValues::*value) {
    return errors ? (*errors).*value : std::numeric_limits<double>::quiet_NaN();
}

void ShowTrend(const AnalysisCharts& charts, const AnalysisSession& session) {
    const std::optional<FitTrend> trend = session.Trend();
    const bool frequency = trend && trend->quantity == TrendQuantity::Frequency;
    const QString against = frequency ? QStringLiteral("f (Hz)") : QStringLiteral("T (K)");
    const QString name = frequency ? QStringLiteral("f") : QStringLiteral("T");
    Describe(charts.densityTrend, QStringLiteral("N_D–") + name, against,
             QStringLiteral("N_D (cm⁻³)"));
    Describe(charts.potentialTrend, QStringLiteral("V_d–") + name, against,
             QStringLiteral("V_d (V)"));
    // A frequency series spans decades (100 Hz to 1 MHz); a temperature series does not.
    for (TChart* chart : {charts.densityTrend, charts.potentialTrend}) {
        // Only a change of scale drops the user's zoom.
        if (chart->AxisLogarithmic(ChartAxis::Bottom) != frequency) {
            chart->SetAxisLogarithmic(ChartAxis::Bottom, frequency);
        }
    }
    if (!trend) {
        return;
    }
    auto* density = new TErrorPointSeries(charts.densityTrend);
    auto* potential = new TErrorPointSeries(charts.potentialTrend);
    for (auto* series : {density, potential}) {
        series->SetTitle(QStringLiteral("±σ"));
        series->SetSeriesColor(QColor(0, 0, 0));
        series->SetMarker(MarkerStyle::Circle);
    }
    for (const TrendPoint& point : trend->points) {
        density->AddErrorPoint(point.x, point.values.donorDensity,
                               Error(point.errors, &JunctionValues::donorDensity));
        potential->AddErrorPoint(point.x, point.values.diffusionPotential,
                                 Error(point.errors, &JunctionValues::diffusionPotential));
    }
}

} // namespace

QColor CurveColour(int style) {
    return kPalette[static_cast<std::size_t>(style) % std::size(kPalette)];
}

AnalysisPlots::AnalysisPlots(const AnalysisCharts& panels) : charts(panels) {
    Describe(charts.cv, QStringLiteral("C–V"), QStringLiteral("V (V)"), QStringLiteral("C (pF)"));
    Describe(charts.invC2, QStringLiteral("1/C²–V (Mott–Schottky)"), QStringLiteral("V (V)"),
             QStringLiteral("1/C² (F⁻²)"));
    Describe(charts.residual, QStringLiteral("1/C² の残差 (範囲内の点 − 直線)"),
             QStringLiteral("V (V)"), QStringLiteral("残差 (F⁻²)"));
    Describe(charts.profile, QStringLiteral("ドーピングプロファイル N_CV(W)  破線: N_D"),
             QStringLiteral("W (nm)"), QStringLiteral("N_CV (cm⁻³)"));
    charts.profile->SetAxisLogarithmic(ChartAxis::Left, true);
    ShowTrend(charts, AnalysisSession());
}

void AnalysisPlots::Show(const AnalysisSession& session, const PlotOptions& options) {
    for (TChart* chart : {charts.cv, charts.invC2, charts.residual, charts.profile,
                          charts.densityTrend, charts.potentialTrend}) {
        chart->FreeAllSeries();
    }
    ShowFitPanels(charts, session);
    ShowProfile(charts.profile, session, options);
    ShowTrend(charts, session);
}
