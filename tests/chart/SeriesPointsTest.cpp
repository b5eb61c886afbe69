#include "chart/SeriesPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

std::vector<double> Xs(const SeriesPoints& points) {
    std::vector<double> xs;
    points.ForEach(0, points.Count(), [&](const SeriesPoint& point) { xs.push_back(point.x); });
    return xs;
}

// The insertion rule as the chart panel states it: append when x is not less than the last X,
// otherwise scan back for the last X not greater than x and go right after it.
std::size_t ReferenceIndex(const std::vector<double>& xs, double x) {
    if (xs.empty() || !(x < xs.back())) {
        return xs.size();
    }
    for (std::size_t i = xs.size(); i > 0; --i) {
        if (xs[i - 1] <= x) {
            return i;
        }
    }
    return 0;
}

TEST(SeriesPoints, InsertsAfterEqualXAndBeforeNaN) {
    struct Step {
        double x;
        std::size_t index;
    };
    const std::vector<Step> steps{{1, 0},    {3, 1}, {1, 1},     {0, 0},
                                  {kNaN, 4}, {5, 4}, {-kInf, 0}, {kInf, 6}};
    SeriesPoints points;
    for (const Step& step : steps) {
        EXPECT_EQ(points.Insert(step.x, 0, 0, {}), step.index) << "x " << step.x;
    }
    const std::vector<double> xs = Xs(points);
    ASSERT_EQ(xs.size(), 8u);
    EXPECT_EQ(xs[0], -kInf);
    EXPECT_EQ(xs[6], kInf);
    EXPECT_TRUE(std::isnan(xs[7]));
}

// Many ties and infinities over several chunk splits: every returned index, the final order and
// the bounds searches agree with the stated rule applied to a plain vector.
TEST(SeriesPoints, AgreesWithTheStatedRuleAcrossChunks) {
    std::mt19937 random(20240601);
    const std::vector<double> pool{-kInf, -2, -0.5, 0, 0.05, 0.1, 0.15000000000000002, 1, 7, kInf};
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);

    SeriesPoints points;
    std::vector<double> xs;
    std::vector<double> ys;
    const std::size_t total = 6 * SeriesPoints::kMaxChunk;
    for (std::size_t n = 0; n < total; ++n) {
        const double x = pool[pick(random)];
        const std::size_t expected = ReferenceIndex(xs, x);
        const double y = static_cast<double>(n);
        ASSERT_EQ(points.Insert(x, y, 0, {}), expected) << "insertion " << n;
        xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(expected), x);
        ys.insert(ys.begin() + static_cast<std::ptrdiff_t>(expected), y);
    }
    ASSERT_EQ(points.Count(), total);
    for (std::size_t i = 0; i < total; ++i) {
        ASSERT_EQ(points.At(i).x, xs[i]) << i;
        ASSERT_EQ(points.At(i).y, ys[i]) << i;
    }
    for (double x : {-kInf, -1.0, 0.0, 0.07, 1.0, 100.0, kInf}) {
        const auto upper = std::upper_bound(xs.begin(), xs.end(), x) - xs.begin();
        const auto lower = std::lower_bound(xs.begin(), xs.end(), x) - xs.begin();
        EXPECT_EQ(points.UpperBound(x), static_cast<std::size_t>(upper)) << x;
        EXPECT_EQ(points.LowerBound(x), static_cast<std::size_t>(lower)) << x;
    }
    std::vector<double> middle;
    points.ForEach(1000, 3500, [&](const SeriesPoint& point) { middle.push_back(point.y); });
    EXPECT_EQ(middle, std::vector<double>(ys.begin() + 1000, ys.begin() + 3500));
}

