#include "chart/TErrorPointSeries.h"

#include "platform/Exceptions.h"

#include <cmath>
#include <limits>
#include <new>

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
    return extent;
}
