#include "chart/ChartView.h"

namespace {

std::optional<PlotRanges> Showable(PlotRanges ranges) {
    if (!IsShowableRange(ranges.x) || !IsShowableRange(ranges.y)) {
        return std::nullopt;
    }
    return ranges;
}

} // namespace

std::optional<PlotRanges> ZoomedRanges(const AxisMap& xMap, const AxisMap& yMap,
                                       const QRectF& pixels) {
    const QRectF area = pixels.normalized();
    return Showable({{xMap.ToValue(area.left()), xMap.ToValue(area.right())},
                     {yMap.ToValue(area.bottom()), yMap.ToValue(area.top())}});
}

std::optional<PlotRanges> ScrolledRanges(const AxisMap& xMap, const AxisMap& yMap, QPointF delta) {
    return Showable(
        {{xMap.ToValue(xMap.lowPixel - delta.x()), xMap.ToValue(xMap.highPixel - delta.x())},
         {yMap.ToValue(yMap.lowPixel - delta.y()), yMap.ToValue(yMap.highPixel - delta.y())}});
}
