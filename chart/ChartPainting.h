#pragma once

#include "chart/ChartLayout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>

#include <optional>

class QPainter;
class TChartSeries;

// Everything a panel paints, from its layout: panel and bevel, title, walls or frame, grid,
// axes with labels and titles, the shown series cut at the plot area by ascending paint layer,
// the legend and the zoom rectangle.
struct ChartScene {
    const ChartLayout& layout;
    const QList<TChartSeries*>& series;
    // The series of the legend rows, one per row; a single one for all rows of a legend of values.
    const QList<TChartSeries*>& legendSeries;
    QColor panelColour;
    QFont font;
    bool view3D;
    std::optional<QRectF> zoomBand; // the rectangle being dragged, if any
};

void PaintChart(QPainter& painter, const ChartScene& scene);
