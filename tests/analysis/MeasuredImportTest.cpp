#include "analysis/measured/MeasuredImport.h"

#include "analysis/measured/ColumnHeadings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HeadingCase {
    const char* heading;
    const char* name;
    const char* unit;
    ColumnRole role;
};

class HeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingTest, SplitsNameAndUnit) {
    const Heading heading = SplitHeading(GetParam().heading);
    EXPECT_EQ(heading.name, GetParam().name);
    EXPECT_EQ(heading.unit, GetParam().unit);
    EXPECT_EQ(RoleOfName(heading.name), GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, HeadingTest,
    testing::Values(HeadingCase{"C(pF)", "C", "pF", ColumnRole::Capacitance},
                    HeadingCase{"Capacitance [nF]", "Capacitance", "nF", ColumnRole::Capacitance},
                    HeadingCase{"C (F/cm2)", "C", "F/cm2", ColumnRole::Capacitance},
                    HeadingCase{"Cp F cm-2", "Cp", "F cm-2", ColumnRole::Capacitance},
                    HeadingCase{"Cs/µF", "Cs", "µF", ColumnRole::Capacitance},
                    HeadingCase{"容量（pF）", "容量", "pF", ColumnRole::Capacitance},
                    HeadingCase{"Voltage [V]", "Voltage", "V", ColumnRole::Voltage},
                    HeadingCase{"VBias", "VBias", "", ColumnRole::Voltage},
                    HeadingCase{"Bias Voltage", "Bias Voltage", "", ColumnRole::Voltage},
                    HeadingCase{"V_mV", "V", "mV", ColumnRole::Voltage},
                    HeadingCase{"電圧(V)", "電圧", "V", ColumnRole::Voltage},
                    HeadingCase{"Vg", "Vg", "", ColumnRole::Voltage},
                    HeadingCase{"Vdc", "Vdc", "", ColumnRole::Voltage},
                    HeadingCase{"Freq", "Freq", "", ColumnRole::Frequency},
                    HeadingCase{"Temperature (°C)", "Temperature", "°C", ColumnRole::Temperature},
                    HeadingCase{"Rp [Ohm]", "Rp", "Ohm", ColumnRole::Other},
                    HeadingCase{"G", "G", "", ColumnRole::Other},
                    HeadingCase{"D", "D", "", ColumnRole::Other}));

struct ScaleCase {
    const char* unit;
    CapacitanceUnit expected;
    CapacitanceBasis basis;
};

class CapacitanceScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(CapacitanceScaleTest, ReadsTheUnit) {
    const auto scale = CapacitanceScaleOf(GetParam().unit);
    ASSERT_TRUE(scale) << GetParam().unit;
    EXPECT_EQ(scale->unit, GetParam().expected);
    EXPECT_EQ(scale->basis, GetParam().basis);
}

constexpr auto kDevice = CapacitanceBasis::PerDevice;
constexpr auto kArea = CapacitanceBasis::PerSquareCentimetre;

INSTANTIATE_TEST_SUITE_P(Units, CapacitanceScaleTest,
                         testing::Values(ScaleCase{"F", CapacitanceUnit::Farad, kDevice},
                                         ScaleCase{"pF", CapacitanceUnit::Picofarad, kDevice},
                                         ScaleCase{"nF", CapacitanceUnit::Nanofarad, kDevice},
                                         ScaleCase{"µF", CapacitanceUnit::Microfarad, kDevice},
                                         ScaleCase{"μF", CapacitanceUnit::Microfarad, kDevice},
                                         ScaleCase{"uF", CapacitanceUnit::Microfarad, kDevice},
                                         ScaleCase{"F/cm2", CapacitanceUnit::Farad, kArea},
                                         ScaleCase{"F/cm²", CapacitanceUnit::Farad, kArea},
                                         ScaleCase{"F cm-2", CapacitanceUnit::Farad, kArea},
                                         ScaleCase{"F·cm⁻²", CapacitanceUnit::Farad, kArea},
                                         ScaleCase{"nF/cm^2", CapacitanceUnit::Nanofarad, kArea}));

TEST(CapacitanceScaleTest, OtherUnitsAreNone) {
    for (const char* unit : {"", "Ohm", "V", "mF", "F/m2", "S"}) {
        EXPECT_FALSE(CapacitanceScaleOf(unit)) << unit;
    }
}

struct MetadataCase {
    const char* name;
    std::string key;
    std::string value;
    std::optional<double> area;
    std::optional<double> frequency;
    std::optional<double> temperature;
};

class MetadataTest : public testing::TestWithParam<MetadataCase> {};

TEST_P(MetadataTest, FindsTheValue) {
    const MetadataCase& sample = GetParam();
    const FileMetadata found = RecognisedMetadata({{3, sample.key, sample.value}}, '.');
    const auto value = [](const std::optional<FoundValue>& entry) {
        return entry ? std::optional(entry->value) : std::nullopt;
    };
    EXPECT_EQ(value(found.areaMm2), sample.area);
    EXPECT_EQ(value(found.frequencyHz), sample.frequency);
    EXPECT_EQ(value(found.temperatureK), sample.temperature);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MetadataTest,
    testing::Values(
        MetadataCase{"CellAreaInSquareCentimetres", "Cell Area (cm²)", "0.57", 57.0, {}, {}},
        MetadataCase{"AreaUnitAfterTheValue", "Area", "0.785 mm2", 0.785, {}, {}},
        MetadataCase{"JapaneseArea", "電極面積", "2 mm²", 2.0, {}, {}},
        MetadataCase{"SquareMetres", "Electrode area [m^2]", "1e-6", 1.0, {}, {}},
        MetadataCase{"AreaWithoutUnitIsNotGuessed", "Area", "0.5", {}, {}, {}},
        MetadataCase{"FrequencyInHz", "Frequency [Hz]", "1.0E5", {}, 1e5, {}},
        MetadataCase{"FrequencyInKilohertz", "周波数", "100 kHz", {}, 1e5, {}},
        MetadataCase{"FrequencyInMegahertz", "Freq", "1MHz", {}, 1e6, {}},
        MetadataCase{"FrequencyWithoutUnit", "Frequency", "50000", {}, 5e4, {}},
        MetadataCase{"TemperatureInKelvin", "Temperature [K]", "293", {}, {}, 293.0},
        MetadataCase{"TemperatureInCelsius", "温度", "25 ℃", {}, {}, 298.15},
        MetadataCase{"TemperatureInDegreesC", "Temp (°C)", "-10", {}, {}, 263.15},
        MetadataCase{"SomethingElse", "Sample name", "A-12", {}, {}, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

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
        ColumnCase{"FourColumns", "V\tCp\tG\tD\n-1\t2e-10\t1e-6\t0.01\n", {0, 1, {}, {}}, {}, true},
        ColumnCase{"CapacitanceNotFirst",
                   "Rp [Ohm];Capacitance [nF];Voltage (mV)\n1;2;3\n",
                   {2, 1, {}, {}},
                   Units(CapacitanceUnit::Nanofarad, kDevice, -3),
                   true},
        ColumnCase{"PerSquareCentimetre",
                   "Vg\tC (F/cm2)\n-1\t3e-8\n",
                   {0, 1, {}, {}},
                   Units(CapacitanceUnit::Farad, kArea),
                   true},
        ColumnCase{"OnlyVoltageNamed", "Bias,Value,Freq\n-1,2e-10,1e6\n", {0, 1, 2, {}}, {}, false},
        ColumnCase{"NoHeader", "-1 2e-10 5\n", {0, 1, {}, {}}, {}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Three sweeps one after the other, told apart by the frequency column.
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
        SweepCase{"SweepThereAndBackIsOne", "V C\n-2 1\n-1 2\n0 3\n-1 2\n-2 1\n", {5}, {"1"}},
        SweepCase{"RepeatedHeader", "V C\n-2 1\n-1 2\nV C\n0 3\n1 4\n", {2, 2}, {"1", "2"}},
        SweepCase{"TemperatureColumn",
                  "V\tC\tT (°C)\n-1\t1\t25.0\n0\t2\t25.2\n-1\t1\t50\n0\t2\t50.1\n",
                  {2, 2},
                  {"298.15 K", "323.15 K"}},
        SweepCase{
            "TemperatureRippleIsOneSweep", "V\tC\tTemp\n-1\t1\t300\n0\t2\t300.3\n", {2}, {"1"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SweepTest, RowsWithoutTheChosenColumnsAreLeftOutAndNamed) {
    const SweepSplit split = CurvesOf(ReadImport("V;C;G\n-1;2;3\n0;1\n", "file"));
    ASSERT_EQ(split.curves.size(), 1u);
    EXPECT_EQ(split.curves[0].rows.size(), 2u);
    EXPECT_TRUE(split.shortRows.empty());
    MeasuredImport import = ReadImport("V;C;G\n-1;2;3\n0;1\n", "file");
    import.columns.capacitance = 2;
    const SweepSplit other = CurvesOf(import);
    EXPECT_EQ(other.shortRows, std::vector<int>{3});
}

TEST(ImportTest, MetadataIsProposedAndCurvesWithoutColumnsTakeIt) {
    const MeasuredImport import = ReadImport(
        "Cell Area (cm²)\t0.57\nFrequency [Hz]:\t1.0E5\nTemperature [K]:\t293\n\nV\tC\n-1\t2\n",
        "export.txt");
    EXPECT_EQ(import.areaMm2, 57.0);
    EXPECT_EQ(import.frequencyHz, 1e5);
    EXPECT_EQ(import.temperatureK, 293.0);
    ASSERT_TRUE(import.metadata.areaMm2);
    EXPECT_EQ(import.metadata.areaMm2->line, 1);
    const SweepSplit split = CurvesOf(import);
    ASSERT_EQ(split.curves.size(), 1u);
    EXPECT_EQ(split.curves[0].frequencyHz, 1e5);
    EXPECT_EQ(split.curves[0].temperatureK, 293.0);
}

} // namespace
