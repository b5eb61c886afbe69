#include "chart/TErrorPointSeries.h"

#include "platform/Exceptions.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// The room at either end of the X extent, as a fraction of it (of its decades on a log axis).
constexpr double kEndRoom = 0.05;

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
    // A value per curve against T or f: the first and last points keep room for their marker
    // and caps instead of sitting on the plot's edges.
    if (extent.x && extent.x->low < extent.x->high) {
        ValueRange& x = *extent.x;
        if (logarithmicX) {
            const double factor = std::pow(x.high / x.low, kEndRoom);
            x = {x.low / factor, x.high * factor};
        } else {
            const double room = (x.high - x.low) * kEndRoom;
            x = {x.low - room, x.high + room};
        }
    }
    return extent;
}
