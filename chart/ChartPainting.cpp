#include "chart/ChartPainting.h"

#include "chart/CurvePath.h"
#include "chart/TChartSeries.h"

#include <QPainter>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrid(128, 128, 128);
constexpr double kMarkerSize = 5;

QPen ThinPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

QPen SeriesPen(const TChartSeries& series) {
    return QPen(series.SeriesColor(), series.LineWidth(), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

void DrawText(QPainter& painter, const PlacedText& text) {
    painter.drawText(text.rect, static_cast<int>(text.alignment), text.text);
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
}

void PaintMarker(QPainter& painter, QPointF centre) {
    const double half = kMarkerSize / 2;
    painter.drawRect(QRectF(centre - QPointF(half, half), QSizeF(kMarkerSize, kMarkerSize)));
}

void PaintSeries(QPainter& painter, const ChartLayout& layout, const TChartSeries& series) {
    if (series.Style() == SeriesStyle::Markers) {
        painter.setPen(ThinPen(kBlack));
        painter.setBrush(series.SeriesColor());
        for (QPointF position :
             MarkerPositions(series.Points(), layout.xMap, layout.yMap, layout.plot)) {
            PaintMarker(painter, position);
        }
        painter.setBrush(Qt::NoBrush);
        return;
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

void PaintLegend(QPainter& painter, const ChartLayout& layout, const TChartSeries& series) {
    if (layout.legendRows.empty()) {
        return;
    }
    painter.setPen(ThinPen(kBlack));
    painter.setBrush(kWhite);
    painter.drawRect(layout.legendBox);
    painter.setBrush(Qt::NoBrush);
    for (const LegendRow& row : layout.legendRows) {
        if (series.Style() == SeriesStyle::Markers) {
            painter.setPen(ThinPen(kBlack));
            painter.setBrush(series.SeriesColor());
            PaintMarker(painter, row.marker.center());
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(SeriesPen(series));
            painter.drawLine(row.marker);
        }
        painter.setPen(kBlack);
        DrawText(painter, row.label);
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

    painter.save();
    painter.setClipRect(layout.plot.adjusted(0, 0, 1, 1));
    for (const TChartSeries* series : scene.series) {
        PaintSeries(painter, layout, *series);
    }
    painter.restore();

    if (!scene.series.isEmpty()) {
        PaintLegend(painter, layout, *scene.series.front());
    }
    if (scene.zoomBand) {
        painter.setPen(ThinPen(kBlack, Qt::DashLine));
        painter.drawRect(*scene.zoomBand);
    }
    painter.restore();
}
