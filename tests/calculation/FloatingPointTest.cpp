/*
 * Pins down the checked arithmetic on Extended values and the conversions around it. Add,
 * Subtract, Multiply and Divide must throw EInvalidOp, EZeroDivide or EOverflow where a trapping
 * FPU would. Otherwise they return the IEEE result with its sign, pass NaN through quietly and
 * give zero on underflow. StoreDouble narrows an Extended to double and raises only on overflow.
 * Power and SquareRoot never throw: they record a message in a MathErrorReporter and return
 * infinity or NaN.
 */
#include "platform/FloatingPoint.h"
#include "platform/Exceptions.h"
#include "tests/support/FakeJunctionView.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Signed infinities and a quiet NaN in the extended type, used both as operands and as expected
// results.
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// Value means the call returns the row's value; each other member names the exception the call
// must throw.
enum class Outcome { Value, InvalidOp, ZeroDivide, Overflow };

// operation is one of the four checked operations; left and right are its operands in that order.
struct CheckedCase {
    const char* name;
    Extended (*operation)(Extended, Extended);
    Extended left;
    Extended right;
    Outcome outcome;
    Extended value; // when the outcome is Value; NaN means any NaN
};

void PrintTo(const CheckedCase& row, std::ostream* out) {
    *out << row.name;
}

class CheckedOperationTest : public testing::TestWithParam<CheckedCase> {};

TEST_P(CheckedOperationTest, RaisesLikeTheFpuTraps) {
    const CheckedCase& c = GetParam();
    switch (c.outcome) {
    case Outcome::InvalidOp:
        EXPECT_THROW(c.operation(c.left, c.right), EInvalidOp);
        break;
    case Outcome::ZeroDivide:
        EXPECT_THROW(c.operation(c.left, c.right), EZeroDivide);
        break;
    case Outcome::Overflow:
        EXPECT_THROW(c.operation(c.left, c.right), EOverflow);
        break;
    case Outcome::Value: {
        const Extended result = c.operation(c.left, c.right);
        // NaN never equals itself, so any NaN counts as a match. For other values the sign bit is
        // also compared, which EXPECT_EQ alone cannot do for −0.0 against 0.0.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(result));
        } else {
            EXPECT_EQ(result, c.value);
            EXPECT_EQ(std::signbit(result), std::signbit(c.value));
        }
        break;
    }
    }
}

// 1 + 2⁻⁶⁰ is exact in the extended format and would be lost in a double.
const Extended kOneAndABit = 1.0L + std::ldexp(1.0L, -60);

// A zero divisor gives three outcomes: a finite nonzero dividend throws EZeroDivide, 0/0 throws
// EInvalidOp, and infinity over ±0 returns infinity signed by that zero. 1e300 squared is beyond
// the double range but finite here, 1e−4000 squared quietly gives 0, and NaN times or over zero
// returns NaN without raising.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedOperationTest,
    testing::Values(
        CheckedCase{"AddKeepsExtendedPrecision", Add, 1, std::ldexp(1.0L, -60), Outcome::Value,
                    kOneAndABit},
        CheckedCase{"AddInfinityMinusInfinity", Add, kInfinity, -kInfinity, Outcome::InvalidOp, 0},
        CheckedCase{"AddBeyondRange", Add, LDBL_MAX, LDBL_MAX, Outcome::Overflow, 0},
        CheckedCase{"AddInfinityToFinite", Add, kInfinity, 1, Outcome::Value, kInfinity},
        CheckedCase{"SubtractInfinities", Subtract, kInfinity, kInfinity, Outcome::InvalidOp, 0},
        CheckedCase{"SubtractBeyondRange", Subtract, -LDBL_MAX, LDBL_MAX, Outcome::Overflow, 0},
        CheckedCase{"MultiplyBeyondDoubleStaysFinite", Multiply, 1e300L, 1e300L, Outcome::Value,
                    1e600L},
        CheckedCase{"MultiplyBeyondRange", Multiply, 1e4000L, 1e4000L, Outcome::Overflow, 0},
        CheckedCase{"MultiplyUnderflowGivesZero", Multiply, 1e-4000L, 1e-4000L, Outcome::Value, 0},
        CheckedCase{"MultiplyZeroByInfinity", Multiply, 0, kInfinity, Outcome::InvalidOp, 0},
        CheckedCase{"MultiplyInfinityByNegative", Multiply, kInfinity, -2, Outcome::Value,
                    -kInfinity},
        CheckedCase{"MultiplyQuietNaNByZero", Multiply, kNaN, 0, Outcome::Value, kNaN},
        CheckedCase{"DivideByZero", Divide, 1, 0, Outcome::ZeroDivide, 0},
        CheckedCase{"DivideNegativeByZero", Divide, -1, 0, Outcome::ZeroDivide, 0},
        CheckedCase{"DivideZeroByZero", Divide, 0, 0, Outcome::InvalidOp, 0},
        CheckedCase{"DivideInfinityByZero", Divide, kInfinity, 0, Outcome::Value, kInfinity},
        CheckedCase{"DivideInfinityByNegativeZero", Divide, kInfinity, -0.0L, Outcome::Value,
                    -kInfinity},
        CheckedCase{"DivideInfinities", Divide, kInfinity, kInfinity, Outcome::InvalidOp, 0},
        CheckedCase{"DivideQuietNaNByZero", Divide, kNaN, 0, Outcome::Value, kNaN},
        CheckedCase{"DivideBeyondRange", Divide, LDBL_MAX, 0.5, Outcome::Overflow, 0},
        CheckedCase{"DivideFiniteByInfinity", Divide, -1, kInfinity, Outcome::Value, -0.0L}),
    CaseName<CheckedCase>);

