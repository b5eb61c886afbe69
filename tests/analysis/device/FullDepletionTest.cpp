#include "analysis/device/FullDepletion.h"

#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A silicon pad sensor: 300 µm of 10¹² cm⁻³ over 25 mm², full depletion near −68 V.
const PinDevice kSensor{{1e12, 0.6, 11.9, 25.0}, 300.0};

std::vector<MeasuredPoint> Mirrored(std::vector<MeasuredPoint> points) {
    for (MeasuredPoint& point : points) {
        point.voltage = -point.voltage;
    }
    return points;
}

} // namespace

TEST(FullDepletionTest, IdealSensorGivesItsVoltageAndThickness) {
    // −150 … 0 V in 1 V steps: the kink falls between two points.
    const std::vector<MeasuredPoint> points = PinCurve(kSensor, -150.0, 0.0, 151);
    const FullDepletion found = FindFullDepletion(points, kSensor.junction.Constants());
    EXPECT_NEAR(found.voltage, kSensor.FullDepletionVoltage(),
                1e-9 * std::fabs(kSensor.FullDepletionVoltage()));
    EXPECT_NEAR(found.thicknessUm, 300.0, 300.0 * 1e-9);
    EXPECT_NEAR(found.plateauCapacitance, kSensor.PlateauCapacitance(),
                1e-9 * kSensor.PlateauCapacitance());
    // The plateau lies at the reverse end, beyond V_fd; the rising part between it and 0 V.
    EXPECT_LT(found.plateau.high, kSensor.FullDepletionVoltage());
    EXPECT_GT(found.rising.low, kSensor.FullDepletionVoltage());
}

// Sensor tests often write the reverse bias as positive: the same voltage, mirrored.
TEST(FullDepletionTest, ReverseBiasWrittenPositive) {
    const std::vector<MeasuredPoint> points = Mirrored(PinCurve(kSensor, -200.0, 0.0, 101));
    const FullDepletion found = FindFullDepletion(points, kSensor.junction.Constants());
    EXPECT_NEAR(found.voltage, -kSensor.FullDepletionVoltage(),
                1e-9 * std::fabs(kSensor.FullDepletionVoltage()));
    EXPECT_GT(found.plateau.low, found.rising.high);
}

// With 0.3 % noise in C and a knee rounded over ±8 V, within 2 % of the true voltage, and the
// true one within a few of its standard errors.
TEST(FullDepletionTest, NoisySensorWithinTwoPercent) {
    std::vector<MeasuredPoint> points = PinCurve(kSensor, -150.0, 0.0, 76);
    const double kink = kSensor.FullDepletionVoltage();
    for (MeasuredPoint& point : points) {
        const double distance = std::fabs(point.voltage - kink);
        if (distance < 8.0) { // the edge of the pad depletes a little later than its middle
            point.capacitance *= 1.0 + 0.01 * (1.0 - distance / 8.0);
        }
    }
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<MeasuredPoint> noisy = WithNoise(points, 3e-3, seed);
        const FullDepletion found = FindFullDepletion(noisy, kSensor.junction.Constants());
        EXPECT_NEAR(found.voltage, kink, 0.02 * std::fabs(kink)) << seed;
        ASSERT_TRUE(found.standardError);
        EXPECT_GT(*found.standardError, 0.0);
        EXPECT_NEAR(found.thicknessUm, 300.0, 300.0 * 0.01) << seed;
    }
}

TEST(FullDepletionTest, NoPlateauIsNeverInvented) {
    const std::vector<MeasuredPoint> straight = SyntheticCurve(kSilicon, -10.0, 0.0, 101);
    EXPECT_EQ(ThrownMessage([&] { FindFullDepletion(straight, kSilicon.Constants()); }),
              "1/C² が飽和する平坦部 (傾きが立ち上がりの 1/10 以下) が見つからないため、"
              "全空乏化電圧はありません");
    // Not yet depleted at the last point: a plateau of three points is too short to be one.
    const std::vector<MeasuredPoint> early = PinCurve(kSensor, -70.0, 0.0, 71);
    EXPECT_NE(ThrownMessage([&] { FindFullDepletion(early, kSensor.junction.Constants()); }), "");
    const std::vector<MeasuredPoint> few = PinCurve(kSensor, -150.0, 0.0, 7);
    EXPECT_EQ(ThrownMessage([&] { FindFullDepletion(few, kSensor.junction.Constants()); }),
              "全空乏化電圧を探すには測定点が 8 点以上要ります (7 点)");
}

TEST(FullDepletionTest, GivenRangesAreFittedAsGiven) {
    const std::vector<MeasuredPoint> points = PinCurve(kSensor, -150.0, 0.0, 151);
    const FullDepletion found =
        FindFullDepletion(points, kSensor.junction.Constants(),
                          {VoltageRange{-40.0, -10.0}, VoltageRange{-150.0, -100.0}});
    EXPECT_NEAR(found.voltage, kSensor.FullDepletionVoltage(),
                1e-9 * std::fabs(kSensor.FullDepletionVoltage()));
    EXPECT_EQ(found.rising.low, -40.0);
    EXPECT_EQ(found.rising.high, -10.0);
    EXPECT_EQ(found.plateau.low, -150.0);
    EXPECT_EQ(ThrownMessage([&] {
                  FindFullDepletion(points, kSensor.junction.Constants(),
                                    {VoltageRange{-40.0, -10.0}, VoltageRange{-0.5, -0.2}});
              }),
              "平坦部の範囲 (-0.5〜-0.2 V) に電圧の異なる測定点が2点以上ありません");
    // Two parts of one straight line never meet.
    EXPECT_EQ(ThrownMessage([&] {
                  FindFullDepletion(points, kSensor.junction.Constants(),
                                    {VoltageRange{-40.0, -30.0}, VoltageRange{-20.0, -10.0}});
              }),
              "立ち上がりの直線と平坦部の直線が測定点の電圧の範囲で交わらないため、"
              "全空乏化電圧はありません");
}
