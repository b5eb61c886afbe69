#include "analysis/fit/MottSchottky.h"

#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

// Hand-checked: N_D 1e16 cm⁻³, ε_r 11.9, S 1 mm², V_d 0.8, V 0 gives C = 324.820… pF
// (q = 1.602176634e-19 C, ε0 = 8.8541878188e-12 F/m).
TEST(MottSchottkyTest, ModelInSiUnits) {
    const auto curve = ModelCurve({1e16, 0.8}, {11.9, 1.0}, 0.0, 0.0, 2);
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_NEAR(curve[0].capacitance, 3.248202163816091e-10, 1e-22);
    EXPECT_NEAR(curve[0].inverseCapacitanceSquared, 9.477938740181642e18, 1e6);
}

TEST(MottSchottkyTest, LineAndJunctionValuesAreInverse) {
    const DeviceConstants constants{12.9, 0.785};
    const JunctionValues values{5e14, 0.35};
    const JunctionValues back = JunctionFromLine(MottSchottkyLine(values, constants), constants);
    EXPECT_NEAR(back.donorDensity / values.donorDensity, 1.0, 1e-14);
    EXPECT_NEAR(back.diffusionPotential, values.diffusionPotential, 1e-14);
}

TEST(MottSchottkyTest, ModelCurveStopsBeforeDiffusionPotential) {
    const auto curve = ModelCurve({1e16, 0.8}, {11.9, 1.0}, -1.0, 1.0, 21);
    ASSERT_EQ(curve.size(), 18u); // −1.0 … 0.7; 0.8 and beyond have no capacitance
    EXPECT_DOUBLE_EQ(curve.front().voltage, -1.0);
    EXPECT_NEAR(curve.back().voltage, 0.7, 1e-12);
    for (const ModelPoint& point : curve) {
        EXPECT_NEAR(point.capacitance / TrueCapacitance(kSilicon, point.voltage), 1.0, 1e-12);
    }
}

// A fitted line of either sign: the model of a falling one is ModelCurve's; a rising one (the
// junction seen from its other terminal, V -> −V) has the capacitance of −V, and no points
// below V₀.
TEST(MottSchottkyTest, LineCurveOfEitherSign) {
    const DeviceConstants constants{11.9, 1.0};
    const InverseSquareLine falling = MottSchottkyLine({1e16, 0.8}, constants);
    const auto same = LineCurve(falling, -1.0, 1.0, 21);
    const auto model = ModelCurve({1e16, 0.8}, constants, -1.0, 1.0, 21);
    ASSERT_EQ(same.size(), model.size());
    for (std::size_t index = 0; index < same.size(); ++index) {
        EXPECT_EQ(same[index].voltage, model[index].voltage);
        EXPECT_EQ(same[index].capacitance, model[index].capacitance);
    }
    const auto rising =
        LineCurve({falling.intercept, -falling.slope}, -1.0, 1.0, 21); // V₀ = −0.8 V
    ASSERT_EQ(rising.size(), 18u); // −0.7 … 1.0; −0.8 and below have no capacitance
    EXPECT_NEAR(rising.front().voltage, -0.7, 1e-12);
    EXPECT_DOUBLE_EQ(rising.back().voltage, 1.0);
    for (const ModelPoint& point : rising) {
        EXPECT_NEAR(point.capacitance / TrueCapacitance(kSilicon, -point.voltage), 1.0, 1e-12);
    }
}