// Whole blocks name their lowest and highest Y (the first of equals) after any sequence of
// insertions and splits; a block holding a non-finite point names none.
TEST(SeriesPoints, BlocksKnowTheirExtremes) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> xs(0, 40);
    std::uniform_int_distribution<int> ys(-1000, 1000); // equal Y now and then
    SeriesPoints points;
    for (std::size_t n = 0; n < 5 * SeriesPoints::kMaxChunk; ++n) {
        points.Insert(xs(random), n == 3000 ? kNaN : ys(random), 0, {});
    }
    std::size_t summarised = 0;
    std::size_t unsummarised = 0;
    points.ForEachBlock(0, points.Count(), [&](const PointBlock& block) {
        const auto finite = std::all_of(block.points.begin(), block.points.end(),
                                        [](const SeriesPoint& p) { return std::isfinite(p.y); });
        ASSERT_EQ(block.extremes.has_value(), finite);
        if (!finite) {
            ++unsummarised;
            return;
        }
        ++summarised;
        const auto [low, high] = std::minmax_element(
            block.points.begin(), block.points.end(),
            [](const SeriesPoint& a, const SeriesPoint& b) { return a.y < b.y; });
        // minmax_element takes the last of equal maxima; the block names the first.
        const auto firstHigh = std::find_if(block.points.begin(), block.points.end(),
                                            [&](const SeriesPoint& p) { return p.y == high->y; });
        EXPECT_EQ(block.extremes->lowest, static_cast<std::size_t>(low - block.points.begin()));
        EXPECT_EQ(block.extremes->highest,
                  static_cast<std::size_t>(firstHigh - block.points.begin()));
    });
    EXPECT_EQ(unsummarised, 1u);
    EXPECT_GT(summarised, 5u);

    // Equal extremes: the first one counts, also when the later insertion lands before it.
    SeriesPoints ties;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5, 1}, {6, -1}, {2, 1}}) {
        ties.Insert(x, y, 0, {});
    }
    ties.Insert(1, -1, 0, {});
    ties.ForEachBlock(0, ties.Count(), [](const PointBlock& block) {
        EXPECT_EQ(block.extremes->lowest, 0u);
        EXPECT_EQ(block.extremes->highest, 1u);
    });

    // A range that cuts blocks gives them without extremes.
    points.ForEachBlock(10, 20, [](const PointBlock& block) {
        EXPECT_EQ(block.firstIndex, 10u);
        EXPECT_EQ(block.points.size(), 10u);
        EXPECT_FALSE(block.extremes.has_value());
    });
}

TEST(SeriesPoints, BoundsLeaveOutNonFinitePoints) {
    SeriesPoints points;
    points.Insert(0, kNaN, 0, {});
    points.Insert(kInf, 1, 0, {});
    EXPECT_FALSE(points.Bounds().has_value());

    points.Insert(0.5, 3, 0, {});
    points.Insert(0.1, -kInf, 0, {});
    points.Insert(0.25, -2, 0, {});
    ASSERT_TRUE(points.Bounds().has_value());
    EXPECT_EQ(points.Bounds()->minX, 0.25);
    EXPECT_EQ(points.Bounds()->maxX, 0.5);
    EXPECT_EQ(points.Bounds()->minY, -2);
    EXPECT_EQ(points.Bounds()->maxY, 3);
}

// Several stored blocks, some wholly positive and some not: the bounds of the qualifying points
// are those a scan of every point finds.
TEST(SeriesPoints, PositiveBoundsMatchAScanOfThePoints) {
    SeriesPoints points;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1, 10);
    const int total = 5 * static_cast<int>(SeriesPoints::kMaxChunk);
    for (int i = 0; i < total; ++i) {
        const double x = i - 300.0;
        // The first chunks all negative in Y, one NaN, then a long positive stretch.
        double y = i < 2000 ? -1 - value(random) : 1 + value(random);
        if (i == 2500) {
            y = kNaN;
        } else if (i == 4000) {
            y = -0.5;
        }
        points.Insert(x, y, 0, {});
    }
    for (const auto& [positiveX, positiveY] :
         {std::pair{true, false}, {false, true}, {true, true}}) {
        std::optional<FiniteBounds> expected;
        points.ForEach(0, points.Count(), [&](const SeriesPoint& p) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || (positiveX && p.x <= 0) ||
                (positiveY && p.y <= 0)) {
                return;
            }
            if (!expected) {
                expected = FiniteBounds{p.x, p.x, p.y, p.y};
            }
            expected = FiniteBounds{std::min(expected->minX, p.x), std::max(expected->maxX, p.x),
                                    std::min(expected->minY, p.y), std::max(expected->maxY, p.y)};
        });
        const std::optional<FiniteBounds> found = points.PositiveBounds(positiveX, positiveY);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->minX, expected->minX) << positiveX << positiveY;
        EXPECT_EQ(found->maxX, expected->maxX) << positiveX << positiveY;
        EXPECT_EQ(found->minY, expected->minY) << positiveX << positiveY;
        EXPECT_EQ(found->maxY, expected->maxY) << positiveX << positiveY;
    }
    EXPECT_EQ(points.PositiveBounds(false, false)->minY, points.Bounds()->minY);

    SeriesPoints negative;
    negative.Insert(1, -1, 0, {});
    negative.Insert(2, 0, 0, {});
    EXPECT_FALSE(negative.PositiveBounds(false, true).has_value());
}

TEST(SeriesPoints, LabelsAndColoursStayWithTheirPoints) {
    SeriesPoints points;
    points.Insert(2, 20, 0x80000000u, "two");
    points.Insert(3, 30, 7, {});
    points.Insert(1, 10, 5, "one");
    EXPECT_EQ(points.Label(0), "one");
    EXPECT_EQ(points.Label(1), "two");
    EXPECT_EQ(points.Label(2), "");
    EXPECT_EQ(points.At(0).colour, 5u);
    EXPECT_EQ(points.At(1).colour, 0x80000000u);
    EXPECT_EQ(points.At(2).labelId, 0u); // an empty label is stored as none
}

} // namespace
