// The compact row storage of a table (TableRowList) and of a curve (MeasuredRows): what a row
// reads back as, however its lines and numbers are kept.
#include "analysis/measured/MeasuredRows.h"
#include "analysis/measured/TableRowList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Numbers(const RowValues& values) {
    return {values.begin(), values.end()};
}

TEST(TableRowListTest, ReadsBackEachRowByIndexAndInOrder) {
    const std::vector<double> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9};
    TableRowList rows(&numbers);
    rows.Append(2, 0, 2);
    rows.Append(3, 2, 2);
    rows.Append(4, 4, 2);
    rows.Append(6, 6, 3); // after a comment line, wider
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].line, 6);
    EXPECT_EQ(Numbers(rows[3].values), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(rows[1].line, 3);
    EXPECT_EQ(Numbers(rows[1].values), (std::vector<double>{3, 4}));
    std::vector<int> lines;
    for (const TableRow& row : rows) {
        lines.push_back(row.line);
        EXPECT_EQ(Numbers(row.values), Numbers(rows[lines.size() - 1].values));
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 6}));
    EXPECT_EQ(rows.back().line, 6);
}

struct LinesCase {
    const char* name;
    std::vector<int> lines;
};

class MeasuredRowsTest : public testing::TestWithParam<LinesCase> {};

TEST_P(MeasuredRowsTest, KeepsEveryLineAndValue) {
    const std::vector<int>& lines = GetParam().lines;
    MeasuredRows rows;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        rows.push_back({lines[index], -1.0 * static_cast<double>(index), 1e-10 * lines[index]});
    }
    ASSERT_EQ(rows.size(), lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        EXPECT_EQ(rows[index].line, lines[index]) << index;
        EXPECT_EQ(rows[index].voltage, -1.0 * static_cast<double>(index));
        EXPECT_EQ(rows[index].capacitance, 1e-10 * lines[index]);
    }
    const MeasuredRows middle = rows.Slice(1, lines.size() - 1);
    ASSERT_EQ(middle.size(), lines.size() - 2);
    EXPECT_EQ(middle.front().line, lines[1]);
    EXPECT_EQ(middle.back().line, lines[lines.size() - 2]);
}

INSTANTIATE_TEST_SUITE_P(Lines, MeasuredRowsTest,
                         testing::Values(LinesCase{"Consecutive", {5, 6, 7, 8}},
                                         LinesCase{"ThreeInterleaved", {5, 8, 11, 12, 13}},
                                         LinesCase{"Irregular", {2, 3, 9, 10, 30, 31, 33, 40}},
                                         LinesCase{"OneStepThenAnother", {5, 6, 9, 12, 15}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MeasuredRowsTest, HandsItsValuesOverWhole) {
    MeasuredRows rows;
    rows.push_back({3, -1.0, 2.0});
    rows.push_back({4, 0.0, 3.0});
    const std::vector<MeasuredPoint> values = rows.TakeValues();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].voltage, 0.0);
    EXPECT_EQ(values[1].capacitance, 3.0);
    EXPECT_TRUE(rows.empty());
}

} // namespace
