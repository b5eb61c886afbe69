#include "ui/analysis/admittance/AdmittancePlots.h"

#include "chart/TChart.h"
#include "chart/TErrorPointSeries.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"
#include "platform/DecimalTexts.h"
#include "ui/analysis/AnalysisPieces.h"
#include "ui/analysis/admittance/TemperatureColours.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPicofaradsPerFarad = 1e12;
constexpr double kPerMilleKelvin = 1000.0; // the Arrhenius axis is 1000/T
constexpr int kPeakMarkerSize = 9;

const QColor kLevelPalette[] = {{0, 0, 0},       {31, 119, 180}, {44, 160, 44},
                                {148, 103, 189}, {140, 86, 75},  {23, 190, 207}};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

struct TemperatureRange {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
};

TemperatureRange RangeOf(const AdmittanceSession& session) {
    TemperatureRange range;
    for (const AdmittanceCurve& curve : session.Curves()) {
        if (curve.measured.temperatureK) {
            range.lowest = std::min(range.lowest, *curve.measured.temperatureK);
            range.highest = std::max(range.highest, *curve.measured.temperatureK);
        }
    }
    return range;
}

// Which shown curves the legend names: all of a few, else the coldest and the hottest.
std::vector<bool> InLegend(const AdmittanceSession& session) {
    std::vector<std::size_t> shown;
    for (std::size_t index = 0; index < session.Curves().size(); ++index) {
        if (session.Curves()[index].visible) {
            shown.push_back(index);
        }
    }
    std::vector<bool> listed(session.Curves().size(), shown.size() <= kLegendCurves);
    if (shown.size() > kLegendCurves) {
        const auto temperature = [&](std::size_t index) {
            return session.Curves()[index].measured.temperatureK.value_or(
                std::numeric_limits<double>::quiet_NaN());
        };
        const auto [coldest, hottest] =
            std::minmax_element(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
                return temperature(a) < temperature(b);
            });
        listed[*coldest] = listed[*hottest] = true;
    }
    return listed;
}

TFastLineSeries* CurveLine(TChart* chart, const AdmittanceCurve& curve, const QColor& colour,
                           bool listed) {
    auto* series = new TFastLineSeries(chart);
    series->SetTitle(Text(AdmittanceLegendName(curve)));
    series->SetSeriesColor(colour);
    series->SetLineWidth(2);
    series->SetShowInLegend(listed);
    return series;
}

TPointSeries* PeakMarkers(TChart* chart, bool byHand, bool listed) {
    auto* series = new TPointSeries(chart);
    series->SetTitle(byHand ? QStringLiteral("手で置いたピーク") : QStringLiteral("ピーク"));
    series->SetSeriesColor(QColor(0, 0, 0));
    series->SetMarker(byHand ? MarkerStyle::Cross : MarkerStyle::Diamond);
    series->SetMarkerSize(kPeakMarkerSize);
    series->SetPaintLayer(1);
    series->SetShowInLegend(listed);
    return series;
}

void ShowCurves(const AdmittanceCharts& charts, const AdmittanceSession& session) {
    const TemperatureRange range = RangeOf(session);
    const std::vector<bool> listed = InLegend(session);
    TPointSeries* found = nullptr;
    TPointSeries* byHand = nullptr;
    for (std::size_t index = 0; index < session.Curves().size(); ++index) {
        const AdmittanceCurve& curve = session.Curves()[index];
        if (!curve.visible) {
            continue;
        }
        const QColor colour =
            TemperatureColour(curve.measured.temperatureK, range.lowest, range.highest);
        auto* capacitance = CurveLine(charts.capacitance, curve, colour, listed[index]);
        for (const FrequencyPoint& point : curve.points) {
            Add(*capacitance, point.frequencyHz, point.capacitance * kPicofaradsPerFarad);
        }
        auto* derivative = CurveLine(charts.derivative, curve, colour, listed[index]);
        for (const DerivativePoint& point : curve.analysis.derivative.points) {
            Add(*derivative, point.frequencyHz, point.value * kPicofaradsPerFarad);
        }
        for (const AdmittancePeak& peak : curve.analysis.peaks) {
            TPointSeries*& markers = peak.placedByUser ? byHand : found;
            if (markers == nullptr) {
                markers = PeakMarkers(charts.derivative, peak.placedByUser, true);
            }
            Add(*markers, peak.frequencyHz, peak.height * kPicofaradsPerFarad);
        }
    }
}

