#pragma once

#include "chart/AxisMap.h"
#include "chart/SeriesPoints.h"
#include "platform/NumberSettings.h"

#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// Where everything of a chart panel goes, worked out from its size, font and contents without
// painting, so that tests and hit tests see what the painting draws.

// A text drawn in its rectangle with the given alignment. A vertical text is turned a quarter
// to the left, read upwards; its rectangle is the area it covers on the panel.
struct PlacedText {
    QString text;
    QRectF rect;
    Qt::Alignment alignment;
    bool vertical = false;
};

// A tick of an axis: its value, the pixel along the axis and its label.
struct AxisLabel {
    double value;
    double pixel;
    PlacedText label;
};

// A legend row: a short marker in the series' style and the point's value and label, or the
// series' title.
struct LegendRow {
    QLineF marker;
    PlacedText label;
};

struct ChartLayout {
    QRectF titleBox; // the white box behind the title; empty, and no text, without a title
    PlacedText title;
    // The plot area's front face: the values map into it and the curve is cut at its edges.
    QRectF plot;
    // The three-dimensional depth, to the right and up; 0 in a flat chart.
    double depth = 0;
    // None while nothing can be plotted (no finite point); the maps then span [0, 1].
    std::optional<PlotRanges> ranges;
    AxisMap xMap;
    AxisMap yMap;
    std::vector<AxisLabel> leftLabels;
    std::vector<AxisLabel> bottomLabels;
    std::optional<PlacedText> leftTitle;   // vertical, left of the left labels
    std::optional<PlacedText> bottomTitle; // under the bottom labels
    QRectF legendBox;                      // empty, and no rows, when there is no point to list
    std::vector<LegendRow> legendRows;
    // What the legend has to list (the series' names, or the listed series' points), and the
    // note that stands for the names that found no row ("+10 本"); none when all are drawn.
    std::size_t legendEntries = 0;
    std::optional<PlacedText> legendNote;

    // The walls of a three-dimensional chart.
    QRectF BackWall() const;
    QPolygonF LeftWall() const;
    QPolygonF BottomWall() const;
};

// What a panel shows: its title and axis titles (empty: none), which axes are logarithmic, what
// its series reach, what the legend lists (the points of a series, else the series' names;
// neither: no legend), and the user's own ranges from zooming or scrolling (none: automatic).
struct ChartContent {
    QString title = QStringLiteral("TChart");
    QString bottomTitle;
    QString leftTitle;
    bool logarithmicX = false;
    bool logarithmicY = false;
    PlotExtent extent;
    const SeriesPoints* legendPoints = nullptr;
    std::vector<QString> legendNames;
    std::optional<PlotRanges> userRanges;
    // The analysis plots' axes: AxisNumbers' texts, at least three labelled ticks on the left
    // axis where three lines fit, minor decades labelled over few decades (MinorLogAxisTicks),
    // automatic ranges padded so that the extreme markers lie inside the frame, and a left
    // title too long for the plot's height written across the top left instead of cut.
    bool readableAxes = false;
    // Every name in the legend, in columns side by side when one does not hold them (exports).
    bool wholeLegend = false;
};

// Axis labels: "0.###E+00" on the left axis, "#,##0.###" on the bottom axis (readableAxes:
// AxisNumbers); legend rows: the Y value by "#,##0.###", one space and the label, or the name,
// shortened with "…" in its middle to a third of the panel's width, so that the end that tells
// curves apart (a temperature, a frequency) stays. Names beyond the rows that fit leave the last
// row to a note of how many are not listed ("+10 本"). Texts too long for their axis are
// shortened with "…" at their end.
ChartLayout LayOutChart(QSize size, const QFont& font, bool view3D, const ChartContent& content,
                        const NumberSettings& settings);

// The charts' text font: "ＭＳ Ｐ明朝" at 12 pixels, or the IPA P Mincho face where it is missing.
QFont ChartFont();
