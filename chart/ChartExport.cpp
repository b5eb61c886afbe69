#include "chart/ChartExport.h"

#include "chart/SeriesPoints.h"
#include "chart/TChart.h"
#include "chart/TChartSeries.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>
#include <span>

namespace {

// Screen pixels, so that the drawing has the panel's size on paper too.
constexpr int kSvgResolution = 96;

QByteArray Encoded(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw Exception("PNG 画像を作れませんでした");
    }
    return bytes;
}

void AppendPoints(std::string& text, const TChartSeries& series) {
    const SeriesPoints& points = series.Points();
    points.ForEach(0, points.Count(), [&text](const SeriesPoint& point) {
        AppendShortestText(text, point.x);
        text += ',';
        AppendShortestText(text, point.y);
        text += '\n';
    });
}

void AppendNamedPoints(std::string& text, const TChartSeries& series, bool errorColumn) {
    const std::string name = CsvField(series.Title().toStdString());
    const std::span<const double> errors = series.Errors();
    for (int index = 0; index < series.Count(); ++index) {
        text += name;
        text += ',';
        if (series.Style() != SeriesStyle::ReferenceLines) {
            AppendShortestText(text, series.XValue(index));
        }
        text += ',';
        AppendShortestText(text, series.YValue(index));
        if (errorColumn) {
            text += ',';
            const std::size_t at = static_cast<std::size_t>(index);
            if (at < errors.size() && !std::isnan(errors[at])) {
                AppendShortestText(text, errors[at]);
            }
        }
        text += '\n';
    }
}

} // namespace

QImage ChartImage(TChart& chart) {
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

QByteArray ChartPng(TChart& chart) {
    return Encoded(ChartImage(chart));
}

QByteArray ChartSvg(TChart& chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(chart.size());
    generator.setViewBox(chart.rect());
    generator.setResolution(kSvgResolution);
    generator.setTitle(chart.Title());
    QPainter painter(&generator);
    chart.render(&painter);
    painter.end();
    return bytes;
}

std::string ChartCsv(const TChart& chart, std::string_view header) {
    std::string text;
    const QList<TChartSeries*>& series = chart.SeriesList();
    if (chart.Legend() == LegendStyle::Values) {
        text = header;
        text += '\n';
        if (!series.isEmpty()) {
            AppendPoints(text, *series.front());
        }
        return text;
    }
    bool errorColumn = false;
    for (const TChartSeries* each : series) {
        errorColumn = errorColumn || (each->Visible() && !each->Errors().empty());
    }
    text = "series,";
    text += header;
    text += errorColumn ? ",error\n" : "\n";
    for (const TChartSeries* each : series) {
        if (each->Visible()) {
            AppendNamedPoints(text, *each, errorColumn);
        }
    }
    return text;
}
