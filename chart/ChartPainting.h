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
// axes with labels, the series cut at the plot area, the legend and the zoom rectangle.
struct ChartScene {
    const ChartLayout& layout;
    const QList<TChartSeries*>& series;
    QColor panelColour;
    QFont font;
    bool view3D;
    std::optional<QRectF> zoomBand; // the rectangle being dragged, if any
};

void PaintChart(QPainter& painter, const ChartScene& scene);
