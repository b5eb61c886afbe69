#include "platform/DecimalDigits.h"
#include "tests/support/DecimalReferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The routines write into room of exactly the size they ask for, so that a sanitizer sees any
// write past it.
std::string Significant(double value, int count) {
    std::vector<char> room(kSignificandRoom);
    const RoundedSignificand number = SignificantDigits(value, count, room.data());
    return std::string(number.begin, number.end) + "e" + std::to_string(number.exponent);
}

std::string Places(double value, int decimals) {
    std::vector<char> room(FixedRoom(decimals));
    const RoundedFixed number = DecimalPlaces(value, decimals, room.data());
    EXPECT_EQ(number.point == number.end, decimals == 0) << value << " at " << decimals;
    return std::string(number.begin, number.end);
}

// Values where a short conversion could go wrong: halfway cases in both directions (exact and
// just off), carries into a new digit, integers, powers of ten, subnormals, the ends of the
// range, and values of the formulas and axes.
std::vector<double> HardValues() {
    std::vector<double> values = {0.03125,
                                  2.00005,
                                  1.00005,
                                  9999.99996,
                                  9.99951,
                                  999.9996,
                                  0.00004,
                                  0.00005,
                                  1.000000000000145,
                                  999999999999999.5,
                                  0.1 + 0.2,
                                  1e23,
                                  1e16,
                                  1e15,
                                  9007199254740993.0,
                                  123456789012345678.0,
                                  4.9406564584124654e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  0.10908712114635714,
                                  84.03361344537815,
                                  0.105042016806723,
                                  1.6e-19,
                                  0.5,
                                  2.5,
                                  0.125,
                                  0.0625,
                                  1.5e-300};
    for (int exponent = -20; exponent <= 20; ++exponent) {
        const double power = std::pow(10.0, exponent);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1e300));
        // x.5 × 10^e and its neighbours: halfway at every place.
        for (const double half : {0.5, 1.5, 2.5, 9.5, 0.05, 0.0005}) {
            const double value = half * power;
            values.push_back(value);
            values.push_back(std::nextafter(value, 0.0));
            values.push_back(std::nextafter(value, 1e300));
        }
    }
    std::vector<double> both;
    for (const double value : values) {
        both.push_back(value);
        both.push_back(-value);
    }
    return both;
}

// Random doubles of every magnitude (all bit patterns of finite values), and decimal fractions
// k / 10^d as typed values are.
std::vector<double> RandomValues(std::size_t count) {
    std::mt19937_64 generator(20240611);
    std::vector<double> values;
    while (values.size() < count) {
        const double value = std::bit_cast<double>(generator());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        const auto numerator = static_cast<double>(generator() % 100000000);
        values.push_back(numerator / std::pow(10.0, static_cast<double>(generator() % 12)));
        values.push_back(-numerator / 65536.0);
    }
    return values;
}

TEST(DecimalDigitsTest, HeaderExamples) {
    EXPECT_EQ("8.403e1", Significant(84.03361344537815, 4));
    EXPECT_EQ("1e1", Significant(-9.99951, 4));
    EXPECT_EQ("1.2e-1", Significant(0.12, 4));
    EXPECT_EQ("0e0", Significant(0, 4));
    EXPECT_EQ("0.0313", Places(0.03125, 4));
    EXPECT_EQ("2.0000", Places(2.00005, 4));
    EXPECT_EQ("10000.0000", Places(9999.99996, 4));
    EXPECT_EQ("0.0000", Places(0.00004, 4));
    EXPECT_EQ("16", Places(16, 0));
}

// The short way must give exactly what the 18 digits give, for every count and place.
TEST(DecimalDigitsTest, SameAsTheFirst18Digits) {
    std::vector<double> values = HardValues();
    const std::vector<double> random = RandomValues(20000);
    values.insert(values.end(), random.begin(), random.end());
    values.push_back(0.0);
    values.push_back(-0.0);
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::nextafter(1e18, 0.0));
    for (const double value : values) {
        for (int count = 1; count <= 19; ++count) {
            EXPECT_EQ(ScientificReference(value, count), Significant(value, count))
                << std::hexfloat << value << std::defaultfloat << " (" << value << ") at " << count;
        }
        if (std::fabs(value) < 1e18) {
            for (const int decimals : {0, 1, 2, 3, 4, 5, 8, 12, 15, 17, 20, 40, 41, 330}) {
                EXPECT_EQ(FixedReference(value, decimals), Places(value, decimals))
                    << std::hexfloat << value << std::defaultfloat << " (" << value << ") at "
                    << decimals;
            }
        }
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
