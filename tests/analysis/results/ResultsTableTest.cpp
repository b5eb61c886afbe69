#include "analysis/results/ResultsTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

CurveResult Fitted(const std::string& file, double temperature, double density, double potential) {
    CurveResult row;
    row.file = file;
    row.curve = "1";
    row.temperatureK = temperature;
    row.points = 56;
    row.range = VoltageRange{-3.0, 0.3};
    row.donorDensity = density;
    row.donorDensityError = density * 1.3e-4;
    row.diffusionPotential = potential;
    row.diffusionPotentialError = 0.0048123;
    row.rSquared = 0.99998765;
    return row;
}

CurveResult Failed(const std::string& file, const std::string& warning) {
    CurveResult row;
    row.file = file;
    row.curve = "2";
    row.warnings = {warning, "C ≤ 0 の行を 1 行除きました (4 行目)"};
    return row;
}

std::vector<ResultRow> Rows() {
    return {{0, Fitted("b.csv", 350, 1.00023e16, 0.79921), false},
            {1, Failed("a.csv", "範囲内の測定点が2点未満のため当てはめられません (0 点)"), false},
            {2, Fitted("c.csv", 300, 3e15, 0.81), false}};
}

NumberSettings Comma() {
    NumberSettings settings;
    settings.decimalSeparator = ",";
    return settings;
}

TEST(ResultsTableTest, RowTextsFollowTheHeadings) {
    ResultRow row{0, Fitted("b.csv", 350, 1.00023e16, 0.79921), false};
    row.values.frequencyHz = 1e6;
    row.values.areaMm2 = 0.785;
    row.values.permittivity = 11.9;
    EXPECT_EQ(ResultHeadings().size(), static_cast<std::size_t>(kResultColumnCount));
    row.values.device.temperatureUsedK = 350;
    row.values.device.barrierEv = 0.76153;
    row.values.device.barrierErrorEv = 0.00092;
    row.values.device.biasV = -1;
    row.values.device.densityAtBias = 2e16;
    row.values.device.lossyPoints = 0;
    EXPECT_EQ(ResultTexts(row, Comma()), (std::vector<std::string>{"b.csv",
                                                                   "1",
                                                                   "350",
                                                                   "1 MHz",
                                                                   "56",
                                                                   "-3 〜 0,3",
                                                                   "(1,00023 ± 0,00013) × 10¹⁶",
                                                                   "0,7992 ± 0,0048",
                                                                   "0,999988",
                                                                   "0,785",
                                                                   "11,9",
                                                                   "",
                                                                   "0,76153 ± 0,00092 (350 K)",
                                                                   "",
                                                                   "",
                                                                   "2 × 10¹⁶ (-1 V)",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "0"}));
    const ResultRow failed{1, Failed("a.csv", "なし"), false};
    EXPECT_EQ(ResultTexts(failed, {}),
              (std::vector<std::string>{
                  "a.csv", "2", "", "", "", "",
                  "",      "",  "", "", "", "なし; C ≤ 0 の行を 1 行除きました (4 行目)",
                  "",      "",  "", "", "", "",
                  "",      "",  ""}));
    EXPECT_EQ(ResultTexts({1, Failed("a.csv", "なし"), true}, {}).at(11), "計算中");
}

struct SortCase {
    const char* name;
    ResultColumn column;
    bool ascending;
    std::vector<std::size_t> order;
};

// The case by its name in failure messages, not as bytes.
void PrintTo(const SortCase& row, std::ostream* stream) {
    *stream << row.name;
}

class SortTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortTest, RowsWithoutTheValueGoLast) {
    std::vector<ResultRow> rows = Rows();
    SortResults(rows, GetParam().column, GetParam().ascending);
    std::vector<std::size_t> order;
    for (const ResultRow& row : rows) {
        order.push_back(row.curve);
    }
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortTest,
    testing::Values(SortCase{"FileUp", ResultColumn::File, true, {1, 0, 2}},
                    SortCase{"FileDown", ResultColumn::File, false, {2, 0, 1}},
                    SortCase{"TemperatureUp", ResultColumn::Temperature, true, {2, 0, 1}},
                    SortCase{"TemperatureDown", ResultColumn::Temperature, false, {0, 2, 1}},
                    SortCase{"DensityUp", ResultColumn::Density, true, {2, 0, 1}},
                    SortCase{"PotentialDown", ResultColumn::Potential, false, {2, 0, 1}},
                    SortCase{"RangeEqualKeepOrder", ResultColumn::Range, true, {0, 2, 1}},
                    SortCase{"WarningsUp", ResultColumn::Warnings, true, {0, 2, 1}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ResultsTableTest, TabSeparatedCopyHasTheBatchColumnsWithTheUsersSeparator) {
    std::vector<ResultRow> rows = Rows();
    rows[1].values.file = "a\tb.csv";
    rows[0].values.device.temperatureUsedK = 295.5; // the device's columns too, after the others
    rows[0].values.device.barrierEv = 0.7345;
    rows[0].values.device.lossyPoints = 7;
    EXPECT_EQ(
        ResultsTabSeparated({rows[0], rows[1]}, Comma()),
        "file\tcurve\ttemperature_K\tfrequency_Hz\tpoints\trange_low_V\trange_high_V\t"
        "N_D_cm-3\tN_D_stderr_cm-3\tV_d_V\tV_d_stderr_V\tR2\twarnings\tarea_mm2\t"
        "permittivity\tpolarity\tintercept_V\tflatband_V\ttemperature_used_K\tbarrier_eV\t"
        "barrier_stderr_eV\tW0_nm\tE_max_V_per_cm\tbias_V\tN_CV_at_bias_cm-3\tW_at_bias_nm\t"
        "full_depletion_V\tfull_depletion_stderr_V\tthickness_um\tresistivity_ohm_cm\t"
        "lossy_points\tflatband_RHE_V\n"
        "b.csv\t1\t350\t\t56\t-3\t0,3\t1,00023e+16\t1,300299e+12\t0,79921\t0,0048123\t"
        "0,99998765\t\t\t\t\t\t\t295,5\t0,7345\t\t\t\t\t\t\t\t\t\t\t7\t\n"
        "a b.csv\t2\t\t\t\t\t\t\t\t\t\t\t範囲内の測定点が2点未満のため当てはめられません "
        "(0 点); C ≤ 0 の行を 1 行除きました (4 行目)\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n");
}

TEST(ResultsTableTest, AHeadingChosenAgainTurnsTheOrder) {
    const ResultsOrder loaded;
    EXPECT_FALSE(loaded.column);
    const ResultsOrder byT = loaded.By(ResultColumn::Temperature);
    EXPECT_TRUE(byT.column == ResultColumn::Temperature && byT.ascending);
    EXPECT_FALSE(byT.By(ResultColumn::Temperature).ascending);
    EXPECT_TRUE(byT.By(ResultColumn::Temperature).By(ResultColumn::Temperature).ascending);
    const ResultsOrder byF = byT.By(ResultColumn::Temperature).By(ResultColumn::Frequency);
    EXPECT_TRUE(byF.column == ResultColumn::Frequency && byF.ascending);
}

} // namespace
