#include "analysis/fit/RunStatistics.h"

#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The moments of points first..last-1 straight from V and 1/C², two passes about the means.
RunMoments ReferenceMoments(const std::vector<MeasuredPoint>& points, std::size_t first,
                            std::size_t end) {
    long double meanX = 0;
    long double meanY = 0;
    const long double count = static_cast<long double>(end - first);
    for (std::size_t index = first; index < end; ++index) {
        const long double inverse = 1.0L / (static_cast<long double>(points[index].capacitance) *
                                            points[index].capacitance);
        meanX += points[index].voltage / count;
        meanY += inverse / count;
    }
    RunMoments moments;
    moments.count = count;
    for (std::size_t index = first; index < end; ++index) {
        const long double inverse = 1.0L / (static_cast<long double>(points[index].capacitance) *
                                            points[index].capacitance);
        const long double dx = points[index].voltage - meanX;
        const long double dy = inverse - meanY;
        moments.xx += dx * dx;
        moments.xxx += dx * dx * dx;
        moments.x4 += dx * dx * dx * dx;
        moments.xy += dx * dy;
        moments.yy += dy * dy;
        moments.xxy += dx * dx * dy;
    }
    return moments;
}

struct LengthCase {
    int count;
    double noise;
};

class RunStatisticsTest : public testing::TestWithParam<LengthCase> {};

// The score is scale-free (R² and the relative error of N_D), so the reference on V and 1/C²
// as they are must agree with the running sums on their scaled values, whatever the run's length
// against the curve's. On 4·10⁶ points the sums alone scored a 5-point run of 1 − R² = 0.01 as
// exact.
TEST_P(RunStatisticsTest, ScoresEveryRunAsItsOwnPointsDo) {
    const auto [count, noise] = GetParam();
    const auto points = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.3, count), noise, 7);
    const RunStatistics statistics(points);
    ASSERT_EQ(statistics.GroupCount(), static_cast<std::size_t>(count));
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> logLength(std::log(5.0), std::log(count));
    const int trials = count < 1000000 ? 200 : 40;
    for (int trial = 0; trial < trials; ++trial) {
        const auto length = static_cast<std::size_t>(std::exp(logLength(generator)));
        const std::size_t first = std::uniform_int_distribution<std::size_t>(
            0, static_cast<std::size_t>(count) - length)(generator);
        const std::size_t last = first + length - 1;
        const auto verdict = statistics.Evaluate(first, last, std::nullopt);
        ASSERT_TRUE(verdict);
        const RunVerdict expected = VerdictOf(ReferenceMoments(points, first, last + 1));
        const auto where = testing::Message() << "run " << first << "…" << last;
        EXPECT_NEAR(static_cast<double>(verdict->score / expected.score), 1.0, 1e-2) << where;
        EXPECT_NEAR(static_cast<double>(verdict->rSquared), static_cast<double>(expected.rSquared),
                    1e-6)
            << where;
        EXPECT_EQ(verdict->falling, expected.falling) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RunStatisticsTest,
                         testing::Values(LengthCase{100, 1e-3}, LengthCase{1000, 1e-3},
                                         LengthCase{10000, 1e-3}, LengthCase{100000, 1e-3},
                                         LengthCase{1000000, 1e-3}, LengthCase{10000000, 1e-3},
                                         LengthCase{100000, 0.0}, LengthCase{1000000, 0.0}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.count) +
                                    (testCase.param.noise > 0 ? "Noisy" : "Exact");
                         });

// The sums held for the named groups and those summed again from a checkpoint are the same sums
// to the last bit, on a curve with repeated voltages and points of C <= 0 between them.
TEST(RunStatisticsHeldSumsTest, GiveTheVerdictsOfSumsMadeAgain) {
    auto points = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.3, 5000), 1e-3, 3);
    for (std::size_t index = 1; index < points.size(); index += 3) {
        points[index].voltage = points[index - 1].voltage; // groups of two and one
    }
    points[1200].capacitance = 0.0;
    points[3001].capacitance = -1e-12;
    const RunStatistics summedAgain(points);
    std::mt19937 generator(5);
    const GroupSet held(summedAgain.GroupCount() + 1, [&](auto insert) {
        std::bernoulli_distribution chosen(0.3);
        for (std::size_t group = 0; group <= summedAgain.GroupCount(); ++group) {
            if (chosen(generator)) {
                insert(group);
            }
        }
    });
    const RunStatistics withHeld(points, held);
    ASSERT_EQ(withHeld.GroupCount(), summedAgain.GroupCount());
    std::uniform_int_distribution<std::size_t> anyGroup(0, summedAgain.GroupCount() - 1);
    int evaluated = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        std::size_t first = anyGroup(generator);
        std::size_t last = anyGroup(generator);
        if (first > last) {
            std::swap(first, last);
        }
        if (last - first < 4 || withHeld.HasBadPoints(first, last)) {
            continue;
        }
        const auto expected = summedAgain.Evaluate(first, last, std::nullopt);
        const auto verdict = withHeld.Evaluate(first, last, std::nullopt);
        ASSERT_TRUE(expected && verdict);
        const auto where = testing::Message() << "run " << first << "…" << last;
        EXPECT_EQ(verdict->score, expected->score) << where;
        EXPECT_EQ(verdict->rSquared, expected->rSquared) << where;
        EXPECT_EQ(verdict->bends, expected->bends) << where;
        ++evaluated;
    }
    EXPECT_GT(evaluated, 500);
    EXPECT_TRUE(withHeld.HasBadPoints(790, 810));
    EXPECT_EQ(withHeld.GoodPoints(790, 810), 31u);
}

} // namespace
