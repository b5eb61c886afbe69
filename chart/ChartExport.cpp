#include "chart/ChartExport.h"

#include "chart/SeriesPoints.h"
#include "chart/TChart.h"
#include "chart/TChartSeries.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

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
    generator.setTitle(QStringLiteral("TChart"));
    QPainter painter(&generator);
    chart.render(&painter);
    painter.end();
    return bytes;
}

std::string SeriesCsv(const TChartSeries& series, std::string_view header) {
    std::string text(header);
    text += '\n';
    const SeriesPoints& points = series.Points();
    points.ForEach(0, points.Count(), [&text](const SeriesPoint& point) {
        AppendShortestText(text, point.x);
        text += ',';
        AppendShortestText(text, point.y);
        text += '\n';
    });
    return text;
}
