#include "chart/ChartPainting.h"

#include "chart/CurvePath.h"
#include "chart/TChartSeries.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrid(128, 128, 128);
// Error bars' caps are as wide as the marker; a legend row's bar reaches this far each way.
constexpr double kLegendBarReach = 5;

QPen ThinPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

QPen SeriesPen(const TChartSeries& series) {
    return QPen(series.SeriesColor(), series.LineWidth(), series.LineStyle(), Qt::RoundCap,
                Qt::RoundJoin);
}

void DrawText(QPainter& painter, const PlacedText& text) {
    if (!text.vertical) {
        painter.drawText(text.rect, static_cast<int>(text.alignment), text.text);
        return;
    }
    painter.save();
    painter.translate(text.rect.bottomLeft());
    painter.rotate(-90);
    painter.drawText(QRectF(0, 0, text.rect.height(), text.rect.width()),
                     static_cast<int>(text.alignment), text.text);
    painter.restore();
}

void PaintPanel(QPainter& painter, const ChartScene& scene, const QRectF& area) {
    painter.fillRect(area, scene.panelColour);
    // A raised bevel one pixel wide: light above and left, dark below and right.
    const QRectF edge = area.adjusted(0, 0, -1, -1);
    painter.setPen(ThinPen(scene.panelColour.lighter(150)));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(ThinPen(scene.panelColour.darker(160)));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

void PaintTitle(QPainter& painter, const ChartLayout& layout) {
    if (layout.title.text.isEmpty()) {
        return;
    }
    painter.fillRect(layout.titleBox, kWhite);
    painter.setPen(QColor(0, 0, 255));
    DrawText(painter, layout.title);
}

// The grid at the labels: on the back wall, continued across the left and bottom walls in three
// dimensions, dotted across the plot area in a flat chart.
void PaintGrid(QPainter& painter, const ChartLayout& layout) {
    const QRectF& plot = layout.plot;
    const QPointF back(layout.depth, -layout.depth);
    painter.setPen(ThinPen(kGrid, Qt::DotLine));
    for (const AxisLabel& tick : layout.leftLabels) {
        const QPointF front(plot.left(), tick.pixel);
        if (layout.depth > 0) {
            painter.drawLine(front, front + back);
        }
        painter.drawLine(front + back, QPointF(plot.right(), tick.pixel) + back);
    }
    for (const AxisLabel& tick : layout.bottomLabels) {
        const QPointF front(tick.pixel, plot.bottom());
        if (layout.depth > 0) {
            painter.drawLine(front, front + back);
        }
        painter.drawLine(front + back, QPointF(tick.pixel, plot.top()) + back);
    }
}

void PaintWalls(QPainter& painter, const ChartLayout& layout) {
    painter.setPen(ThinPen(kBlack));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.BackWall());
    painter.setBrush(kWhite);
    painter.drawPolygon(layout.LeftWall());
    painter.drawPolygon(layout.BottomWall());
    painter.setBrush(Qt::NoBrush);
}

void PaintAxes(QPainter& painter, const ChartLayout& layout, bool view3D) {
    const QRectF& plot = layout.plot;
    painter.setPen(ThinPen(kBlack));
    if (view3D) {
        painter.drawLine(plot.topLeft(), plot.bottomLeft());
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    } else {
        painter.drawRect(plot);
    }
    constexpr double kTickLength = 4;
    for (const AxisLabel& tick : layout.leftLabels) {
        painter.drawLine(QPointF(plot.left() - kTickLength, tick.pixel),
                         QPointF(plot.left(), tick.pixel));
        DrawText(painter, tick.label);
    }
    for (const AxisLabel& tick : layout.bottomLabels) {
        painter.drawLine(QPointF(tick.pixel, plot.bottom()),
                         QPointF(tick.pixel, plot.bottom() + kTickLength));
        DrawText(painter, tick.label);
    }
    for (const std::optional<PlacedText>& title : {layout.leftTitle, layout.bottomTitle}) {
        if (title) {
            DrawText(painter, *title);
        }
    }
}

