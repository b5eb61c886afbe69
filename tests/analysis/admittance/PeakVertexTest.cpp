#include "analysis/admittance/PeakVertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The header's examples, and the gradient against a difference quotient.
TEST(PeakVertexTest, VertexAndItsGradient) {
    const std::vector<double> x{-1, 0, 1};
    auto vertex = VertexOf(x, std::vector<double>{0, 1, 0}, 0.0);
    ASSERT_TRUE(vertex);
    EXPECT_NEAR(vertex->position, 0.0, 1e-15);
    EXPECT_NEAR(vertex->height, 1.0, 1e-15);
    vertex = VertexOf(x, std::vector<double>{0, 1, 0.5}, 0.0);
    ASSERT_TRUE(vertex);
    EXPECT_NEAR(vertex->position, 1.0 / 6, 1e-15);

    const std::vector<double> wide{2.0, 2.3, 2.5, 2.9, 3.1, 3.4};
    std::vector<double> y;
    for (const double position : wide) {
        y.push_back(5.0 - 3.0 * (position - 2.8) * (position - 2.8) + 0.1 * std::sin(9 * position));
    }
    vertex = VertexOf(wide, y, 2.9);
    ASSERT_TRUE(vertex);
    ASSERT_EQ(vertex->byValue.size(), wide.size());
    for (std::size_t index = 0; index < wide.size(); ++index) {
        std::vector<double> moved = y;
        moved[index] += 1e-6;
        const double quotient = (VertexOf(wide, moved, 2.9)->position - vertex->position) / 1e-6;
        EXPECT_NEAR(vertex->byValue[index], quotient, 1e-6) << index;
    }
}

TEST(PeakVertexTest, NoneWithoutATopInside) {
    const std::vector<double> x{0, 1, 2};
    EXPECT_FALSE(VertexOf(x, std::vector<double>{0, 1, 2}, 1.0)); // a line
    EXPECT_FALSE(VertexOf(x, std::vector<double>{1, 0, 1}, 1.0)); // a valley
    // −(x − 5)², its top beyond the last x
    EXPECT_FALSE(
        VertexOf(std::vector<double>{0, 1, 2, 3}, std::vector<double>{-25, -16, -9, -4}, 1.0));
    EXPECT_FALSE(VertexOf(std::vector<double>{1, 1, 1}, std::vector<double>{0, 1, 0}, 1.0));
}

} // namespace
