#include "ui/analysis/AnalysisPlots.h"

#include "analysis/VoltageAxisTitle.h"
#include "chart/TChart.h"
#include "chart/TErrorPointSeries.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"
#include "chart/TReferenceLineSeries.h"
#include "ui/analysis/AnalysisPieces.h"
#include "ui/analysis/LossPlots.h"
#include "ui/analysis/admittance/TemperatureColours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kNanometresPerMicrometre = 1e3;
// The model's C grows without bound towards V_d; beyond this many times the largest measured C
// it would only squash the measurement.
constexpr double kModelCapacitanceReach = 2.0;
constexpr int kMarkerSize = 5;
constexpr int kSelectedMarkerSize = 7;
constexpr int kFitWidth = 2;
constexpr int kSelectedFitWidth = 3;
// Paint layers: markers, then fitted lines, then the selected curve's markers and line.
constexpr int kFitLayer = 1;
constexpr int kSelectedLayer = 2;
constexpr int kSelectedFitLayer = 3;

// Ten colours that stay apart on white and in print (the "tab10" set of matplotlib), for curves
// that are no T or f series.
const QColor kPalette[] = {{31, 119, 180},  {255, 127, 14}, {44, 160, 44},   {214, 39, 40},
                           {148, 103, 189}, {140, 86, 75},  {227, 119, 194}, {127, 127, 127},
                           {188, 189, 34},  {23, 190, 207}};
const MarkerStyle kMarkers[] = {MarkerStyle::Circle, MarkerStyle::Square, MarkerStyle::Triangle,
                                MarkerStyle::Diamond, MarkerStyle::Cross};
const QColor kMainWindowColour(200, 0, 120);

// The marker of a style: the next one whenever the colours come round again, so the first fifty
// curves differ in colour or marker.
MarkerStyle CurveMarker(int style) {
    const int palette = static_cast<int>(std::size(kPalette));
    const int markers = static_cast<int>(std::size(kMarkers));
    return kMarkers[static_cast<std::size_t>((style + style / palette) % markers)];
}

// C in the unit its largest value reads best in: 500 pF, 120 nF, 1.5 µF.
struct CapacitanceAxis {
    double perFarad;
    const char* unit;
    const char* csvUnit;
};

CapacitanceAxis CapacitanceAxisFor(const AnalysisSession& session) {
    double largest = 0.0;
    for (const AnalysedCurve& curve : session.Curves()) {
        if (curve.visible) {
            for (const MeasuredPoint& point : curve.points) {
                largest = std::max(largest, point.capacitance);
            }
        }
    }
    if (largest < 1e-9) {
        return {1e12, "pF", "pF"};
    }
    return largest < 1e-6 ? CapacitanceAxis{1e9, "nF", "nF"} : CapacitanceAxis{1e6, "µF", "uF"};
}

QString Name(const AnalysedCurve& curve) {
    return QString::fromStdString(LegendName(curve));
}

// How a curve is drawn in every plot.
struct CurveLook {
    QString name;
    QColor colour;
    MarkerStyle marker;
    bool selected;
};

CurveLook LookOf(const AnalysisSession& session, const AnalysedCurve& curve) {
    return {Name(curve), CurveColour(curve), CurveMarker(curve.style),
            &curve == &session.Selected()};
}

// A curve's points in its colour and marker, listed by its name.
template <typename Series = TPointSeries> Series* Markers(TChart* chart, const CurveLook& look) {
    auto* series = new Series(chart);
    series->SetTitle(look.name);
    series->SetSeriesColor(look.colour);
    series->SetMarker(look.marker);
    series->SetMarkerSize(look.selected ? kSelectedMarkerSize : kMarkerSize);
    series->SetPaintLayer(look.selected ? kSelectedLayer : 0);
    return series;
}

// The curve's outliers, drawn as its other points but neither listed nor followed by the
// automatic view.
TPointSeries* Outliers(TChart* chart, const CurveLook& look) {
    auto* series = Markers(chart, look);
    series->SetTitle(look.name + QStringLiteral(" 外れ値"));
    series->SetShowInLegend(false);
    series->SetInAutomaticView(false);
    return series;
}

// A curve's fitted line in its colour, dashed so the markers under it show; its title names the
// curve for the CSV, the legend lists the curve once by its markers.
TFastLineSeries* Fitted(TChart* chart, const CurveLook& look) {
    auto* series = new TFastLineSeries(chart);
    series->SetTitle(look.name + QStringLiteral(" フィット"));
    series->SetSeriesColor(look.colour);
    series->SetLineWidth(look.selected ? kSelectedFitWidth : kFitWidth);
    series->SetLineStyle(Qt::DashLine);
    series->SetPaintLayer(look.selected ? kSelectedFitLayer : kFitLayer);
    series->SetShowInLegend(false);
    return series;
}

