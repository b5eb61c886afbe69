#pragma once

#include "chart/AxisMap.h"

#include <QPointF>
#include <QRectF>

#include <optional>

// The user's own view of a panel, from the mouse gestures: pure functions of the current maps.

// The ranges inside a rectangle of pixels; none when it is too small for its values.
std::optional<PlotRanges> ZoomedRanges(const AxisMap& xMap, const AxisMap& yMap,
                                       const QRectF& pixels);

// The ranges after the contents were dragged by delta pixels (the contents follow the mouse);
// none when they would leave the double range.
std::optional<PlotRanges> ScrolledRanges(const AxisMap& xMap, const AxisMap& yMap, QPointF delta);
