#include "analysis/fit/CurveFit.h"

#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/measured/MeasuredUnits.h"
#include "platform/Exceptions.h"

CurvePoints PointsOfRows(const std::vector<MeasuredRow>& rows, CapacitanceScale scale,
                         double areaMm2) {
    CurvePoints made;
    made.converted = ToMeasuredPoints(rows, scale.unit, scale.basis, areaMm2);
    for (std::size_t index = 0; index < made.converted.size(); ++index) {
        if (made.converted[index].capacitance > 0.0) {
            made.points.push_back(made.converted[index]);
        } else {
            made.leftOut.push_back(rows[index].line);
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