void ShowArrhenius(TChart* chart, const AdmittanceSession& session,
                   const NumberSettings& settings) {
    const std::vector<std::optional<double>> temperatures = session.Temperatures();
    std::vector<CurveAdmittance> analyses;
    for (const AdmittanceCurve& curve : session.Curves()) {
        analyses.push_back(curve.analysis);
    }
    for (std::size_t index = 0; index < session.Levels().size(); ++index) {
        const LevelFit& level = session.Levels()[index];
        const QColor colour = LevelColour(index);
        auto* points = new TErrorPointSeries(chart);
        QString title = QStringLiteral("準位 %1").arg(index + 1);
        if (level.fit) {
            // Short enough for the legend; the table of levels has the standard errors.
            title += QStringLiteral(": %1 eV").arg(Text(
                WithDecimalSeparator(GeneralText(level.fit->activationEnergyEv, 3), settings)));
        }
        points->SetTitle(title);
        points->SetSeriesColor(colour);
        points->SetMarker(MarkerStyle::Circle);
        for (const LevelPeak& peak : level.peaks) {
            const AdmittancePeak& found = analyses[peak.curve].peaks[peak.peak];
            const ArrheniusPoint point{*temperatures[peak.curve], found.frequencyHz};
            const double error = found.standardErrorHz ? *found.standardErrorHz / found.frequencyHz
                                                       : std::numeric_limits<double>::quiet_NaN();
            points->AddErrorPoint(kPerMilleKelvin * ArrheniusX(point), ArrheniusY(point), error);
        }
        if (level.fit) {
            auto* line = new TFastLineSeries(chart);
            line->SetSeriesColor(colour);
            line->SetLineWidth(2);
            line->SetPaintLayer(1);
            line->SetShowInLegend(false);
            for (const double temperature : {level.fit->lowK, level.fit->highK}) {
                Add(*line, kPerMilleKelvin / temperature,
                    level.fit->intercept + level.fit->slope / temperature);
            }
        }
    }
}

void ShowDensity(TChart* chart, const AdmittanceSession& session) {
    const TemperatureRange range = RangeOf(session);
    const std::vector<bool> listed = InLegend(session);
    QString why;
    for (std::size_t index = 0; index < session.Curves().size(); ++index) {
        const AdmittanceCurve& curve = session.Curves()[index];
        if (!curve.visible) {
            continue;
        }
        const CurveDensity density = session.DensityOf(index);
        if (density.points.empty()) {
            why = Text(density.failure);
            continue;
        }
        auto* series =
            CurveLine(chart, curve,
                      TemperatureColour(curve.measured.temperatureK, range.lowest, range.highest),
                      listed[index]);
        for (const DensityPoint& point : density.points) {
            Add(*series, point.energyEv, point.density);
        }
    }
    QString title = QStringLiteral("欠陥準位密度 N_t(E)");
    if (chart->SeriesList().isEmpty() && !why.isEmpty()) {
        title += QStringLiteral(": ") + why;
    } else if (const auto& junction = session.Junction()) {
        title += QStringLiteral("  準位 %1 の ξ₀、%2 の V_d と W")
                     .arg(session.DensityLevel() + 1)
                     .arg(Text(junction->source));
    }
    chart->SetTitle(title);
}

} // namespace

QColor LevelColour(std::size_t index) {
    return kLevelPalette[index % std::size(kLevelPalette)];
}

AdmittancePlots::AdmittancePlots(const AdmittanceCharts& panels) : charts(panels) {
    Describe(charts.capacitance, QStringLiteral("C–f"), QStringLiteral("f (Hz)"),
             QStringLiteral("C (pF)"));
    Describe(charts.derivative, QStringLiteral("−f dC/df  ◆ ピーク"), QStringLiteral("f (Hz)"),
             QStringLiteral("−f dC/df (pF)"));
    Describe(charts.arrhenius, QStringLiteral("アレニウスプロット ω₀ = 2 ξ₀ T² exp(−E_a/kT)"),
             QStringLiteral("1000/T (K⁻¹)"), QStringLiteral("ln(ω₀/T²) (ω₀ in s⁻¹, T in K)"));
    Describe(charts.density, QStringLiteral("欠陥準位密度 N_t(E)"), QStringLiteral("E_ω (eV)"),
             QStringLiteral("N_t (cm⁻³ eV⁻¹)"));
    charts.capacitance->SetAxisLogarithmic(ChartAxis::Bottom, true);
    charts.derivative->SetAxisLogarithmic(ChartAxis::Bottom, true);
    charts.density->SetAxisLogarithmic(ChartAxis::Left, true);
}

void AdmittancePlots::Show(const AdmittanceSession& session, const NumberSettings& settings) {
    for (TChart* chart :
         {charts.capacitance, charts.derivative, charts.arrhenius, charts.density}) {
        chart->FreeAllSeries();
    }
    ShowCurves(charts, session);
    ShowArrhenius(charts.arrhenius, session, settings);
    ShowDensity(charts.density, session);
}