TFastLineSeries* MainWindowLine(TChart* chart) {
    auto* series = new TFastLineSeries(chart);
    series->SetTitle(QStringLiteral("主画面のモデル"));
    series->SetSeriesColor(kMainWindowColour);
    series->SetLineWidth(2);
    series->SetLineStyle(Qt::DashDotLine);
    series->SetPaintLayer(kSelectedFitLayer);
    return series;
}

// (x, y) of a series' points as a plot makes them.
using PlotPoints = std::vector<std::pair<double, double>>;

// The points into the series in ascending X, equal X in the order made (NaN last, as the series
// keeps them): the series it would be with the points added in the order made, but each added
// at its end instead of moved in before the others (a sweep may fall, a profile runs in falling
// W): 19 falling sweeps of 10⁵ points took twice as long to show.
void AddAll(TChartSeries& series, PlotPoints points) {
    const auto less = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
        return !std::isnan(a.first) && (std::isnan(b.first) || a.first < b.first);
    };
    if (std::is_sorted(points.rbegin(), points.rend(), less)) {
        // Falling: turned round, and each run of equal X back to the order made.
        std::reverse(points.begin(), points.end());
        for (auto run = points.begin(); run != points.end();) {
            const auto end =
                std::find_if(run, points.end(),
                             [&](const std::pair<double, double>& p) { return less(*run, p); });
            std::reverse(run, end);
            run = end;
        }
    } else if (!std::is_sorted(points.begin(), points.end(), less)) {
        std::stable_sort(points.begin(), points.end(), less);
    }
    series.AddPoints(points);
}

bool IsOutlying(const AnalysedCurve& curve, const MeasuredPoint& point) {
    const auto [first, last] = std::equal_range(
        curve.outlying.begin(), curve.outlying.end(), point,
        [](const MeasuredPoint& a, const MeasuredPoint& b) { return a.voltage < b.voltage; });
    return std::any_of(first, last, [&point](const MeasuredPoint& outlier) {
        return outlier.capacitance == point.capacitance;
    });
}

void ShowMeasured(const AnalysisCharts& charts, const AnalysisSession& session,
                  const CapacitanceAxis& axis) {
    for (const AnalysedCurve& curve : session.Curves()) {
        if (!curve.visible) {
            continue;
        }
        const CurveLook look = LookOf(session, curve);
        auto* capacitance = Markers(charts.cv, look);
        auto* inverse = Markers(charts.invC2, look);
        PlotPoints capacitances, inverses, capacitancesApart, inversesApart;
        capacitances.reserve(curve.points.size());
        inverses.reserve(curve.points.size());
        for (const MeasuredPoint& point : curve.points) {
            const bool apart = !curve.outlying.empty() && IsOutlying(curve, point);
            (apart ? capacitancesApart : capacitances)
                .emplace_back(point.voltage, point.capacitance * axis.perFarad);
            (apart ? inversesApart : inverses)
                .emplace_back(point.voltage, 1.0 / (point.capacitance * point.capacitance));
        }
        AddAll(*capacitance, std::move(capacitances));
        AddAll(*inverse, std::move(inverses));
        if (!curve.outlying.empty()) {
            AddAll(*Outliers(charts.cv, look), std::move(capacitancesApart));
            AddAll(*Outliers(charts.invC2, look), std::move(inversesApart));
        }
    }
}

void ShowFits(const AnalysisCharts& charts, const AnalysisSession& session,
              const CapacitanceAxis& axis) {
    for (const AnalysedCurve& curve : session.Curves()) {
        if (!curve.visible || !curve.fit || curve.points.empty()) {
            continue;
        }
        const CurveLook look = LookOf(session, curve);
        double largest = 0.0;
        for (const MeasuredPoint& point : curve.points) {
            largest = std::max(largest, point.capacitance);
        }
        const VoltageRange span = VoltageSpan(curve.points).value();
        auto* model = Fitted(charts.cv, look);
        auto* line = Fitted(charts.invC2, look);
        // From the fitted line itself, which rises for a p-type device or an n-type electrode.
        for (const ModelPoint& point :
             LineCurve(curve.fit->line, span.low, span.high, kModelPoints)) {
            if (point.capacitance <= kModelCapacitanceReach * largest) {
                Add(*model, point.voltage, point.capacitance * axis.perFarad);
            }
            Add(*line, point.voltage, point.inverseCapacitanceSquared);
        }
        PlotPoints residuals;
        residuals.reserve(curve.fit->residuals.size());
        for (const FitResidual& residual : curve.fit->residuals) {
            residuals.emplace_back(residual.voltage, residual.residual);
        }
        AddAll(*Markers(charts.residual, look), std::move(residuals));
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
            Add(*capacitance, point.voltage, point.capacitance * axis.perFarad);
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
        const CurveLook look = LookOf(session, curve);
        PlotPoints points;
        points.reserve(curve.profile->points.size());
        for (const ProfilePoint& point : curve.profile->points) {
            if (point.density) {
                points.emplace_back(point.depthNm * scale, *point.density);
            }
        }
        AddAll(*Markers(chart, look), std::move(points));
        if (curve.fit && HasArea(curve)) {
            // The curve's own N_D in its colour; the title says what the dashed lines are.
            auto* level = new TReferenceLineSeries(chart);
            level->SetTitle(look.name + QStringLiteral(" N_D"));
            level->SetSeriesColor(look.colour);
            level->SetLineWidth(look.selected ? kSelectedFitWidth : kFitWidth);
            level->SetShowInLegend(false);
            level->SetPaintLayer(look.selected ? kSelectedFitLayer : kFitLayer);
            level->AddLine(curve.fit->values.donorDensity);
        }
    }
    if (options.mainWindowDensity) {
        auto* level = new TReferenceLineSeries(chart);
        level->SetTitle(QStringLiteral("主画面の N_D"));
        level->SetSeriesColor(kMainWindowColour);
        level->SetLineStyle(Qt::DashDotLine);
        level->SetPaintLayer(kSelectedFitLayer);
        level->AddLine(*options.mainWindowDensity);
    }
}