// DBL_MAX × (1 + 2⁻⁶⁰) lies within half a unit in the last place of DBL_MAX, so it rounds down to
// DBL_MAX without raising. DBL_MAX × 2 and −1e400 have no finite double and throw. 1e−400 becomes
// 0 silently, 2⁻¹⁰⁷⁴ (the smallest subnormal) survives exactly, and infinities and NaN pass
// through.
TEST(StoreDoubleTest, RoundsToNearestDoubleAndRaisesOnlyOnOverflow) {
    EXPECT_EQ(StoreDouble(kOneAndABit), 1.0);
    EXPECT_EQ(StoreDouble(static_cast<Extended>(DBL_MAX) * (1 + std::ldexp(1.0L, -60))), DBL_MAX);
    EXPECT_THROW(StoreDouble(static_cast<Extended>(DBL_MAX) * 2), EOverflow);
    EXPECT_THROW(StoreDouble(-1e400L), EOverflow);
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    EXPECT_EQ(StoreDouble(std::ldexp(1.0L, -1074)), std::ldexp(1.0, -1074));
    EXPECT_EQ(StoreDouble(-kInfinity), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(StoreDouble(kNaN)));
}

// kPointEight is the double 0.8 widened to Extended, so it differs in its low bits from the
// extended literal 0.8L.
TEST(ConstantTest, PointEightIsTheDoubleNearestToPointEight) {
    EXPECT_EQ(kPointEight, static_cast<Extended>(0.8));
    EXPECT_NE(kPointEight, 0.8L);
}

// routine wraps one call so each row can pass its own arguments. reports lists, in order, the
// messages the reporter must hold afterwards.
struct MathCase {
    const char* name;
    double (*routine)(MathErrorReporter&);
    double value; // NaN means any NaN
    std::vector<std::string> reports;
};

void PrintTo(const MathCase& row, std::ostream* out) {
    *out << row.name;
}

class MathRoutineTest : public testing::TestWithParam<MathCase> {};

// Each row gets a fresh RecordingReporter, so the expected reports are exactly those of a single
// call.
TEST_P(MathRoutineTest, ReportsInsteadOfRaising) {
    const MathCase& c = GetParam();
    RecordingReporter reporter;
    const double result = c.routine(reporter);
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(result));
    } else {
        EXPECT_EQ(result, c.value);
        EXPECT_EQ(std::signbit(result), std::signbit(c.value));
    }
    EXPECT_EQ(reporter.messages, c.reports);
}

constexpr double kDoubleInfinity = std::numeric_limits<double>::infinity();
constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();

// 10^308.25 ≈ 1.778e308 is below DBL_MAX ≈ 1.798e308, but 10^308.26 ≈ 1.82e308 is not, so it gives
// infinity and an overflow report. 10^−310, below the smallest normal double, gives 0 with no
// report. A negative base with a fractional exponent, or a negative radicand down to −∞, gives NaN
// and a domain report. −0.0 has root −0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathRoutineTest,
    testing::Values(
        MathCase{"PowerExact", [](MathErrorReporter& r) { return Power(10, 3, r); }, 1000, {}},
        MathCase{"PowerNegativeIsTheNearestDouble",
                 [](MathErrorReporter& r) { return Power(10, -3, r); },
                 0.001,
                 {}},
        MathCase{"PowerFractional",
                 [](MathErrorReporter& r) { return Power(10, 2.5, r); },
                 316.22776601683796,
                 {}},
        MathCase{"PowerJustInRange",
                 [](MathErrorReporter& r) { return Power(10, 308.25, r); },
                 1.7782794100389228e308,
                 {}},
        MathCase{"PowerOverflow",
                 [](MathErrorReporter& r) { return Power(10, 308.26, r); },
                 kDoubleInfinity,
                 {"pow: OVERFLOW error"}},
        MathCase{"PowerSmallestNormal",
                 [](MathErrorReporter& r) { return Power(10, -307, r); },
                 1e-307,
                 {}},
        MathCase{"PowerUnderflowGivesZero",
                 [](MathErrorReporter& r) { return Power(10, -310, r); },
                 0.0,
                 {}},
        MathCase{"PowerDomain",
                 [](MathErrorReporter& r) { return Power(-10, 0.5, r); },
                 kDoubleNaN,
                 {"pow: DOMAIN error"}},
        MathCase{"PowerOfQuietNaNIsSilent",
                 [](MathErrorReporter& r) { return Power(10, kDoubleNaN, r); },
                 kDoubleNaN,
                 {}},
        MathCase{"SquareRoot",
                 [](MathErrorReporter& r) { return SquareRoot(2, r); },
                 1.4142135623730951,
                 {}},
        MathCase{"SquareRootOfNegativeZero",
                 [](MathErrorReporter& r) { return SquareRoot(-0.0, r); },
                 -0.0,
                 {}},
        MathCase{"SquareRootOfInfinity",
                 [](MathErrorReporter& r) { return SquareRoot(kDoubleInfinity, r); },
                 kDoubleInfinity,
                 {}},
        MathCase{"SquareRootOfNegative",
                 [](MathErrorReporter& r) { return SquareRoot(-1, r); },
                 kDoubleNaN,
                 {"sqrt: DOMAIN error"}},
        MathCase{"SquareRootOfNegativeInfinity",
                 [](MathErrorReporter& r) { return SquareRoot(-kDoubleInfinity, r); },
                 kDoubleNaN,
                 {"sqrt: DOMAIN error"}}),
    CaseName<MathCase>);

} // namespace
