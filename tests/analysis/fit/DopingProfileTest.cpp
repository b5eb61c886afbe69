#include "analysis/fit/DopingProfile.h"

#include "analysis/fit/FitError.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

std::vector<double> Densities(const DopingProfile& profile) {
    std::vector<double> densities;
    for (const ProfilePoint& point : profile.points) {
        if (point.density) {
            densities.push_back(*point.density);
        }
    }
    return densities;
}

double Quantile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

class UniformProfileTest : public testing::TestWithParam<int> {};

// Without noise 1/C² is a straight line, so every window finds N_D; W is the textbook depletion
// width √(2ε(V_d − V)/qN_D).
TEST_P(UniformProfileTest, IsFlatAtTheDonorDensity) {
    const int window = GetParam();
    const auto points = SyntheticCurve(kSilicon, -5.0, 0.5, 111);
    const DopingProfile profile = ProfileOf(points, kSilicon.Constants(), window);
    ASSERT_EQ(profile.points.size(), 111u - static_cast<std::size_t>(window - 1));
    EXPECT_EQ(profile.points.front().voltage, points[static_cast<std::size_t>(window / 2)].voltage);
    double worst = 0.0;
    for (const ProfilePoint& point : profile.points) {
        ASSERT_TRUE(point.density);
        worst = std::max(worst, std::fabs(*point.density / kSilicon.donorDensity - 1.0));
        const double width = std::sqrt(2.0 * 8.8541878188e-12 * 11.9 * (0.8 - point.voltage) /
                                       (1.602176634e-19 * 1e22));
        EXPECT_NEAR(point.depthNm / (width * 1e9), 1.0, 1e-12) << point.voltage;
    }
    EXPECT_LT(worst, 1e-3);
    RecordProperty("largest_relative_deviation", testing::PrintToString(worst));
}

INSTANTIATE_TEST_SUITE_P(Windows, UniformProfileTest, testing::Values(3, 5, 11, 21));

// 0.5 % noise on C in a sweep of 0.05 V steps: the median stays within 2 % of N_D, and the spread
// between the quartiles narrows as the window grows.
TEST(DopingProfileTest, NoiseAveragesOutAsTheWindowGrows) {
    const auto points = WithNoise(SyntheticCurve(kSilicon, -5.0, 0.5, 111), 0.005, 7);
    double previousSpread = INFINITY;
    for (const int window : {3, 5, 9, 15, 21}) {
        const std::vector<double> densities =
            Densities(ProfileOf(points, kSilicon.Constants(), window));
        ASSERT_GT(densities.size(), 85u) << window;
        const double median = Quantile(densities, 0.5) / kSilicon.donorDensity;
        EXPECT_NEAR(median, 1.0, 0.02) << window;
        const double spread =
            (Quantile(densities, 0.75) - Quantile(densities, 0.25)) / kSilicon.donorDensity;
        EXPECT_LT(spread, previousSpread) << window;
        previousSpread = spread;
        RecordProperty("window_" + std::to_string(window),
                       "median " + std::to_string(median) + ", quartile spread " +
                           std::to_string(spread) + ", gaps " +
                           std::to_string(111 - window + 1 - densities.size()));
    }
}

