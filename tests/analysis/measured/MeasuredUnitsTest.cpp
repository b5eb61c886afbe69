#include "analysis/measured/MeasuredUnits.h"

#include "analysis/measured/MeasuredDataError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct UnitCase {
    const char* name;
    CapacitanceUnit unit;
    CapacitanceBasis basis;
    double areaMm2;
    double farads; // for a C of 2 in the file
};

class UnitTest : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitTest, ConvertsToFaradsPerDevice) {
    const UnitCase& sample = GetParam();
    const auto points = ToMeasuredPoints({{-1.0, 2.0}}, sample.unit, sample.basis, sample.areaMm2);
    EXPECT_DOUBLE_EQ(points[0].capacitance, sample.farads);
    EXPECT_EQ(points[0].voltage, -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitTest,
    testing::Values(
        UnitCase{"Farad", CapacitanceUnit::Farad, CapacitanceBasis::PerDevice, 0.0, 2.0},
        UnitCase{"Microfarad", CapacitanceUnit::Microfarad, CapacitanceBasis::PerDevice, 0.0, 2e-6},
        UnitCase{"Nanofarad", CapacitanceUnit::Nanofarad, CapacitanceBasis::PerDevice, 0.0, 2e-9},
        UnitCase{"Picofarad", CapacitanceUnit::Picofarad, CapacitanceBasis::PerDevice, 0.0, 2e-12},
        // 2 nF/cm² on 0.5 mm² = 0.005 cm²: 10 pF.
        UnitCase{"NanofaradPerSquareCentimetre", CapacitanceUnit::Nanofarad,
                 CapacitanceBasis::PerSquareCentimetre, 0.5, 1e-11},
        UnitCase{"FaradPerSquareCentimetreOnOneSquareCentimetre", CapacitanceUnit::Farad,
                 CapacitanceBasis::PerSquareCentimetre, 100.0, 2.0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MeasuredUnitsTest, PerAreaNeedsAPositiveArea) {
    try {
        ToMeasuredPoints({{-1.0, 2.0}}, CapacitanceUnit::Picofarad,
                         CapacitanceBasis::PerSquareCentimetre, 0.0);
        FAIL() << "no exception";
    } catch (const EMeasuredDataError& error) {
        EXPECT_EQ(error.Message(), "cm² あたりの容量には正の電極面積 S が必要です");
    }
}

} // namespace
