#include "analysis/measured/MeasuredUnits.h"

#include "analysis/measured/MeasuredDataError.h"

namespace {
constexpr double kSquareCentimetresPerSquareMillimetre = 0.01;
}

std::string UnitSymbol(CapacitanceUnit unit) {
    switch (unit) {
    case CapacitanceUnit::Farad:
        return "F";
    case CapacitanceUnit::Microfarad:
        return "µF";
    case CapacitanceUnit::Nanofarad:
        return "nF";
    case CapacitanceUnit::Picofarad:
        return "pF";
    }
    return "F";
}

double FaradsPerUnit(CapacitanceUnit unit) {
    switch (unit) {
    case CapacitanceUnit::Farad:
        return 1.0;
    case CapacitanceUnit::Microfarad:
        return 1e-6;
    case CapacitanceUnit::Nanofarad:
        return 1e-9;
    case CapacitanceUnit::Picofarad:
        return 1e-12;
    }
    return 1.0;
}

double FaradsPerDevice(CapacitanceUnit unit, CapacitanceBasis basis, double areaMm2) {
    double factor = FaradsPerUnit(unit);
    if (basis == CapacitanceBasis::PerSquareCentimetre) {
        if (!(areaMm2 > 0.0)) {
            throw EMeasuredDataError("cm² あたりの容量には正の電極面積 S が必要です");
        }
        factor *= areaMm2 * kSquareCentimetresPerSquareMillimetre;
    }
    return factor;
}

std::vector<MeasuredPoint> ToMeasuredPoints(std::vector<MeasuredPoint> values, CapacitanceUnit unit,
                                            CapacitanceBasis basis, double areaMm2) {
    if (values.empty()) {
        throw EMeasuredDataError("測定点がありません");
    }
    const double factor = FaradsPerDevice(unit, basis, areaMm2);
    for (MeasuredPoint& point : values) {
        point.capacitance *= factor;
    }
    return values;
}