// Markers centred on the points: filled shapes outlined in black, or crosses in the series
// colour.
void PaintMarkers(QPainter& painter, const TChartSeries& series, const QPolygonF& centres) {
    const MarkerStyle shape = series.Marker();
    const double size = series.MarkerSize();
    const double half = size / 2;
    if (shape == MarkerStyle::Cross) {
        painter.setPen(ThinPen(series.SeriesColor()));
    } else {
        painter.setPen(ThinPen(kBlack));
        painter.setBrush(series.SeriesColor());
    }
    for (QPointF centre : centres) {
        const QRectF box(centre - QPointF(half, half), QSizeF(size, size));
        switch (shape) {
        case MarkerStyle::Square:
            painter.drawRect(box);
            break;
        case MarkerStyle::Circle:
            painter.drawEllipse(box);
            break;
        case MarkerStyle::Triangle:
            painter.drawPolygon(
                QPolygonF({QPointF(centre.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
            break;
        case MarkerStyle::Diamond:
            painter.drawPolygon(
                QPolygonF({QPointF(centre.x(), box.top()), QPointF(box.right(), centre.y()),
                           QPointF(centre.x(), box.bottom()), QPointF(box.left(), centre.y())}));
            break;
        case MarkerStyle::Cross:
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.bottomLeft(), box.topRight());
            break;
        }
    }
    painter.setBrush(Qt::NoBrush);
}

// Vertical bars from y − e to y + e with caps as wide as the marker, held just outside the plot
// area where they leave it.
void PaintErrorBars(QPainter& painter, const ChartLayout& layout, const TChartSeries& series) {
    const std::span<const double> errors = series.Errors();
    if (errors.empty()) {
        return;
    }
    const double top = layout.plot.top() - 2;
    const double bottom = layout.plot.bottom() + 2;
    const double cap = series.MarkerSize() / 2.0;
    painter.setPen(ThinPen(series.SeriesColor()));
    for (std::size_t index = 0; index < errors.size(); ++index) {
        const double error = errors[index];
        const double x = series.XValue(static_cast<int>(index));
        const double y = series.YValue(static_cast<int>(index));
        if (!std::isfinite(error) || !layout.xMap.Shows(x) || !layout.yMap.Shows(y)) {
            continue;
        }
        const double column = layout.xMap.ToPixel(x);
        const double high = std::clamp(layout.yMap.ToPixel(y + error), top, bottom);
        const double low = std::clamp(layout.yMap.ToPixel(y - error), top, bottom);
        painter.drawLine(QPointF(column, low), QPointF(column, high));
        for (double end : {low, high}) {
            if (end > top && end < bottom) {
                painter.drawLine(QPointF(column - cap, end), QPointF(column + cap, end));
            }
        }
    }
}

void PaintReferenceLines(QPainter& painter, const ChartLayout& layout, const TChartSeries& series) {
    QPen pen = SeriesPen(series);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const SeriesPoints& points = series.Points();
    points.ForEach(0, points.Count(), [&](const SeriesPoint& point) {
        if (!layout.yMap.Shows(point.y)) {
            return;
        }
        const double pixel = layout.yMap.ToPixel(point.y);
        if (pixel >= layout.plot.top() && pixel <= layout.plot.bottom()) {
            painter.drawLine(QPointF(layout.plot.left(), pixel),
                             QPointF(layout.plot.right(), pixel));
        }
    });
}

void PaintSeries(QPainter& painter, const ChartLayout& layout, const TChartSeries& series) {
    switch (series.Style()) {
    case SeriesStyle::Markers:
        PaintErrorBars(painter, layout, series);
        PaintMarkers(painter, series,
                     MarkerPositions(series.Points(), layout.xMap, layout.yMap, layout.plot));
        return;
    case SeriesStyle::ReferenceLines:
        PaintReferenceLines(painter, layout, series);
        return;
    case SeriesStyle::Line:
        break;
    }
    painter.setPen(SeriesPen(series));
    // Cut a little outside the plot area, so the wide line still ends exactly at its edge.
    const double reach = series.LineWidth();
    const QRectF cut = layout.plot.adjusted(-reach, -reach, reach, reach);
    for (const QPolygonF& line : CurvePolylines(series.Points(), layout.xMap, layout.yMap, cut)) {
        if (line.size() == 1) {
            painter.drawPoint(line.front());
        } else {
            painter.drawPolyline(line);
        }
    }
}

void PaintLegendMarker(QPainter& painter, const LegendRow& row, const TChartSeries& series) {
    if (series.Style() != SeriesStyle::Markers) {
        QPen pen = SeriesPen(series);
        if (series.Style() == SeriesStyle::ReferenceLines) {
            pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        painter.drawLine(row.marker);
        return;
    }
    const QPointF centre = row.marker.center();
    if (!series.Errors().empty()) {
        painter.setPen(ThinPen(series.SeriesColor()));
        painter.drawLine(centre - QPointF(0, kLegendBarReach),
                         centre + QPointF(0, kLegendBarReach));
    }
    PaintMarkers(painter, series, QPolygonF({centre}));
}

void PaintLegend(QPainter& painter, const ChartLayout& layout,
                 const QList<TChartSeries*>& legendSeries) {
    if (layout.legendBox.isEmpty() || (legendSeries.isEmpty() && !layout.legendNote)) {
        return;
    }
    painter.setPen(ThinPen(kBlack));
    painter.setBrush(kWhite);
    painter.drawRect(layout.legendBox);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < layout.legendRows.size(); ++i) {
        const LegendRow& row = layout.legendRows[i];
        const auto entry = std::min(static_cast<qsizetype>(i), legendSeries.size() - 1);
        PaintLegendMarker(painter, row, *legendSeries[entry]);
        painter.setPen(kBlack);
        DrawText(painter, row.label);
    }
    if (layout.legendNote) {
        painter.setPen(kBlack);
        DrawText(painter, *layout.legendNote);
    }
}

} // namespace

void PaintChart(QPainter& painter, const ChartScene& scene) {
    const ChartLayout& layout = scene.layout;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(scene.font);
    PaintPanel(painter, scene, painter.window());
    PaintTitle(painter, layout);
    if (scene.view3D) {
        PaintWalls(painter, layout);
    }
    PaintGrid(painter, layout);
    PaintAxes(painter, layout, scene.view3D);

    QList<const TChartSeries*> shown;
    for (const TChartSeries* series : scene.series) {
        if (series->Visible()) {
            shown.append(series);
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const TChartSeries* a, const TChartSeries* b) {
        return a->PaintLayer() < b->PaintLayer();
    });
    painter.save();
    painter.setClipRect(layout.plot.adjusted(0, 0, 1, 1));
    for (const TChartSeries* series : shown) {
        PaintSeries(painter, layout, *series);
    }
    painter.restore();

    PaintLegend(painter, layout, scene.legendSeries);
    if (scene.zoomBand) {
        painter.setPen(ThinPen(kBlack, Qt::DashLine));
        painter.drawRect(*scene.zoomBand);
    }
    painter.restore();
}
