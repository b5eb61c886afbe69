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

#include <algorithm>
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

ExportSize ShownSize(const TChart& chart) {
    return {chart.size(), 1};
}

namespace {

// The panel's layout size for the picture's pixels at the scale.
QSize LaidOutSize(const ExportSize& size) {
    return {std::max(1, static_cast<int>(std::lround(size.pixels.width() / size.scale))),
            std::max(1, static_cast<int>(std::lround(size.pixels.height() / size.scale)))};
}

void Paint(const TChart& chart, QPainter& painter, const ExportSize& size) {
    const QSize laidOut = LaidOutSize(size);
    painter.setWindow(QRect(QPoint(0, 0), laidOut));
    chart.PaintExport(painter, laidOut);
}

} // namespace

QImage ChartImage(const TChart& chart, const ExportSize& size) {
    QImage image(size.pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(chart, painter, size);
    painter.end();
    return image;
}

QByteArray ChartPng(const TChart& chart, const ExportSize& size) {
    return Encoded(ChartImage(chart, size));
}

QByteArray ChartSvg(const TChart& chart, const ExportSize& size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.pixels);
    generator.setViewBox(QRect(QPoint(0, 0), size.pixels));
    generator.setResolution(kSvgResolution);
    generator.setTitle(chart.Title());
    QPainter painter(&generator);
    Paint(chart, painter, size);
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
