#pragma once

#include "chart/AxisMap.h"
#include "chart/SeriesPoints.h"

#include <QPolygonF>
#include <QRectF>

#include <vector>

// What a series draws, in pixels, worked out without a painter.

// The line through the points in index order, as polylines inside clip. A point that an axis
// cannot show (a non-finite value, or one not positive on a logarithmic axis) is left out and
// breaks the line. Each pixel column keeps at most four
// points of a run (its first, lowest, highest and last, in index order), so a million points
// draw as a few hundred while the drawn line keeps its shape (the M4 aggregation of U. Jugel
// et al., "M4: A Visualization-Oriented Time Series Data Aggregation", VLDB 2014).
// A polyline of one point is an isolated point, to be drawn as a dot.
std::vector<QPolygonF> CurvePolylines(const SeriesPoints& points, const AxisMap& xMap,
                                      const AxisMap& yMap, const QRectF& clip);

// The markers of a point series: one position per occupied pixel inside clip, since markers in
// the same pixel cover each other; points that an axis cannot show have none.
QPolygonF MarkerPositions(const SeriesPoints& points, const AxisMap& xMap, const AxisMap& yMap,
                          const QRectF& clip);

// The parts of a polyline inside rect (Liang-Barsky clipping of each segment); a polyline of
// one point stays if the point lies inside.
std::vector<QPolygonF> ClipPolyline(const QPolygonF& polyline, const QRectF& rect);
