#include "analysis/fit/CurveFit.h"

#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/measured/MeasuredUnits.h"
#include "platform/Exceptions.h"

CurvePoints PointsOfRows(MeasuredRows rows, CapacitanceScale scale, double areaMm2) {
    CurvePoints made;
    if (!rows.empty()) { // no rows: ToMeasuredPoints says so
        // The lines before the values are handed over; the same product as the conversion's.
        const double factor = FaradsPerDevice(scale.unit, scale.basis, areaMm2);
        const std::vector<MeasuredPoint>& values = rows.Values();
        for (std::size_t index = 0; index < values.size(); ++index) {
            if (!(values[index].capacitance * factor > 0.0)) {
                made.leftOut.push_back(rows.LineOf(index));
            }
        }
    }
    made.converted = ToMeasuredPoints(rows.TakeValues(), scale.unit, scale.basis, areaMm2);
    if (!made.leftOut.empty()) {
        for (const MeasuredPoint& point : made.converted) {
            if (point.capacitance > 0.0) {
                made.positive.push_back(point);
            }
        }
    }
    return made;
}

// A failure is the fit's answer, shown in place of the numbers: the message is kept, not raised.
CurveFit FitByRule(std::span<const MeasuredPoint> points, const RangeRule& rule,
                   const DeviceConstants& constants, std::optional<SlopeSign> slope) {
    CurveFit made;
    try {
        made.fit = rule.range ? FitMottSchottky(points, *rule.range, constants, slope)
                              : FitAutomaticRange(points, constants, slope);
    } catch (const Exception& failure) {
        made.failure = failure.Message();
    }
    return made;
}