// The standard error as a bar, none where the fit gave none.
double Error(const std::optional<JunctionValues>& errors, double JunctionValues::*value) {
    return errors ? (*errors).*value : std::numeric_limits<double>::quiet_NaN();
}

// Against T or f: "T" and "K", or "f" and "Hz".
struct TrendAxis {
    bool frequency;
    QString name;
    QString unit;
};

TrendAxis ShowTrend(const AnalysisCharts& charts, const AnalysisSession& session) {
    const std::optional<FitTrend> trend = session.Trend();
    const bool frequency = trend && trend->quantity == TrendQuantity::Frequency;
    const TrendAxis axis{frequency, frequency ? QStringLiteral("f") : QStringLiteral("T"),
                         frequency ? QStringLiteral("Hz") : QStringLiteral("K")};
    const QString against = QStringLiteral("%1 (%2)").arg(axis.name, axis.unit);
    Describe(charts.densityTrend, QStringLiteral("N_D–") + axis.name, against,
             QStringLiteral("N_D (cm⁻³)"));
    Describe(charts.potentialTrend, QStringLiteral("V_d–") + axis.name, against,
             QStringLiteral("V_d (V)"));
    // A frequency series spans decades (100 Hz to 1 MHz); a temperature series does not.
    for (TChart* chart : {charts.densityTrend, charts.potentialTrend}) {
        // Only a change of scale drops the user's zoom.
        if (chart->AxisLogarithmic(ChartAxis::Bottom) != frequency) {
            chart->SetAxisLogarithmic(ChartAxis::Bottom, frequency);
        }
    }
    if (!trend) {
        return axis;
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
    return axis;
}

} // namespace

QColor CurveColour(const AnalysedCurve& curve) {
    if (curve.colourShare) {
        return TemperatureColour(*curve.colourShare, 0.0, 1.0);
    }
    return kPalette[static_cast<std::size_t>(curve.style) % std::size(kPalette)];
}

AnalysisPlots::AnalysisPlots(const AnalysisCharts& panels) : charts(panels) {
    Describe(charts.cv, QStringLiteral("C–V  破線: フィット"), QStringLiteral("V (V)"),
             QStringLiteral("C (pF)"));
    Describe(charts.invC2, QStringLiteral("1/C²–V (Mott–Schottky)  破線: フィット"),
             QStringLiteral("V (V)"), QStringLiteral("1/C² (F⁻²)"));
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
    // An electrode's potential is E against its reference.
    const QString voltage = QString::fromStdString(VoltageAxisTitle(session.Curves()));
    for (TChart* chart : {charts.cv, charts.invC2, charts.residual}) {
        chart->SetAxisTitle(ChartAxis::Bottom, voltage);
    }
    const CapacitanceAxis capacitance = CapacitanceAxisFor(session);
    charts.cv->SetAxisTitle(ChartAxis::Left,
                            QStringLiteral("C (%1)").arg(QString::fromUtf8(capacitance.unit)));
    if (session.HasData()) {
        ShowMeasured(charts, session, capacitance);
        ShowFits(charts, session, capacitance);
        ShowLossPlots(charts.cv, charts.invC2, session, capacitance.perFarad);
        ShowProfile(charts.profile, session, options);
    }
    const TrendAxis trend = ShowTrend(charts, session);
    const QString against = QStringLiteral("%1_%2").arg(trend.name, trend.unit);
    headers = {QStringLiteral("V_V,C_%1").arg(QString::fromLatin1(capacitance.csvUnit)),
               QStringLiteral("V_V,1/C2_F-2"),
               QStringLiteral("V_V,residual_F-2"),
               options.micrometres ? QStringLiteral("W_um,N_CV_cm-3")
                                   : QStringLiteral("W_nm,N_CV_cm-3"),
               against + QStringLiteral(",N_D_cm-3"),
               against + QStringLiteral(",V_d_V")};
}
