#include "analysis/fit/ResidualRuns.h"

#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct RunsCase {
    const char* name;
    std::string signs; // one residual a character: + - or 0, in ascending V
    std::optional<int> runs;
    double z = 0.0;
};

class ResidualSignsTest : public testing::TestWithParam<RunsCase> {};

TEST_P(ResidualSignsTest, CountsRunsOfOneSign) {
    std::vector<FitResidual> residuals;
    for (const char sign : std::string(GetParam().signs)) {
        residuals.push_back({0.0, sign == '+' ? 1.0 : sign == '-' ? -2.0 : 0.0});
    }
    const std::optional<ResidualRuns> runs = ResidualRunsTest(residuals);
    ASSERT_EQ(runs.has_value(), GetParam().runs.has_value());
    if (runs) {
        EXPECT_EQ(runs->runs, *GetParam().runs);
        EXPECT_NEAR(runs->z, GetParam().z, 0.005);
    }
}

// z by hand: μ = 2 n₊ n₋ / n + 1, σ² = 2 n₊ n₋ (2 n₊ n₋ − n) / (n² (n − 1)).
INSTANTIATE_TEST_SUITE_P(
    Signs, ResidualSignsTest,
    testing::Values(RunsCase{"ABow", "++++------++++", 3, -2.763},    // μ 7.857, σ 1.758
                    RunsCase{"Alternating", "+-+-+-+-+-", 10, 2.683}, // μ 6, σ 1.491
                    RunsCase{"ZerosBelongToNoRun", "++0++---0---++++", 3, -2.763},
                    RunsCase{"TwoHalves", "++++++++++----------", 2, -4.135}, // μ 11, σ 2.176
                    RunsCase{"TooFew", "++++-----", std::nullopt},
                    RunsCase{"AllOfOneSign", "++++++++++++", std::nullopt}),
    CaseName<RunsCase>);

} // namespace
