#include "chart/TErrorPointSeries.h"

#include "platform/Exceptions.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// The room at either end of an extent, as a fraction of it (of its decades on a log axis).
constexpr double kEndRoom = 0.05;

ValueRange WithRoomAtTheEnds(ValueRange range, bool logarithmic) {
    if (!(range.low < range.high)) {
        return range;
    }
    if (logarithmic) {
        const double factor = std::pow(range.high / range.low, kEndRoom);
        return {range.low / factor, range.high * factor};
    }
    const double room = (range.high - range.low) * kEndRoom;
    return {range.low - room, range.high + room};
}

} // namespace

int TErrorPointSeries::AddErrorPoint(double x, double y, double error) {
    // With room reserved first, inserting the error cannot fail once the point is in.
    try {
        errors.reserve(errors.size() + 1);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    const int index = TPointSeries::AddPoint(x, y, "", kUseSeriesColour);
    errors.insert(errors.begin() + index, std::abs(error));
    return index;
}

int TErrorPointSeries::AddPoint(double x, double y, const std::string& label,
                                std::uint32_t colour) {
    try {
        errors.reserve(errors.size() + 1);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    const int index = TPointSeries::AddPoint(x, y, label, colour);
    errors.insert(errors.begin() + index, std::numeric_limits<double>::quiet_NaN());
    return index;
}

PlotExtent TErrorPointSeries::Extent(bool logarithmicX, bool logarithmicY) const {
    const auto shows = [](double value, bool logarithmic) {
        return std::isfinite(value) && (!logarithmic || value > 0);
    };
    PlotExtent extent;
    for (int index = 0; index < Count(); ++index) {
        const double x = XValue(index);
        const double y = YValue(index);
        if (!shows(x, logarithmicX) || !shows(y, logarithmicY)) {
            continue;
        }
        double low = y;
        double high = y;
        const double error = errors[static_cast<std::size_t>(index)];
        if (std::isfinite(error)) {
            high = shows(y + error, logarithmicY) ? y + error : y;
            low = shows(y - error, logarithmicY) ? y - error : y;
        }
        extent = Union(extent, {ValueRange{x, x}, ValueRange{low, high}});
    }
    // A value per curve against T or f: the end points and the bar ends keep room for their
    // markers and caps instead of sitting on the plot's edges.
    if (extent.x) {
        *extent.x = WithRoomAtTheEnds(*extent.x, logarithmicX);
    }
    if (extent.y) {
        *extent.y = WithRoomAtTheEnds(*extent.y, logarithmicY);
    }
    return extent;
}
