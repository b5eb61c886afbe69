#include "analysis/fit/VoltageRange.h"

#include <algorithm>

void Include(std::optional<VoltageRange>& range, double voltage) {
    range = range ? VoltageRange{std::min(range->low, voltage), std::max(range->high, voltage)}
                  : VoltageRange{voltage, voltage};
}

std::optional<VoltageRange> VoltageSpan(std::span<const MeasuredPoint> points) {
    std::optional<VoltageRange> span;
    for (const MeasuredPoint& point : points) {
        Include(span, point.voltage);
    }
    return span;
}
