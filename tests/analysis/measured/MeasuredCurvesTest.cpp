#include "analysis/measured/MeasuredCurves.h"

#include "analysis/measured/MeasuredImport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

constexpr auto kDevice = CapacitanceBasis::PerDevice;
constexpr auto kArea = CapacitanceBasis::PerSquareCentimetre;

struct ColumnCase {
    const char* name;
    std::string file;
    ColumnChoice columns;
    ImportUnits units;
    bool named;
};

class ColumnChoiceTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnChoiceTest, ChoosesByName) {
    const MeasuredImport import = ReadImport(GetParam().file, "file");
    EXPECT_EQ(import.columns, GetParam().columns);
    EXPECT_EQ(import.units, GetParam().units);
    EXPECT_EQ(ColumnsNamed(import.table, import.columns), GetParam().named);
}

ImportUnits Units(CapacitanceUnit unit, CapacitanceBasis basis = kDevice, int voltExponent = 0) {
    ImportUnits units;
    units.capacitance = {unit, basis};
    units.voltExponent = voltExponent;
    return units;
}

ImportUnits WithLoss(ImportUnits units, LossKind kind, int exponent,
                     CapacitanceCircuit circuit = CapacitanceCircuit::Parallel) {
    units.loss = kind;
    units.lossExponent = exponent;
    units.circuit = circuit;
    return units;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ColumnChoiceTest,
    testing::Values(
        ColumnCase{"Picofarad",
                   "V,C(pF)\n-1,200\n0,300\n",
                   {0, 1, {}, {}},
                   Units(CapacitanceUnit::Picofarad),
                   true},
        ColumnCase{"NoUnitIsFaradPerDevice", "V,C\n-1,2e-10\n", {0, 1, {}, {}}, {}, true},
        ColumnCase{"Swapped",
                   "C(pF),V\n200,-1\n300,0\n",
                   {1, 0, {}, {}},
                   Units(CapacitanceUnit::Picofarad),
                   true},
        ColumnCase{"FourColumnsGBeforeD",
                   "V\tCp\tG\tD\n-1\t2e-10\t1e-6\t0.01\n",
                   {0, 1, {}, {}, 2},
                   WithLoss({}, LossKind::Conductance, 0),
                   true},
        ColumnCase{"CapacitanceNotFirst",
                   "Rp [Ohm];Capacitance [nF];Voltage (mV)\n1;2;3\n",
                   {2, 1, {}, {}, 0},
                   WithLoss(Units(CapacitanceUnit::Nanofarad, kDevice, -3),
                            LossKind::ParallelResistance, 0),
                   true},
        ColumnCase{"SeriesCircuitWithRsInKiloohms",
                   "V,Cs (pF),Rs [kOhm],G (uS)\n-1,200,1,3\n",
                   {0, 1, {}, {}, 2},
                   WithLoss(Units(CapacitanceUnit::Picofarad), LossKind::SeriesResistance, 3,
                            CapacitanceCircuit::Series),
                   true},
        ColumnCase{"PlainCBesideRsIsSeries",
                   "V,C,ESR (Ohm)\n-1,2e-10,50\n",
                   {0, 1, {}, {}, 2},
                   WithLoss({}, LossKind::SeriesResistance, 0, CapacitanceCircuit::Series),
                   true},
        ColumnCase{"CpBesideRsHasNoLoss", "V,Cp,Rs\n-1,2e-10,50\n", {0, 1, {}, {}}, {}, true},
        ColumnCase{"LossInAnUnknownUnitIsNotRead",
                   "V,Cp,G (S/cm2),tan δ\n-1,2e-10,1e-6,0.1\n",
                   {0, 1, {}, {}, 3},
                   WithLoss({}, LossKind::Dissipation, 0),
                   true},
        ColumnCase{"PerSquareCentimetre",
                   "Vg\tC (F/cm2)\n-1\t3e-8\n",
                   {0, 1, {}, {}},
                   Units(CapacitanceUnit::Farad, kArea),
                   true},
        ColumnCase{"OnlyVoltageNamed", "Bias,Value,Freq\n-1,2e-10,1e6\n", {0, 1, 2, {}}, {}, false},
        ColumnCase{"NoHeader", "-1 2e-10 5\n", {0, 1, {}, {}}, {}, false},
        ColumnCase{"MeasuredOverNominalCpOverCs",
                   "Nominal V,Measured V,Cs,Cp\n-1,-0.999,2e-10,1.9e-10\n",
                   {1, 3, {}, {}},
                   {},
                   true},
        ColumnCase{"TimeIsNoTemperature",
                   "t/s,Ewe/V,C/nF\n0,-0.5,2\n5,-0.4,2.1\n",
                   {1, 2, {}, {}},
                   Units(CapacitanceUnit::Nanofarad),
                   true},
        ColumnCase{"TimeIsNotTakenByPosition",
                   "Time\tSignal\tC\n06:59:32\t-1\t2e-10\n07:00:02\t0\t3e-10\n",
                   {1, 2, {}, {}},
                   {},
                   false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Three sweeps one after the other, told apart by the frequency column.
// The loss column's values reach each row in SI units; a row without one has NaN.
TEST(SweepTest, RowsCarryTheirLossInSiUnits) {
    const MeasuredImport import =
        ReadImport("V,Cp (pF),G (mS)\n-2,100,0.5\n-1.5,110,\n-1,120,0.25\n-0.5,130,1\n"
                   "0,140,2\n",
                   "g.csv");
    const SweepSplit split = CurvesOf(import);
    ASSERT_EQ(split.curves.size(), 1u);
    const MeasuredRows& rows = split.curves[0].rows;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].loss, 5e-4);
    EXPECT_TRUE(std::isnan(rows[1].loss));
    EXPECT_EQ(rows[2].loss, 2.5e-4);
    EXPECT_EQ(rows[4].loss, 2e-3);
    EXPECT_EQ(rows.Losses().size(), 5u);
}

TEST(SweepTest, FrequencyColumnSplitsTheSweeps) {
    std::string file = "VBias,C,G,Freq\n";
    for (const char* frequency : {"1000000", "200000", "100000"}) {
        for (int step = 0; step <= 10; ++step) {
            file += std::to_string(-2.0 + 0.2 * step) + ",1e-10,1e-6," + frequency + "\n";
        }
    }
    const MeasuredImport import = ReadImport(file, "three.csv");
    const SweepSplit split = CurvesOf(import);
    ASSERT_EQ(split.curves.size(), 3u);
    EXPECT_EQ(split.curves[0].name, "1 MHz");
    EXPECT_EQ(split.curves[1].name, "200 kHz");
    EXPECT_EQ(split.curves[2].name, "100 kHz");
    EXPECT_EQ(split.curves[1].frequencyHz, 2e5);
    for (const MeasuredCurve& curve : split.curves) {
        EXPECT_EQ(curve.rows.size(), 11u);
    }
    EXPECT_EQ(split.curves[2].rows.front().line, 24);
}

struct SweepCase {
    const char* name;
    std::string file;
    std::vector<std::size_t> sizes;
    std::vector<std::string> names;
};

class SweepSplitTest : public testing::TestWithParam<SweepCase> {};

TEST_P(SweepSplitTest, SplitsWhereASweepStartsAgain) {
    const SweepSplit split = CurvesOf(ReadImport(GetParam().file, "file"));
    std::vector<std::size_t> sizes;
    std::vector<std::string> names;
    for (const MeasuredCurve& curve : split.curves) {
        sizes.push_back(curve.rows.size());
        names.push_back(curve.name);
    }
    EXPECT_EQ(sizes, GetParam().sizes);
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SweepSplitTest,
    testing::Values(
        SweepCase{"OneSweep", "V C\n-2 1\n-1 2\n0 3\n", {3}, {"1"}},
        SweepCase{"VoltageJumpsBack",
                  "V C\n-3 1\n-2 1\n-1 2\n0 3\n-3 1\n-2 1\n-1 2\n",
                  {4, 3},
                  {"1", "2"}},
        SweepCase{
            "DownwardSweepsJumpUp", "V C\n0 3\n-1 2\n-2 1\n-3 1\n0 3\n-1 2\n", {4, 2}, {"1", "2"}},
        SweepCase{
            "SweepThereAndBackIsTwo", "V C\n-2 1\n-1 2\n0 3\n-1 2\n-2 1\n", {3, 2}, {"↑", "↓"}},
        SweepCase{"RepeatedHeader", "V C\n-2 1\n-1 2\nV C\n0 3\n1 4\n", {2, 2}, {"1", "2"}},
        SweepCase{"TemperatureColumn",
                  "V\tC\tT (°C)\n-1\t1\t25.0\n0\t2\t25.2\n-1\t1\t50\n0\t2\t50.1\n",
                  {2, 2},
                  {"298.2 K", "323.2 K"}},
        SweepCase{
            "TemperatureRippleIsOneSweep", "V\tC\tTemp\n-1\t1\t300\n0\t2\t300.3\n", {2}, {"1"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SweepTest, RowsWithoutTheChosenColumnsAreLeftOutAndNamed) {
    const SweepSplit split = CurvesOf(ReadImport("V;C;G\n-1;2;3\n0;1\n", "file"));
    ASSERT_EQ(split.curves.size(), 1u);
    EXPECT_EQ(split.curves[0].rows.size(), 2u);
    EXPECT_TRUE(split.leftOut.empty());
    MeasuredImport import = ReadImport("V;C;G\n-1;2;3\n0;1\n", "file");
    import.columns.capacitance = 2;
    const SweepSplit other = CurvesOf(import);
    ASSERT_EQ(other.leftOut.size(), 1u);
    EXPECT_EQ(other.leftOut[0].line, 3);
    EXPECT_EQ(other.leftOut[0].reason, LeftOutReason::ShortRow);
}

} // namespace