// A lighter layer (10¹⁶ cm⁻³) over a heavier one (10¹⁷ cm⁻³) 200 nm down: the profile reads each
// density on its side and crosses their geometric mean within 10 % of the interface depth.
TEST(DopingProfileTest, StepShowsAtTheInterfaceDepth) {
    const TwoLayers layers{1e16, 1e17, 200.0};
    const auto points = TwoLayerCurve(layers, kSilicon, -5.0, 0.7, 286);
    const DopingProfile profile = ProfileOf(points, kSilicon.Constants(), 5);
    const double middle = std::sqrt(layers.lightDensity * layers.heavyDensity);
    std::optional<double> crossing;
    for (std::size_t index = 1; index < profile.points.size(); ++index) {
        const ProfilePoint& deeper = profile.points[index - 1]; // ascending V: W falls
        const ProfilePoint& shallower = profile.points[index];
        ASSERT_TRUE(deeper.density && shallower.density);
        if (*deeper.density >= middle && *shallower.density < middle) {
            crossing = (deeper.depthNm + shallower.depthNm) / 2;
        }
    }
    ASSERT_TRUE(crossing);
    EXPECT_NEAR(*crossing / layers.interfaceNm, 1.0, 0.1);
    EXPECT_NEAR(*profile.points.front().density / layers.heavyDensity, 1.0, 1e-3);
    EXPECT_NEAR(*profile.points.back().density / layers.lightDensity, 1.0, 1e-3);
    RecordProperty("step_found_at_nm", std::to_string(*crossing));
}

struct GapCase {
    const char* name;
    std::vector<MeasuredPoint> points;
    std::vector<bool> density; // per profile point
};

// The case by its name in failure messages, not as bytes.
void PrintTo(const GapCase& row, std::ostream* stream) {
    *stream << row.name;
}

class GapTest : public testing::TestWithParam<GapCase> {};

TEST_P(GapTest, WindowsWithoutDepletionAreGaps) {
    const DopingProfile profile = ProfileOf(GetParam().points, kSilicon.Constants(), 3);
    std::vector<bool> density;
    for (const ProfilePoint& point : profile.points) {
        density.push_back(point.density.has_value());
        EXPECT_GT(point.depthNm, 0.0);
    }
    EXPECT_EQ(density, GetParam().density);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, GapTest,
    testing::Values(
        // C constant from −1 to 1 V: the window there has slope 0.
        GapCase{"Flat",
                {{-3, 1e-10}, {-2, 2e-10}, {-1, 3e-10}, {0, 3e-10}, {1, 3e-10}, {2, 4e-10}},
                {true, true, false, true}},
        // C falling with V: 1/C² rises, no depletion.
        GapCase{"Rising", {{-2, 4e-10}, {-1, 3e-10}, {0, 2e-10}, {1, 1e-10}}, {false, false}},
        // Three points at one voltage: no slope.
        GapCase{"OneVoltage", {{1, 1e-10}, {1, 2e-10}, {1, 3e-10}}, {false}},
        // Given in descending V, read in ascending V.
        GapCase{"Descending", {{0, 3e-10}, {-1, 2e-10}, {-2, 1e-10}}, {true}},
        GapCase{"FewerThanTheWindow", {{-1, 1e-10}, {0, 2e-10}}, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct RefusedCase {
    const char* name;
    DeviceConstants constants;
    int window;
    const char* message;
};

// The case by its name in failure messages, not as bytes.
void PrintTo(const RefusedCase& row, std::ostream* stream) {
    *stream << row.name;
}

class RefusedProfileTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedProfileTest, SaysWhy) {
    const auto points = SyntheticCurve(kSilicon, -1.0, 0.0, 30);
    try {
        ProfileOf(points, GetParam().constants, GetParam().window);
        FAIL() << "no error";
    } catch (const EFitError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedProfileTest,
    testing::Values(
        RefusedCase{"EvenWindow", {11.9, 1}, 4, "プロファイルの窓は 3〜21 の奇数の点数です (4 点)"},
        RefusedCase{"WindowOne", {11.9, 1}, 1, "プロファイルの窓は 3〜21 の奇数の点数です (1 点)"},
        RefusedCase{
            "WindowTooWide", {11.9, 1}, 23, "プロファイルの窓は 3〜21 の奇数の点数です (23 点)"},
        RefusedCase{
            "NoArea", {11.9, 0}, 5, "比誘電率 ε_r と電極面積 S は正の数でなければなりません"},
        RefusedCase{"NoPermittivity",
                    {-1, 1},
                    5,
                    "比誘電率 ε_r と電極面積 S は正の数でなければなりません"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
