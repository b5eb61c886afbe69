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
    EXPECT_EQ(RoleOfHeading(heading), GetParam().role);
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
                    HeadingCase{"D", "D", "", ColumnRole::Other},
                    // Electrode potentials, with the reference after "vs".
                    HeadingCase{"E", "E", "", ColumnRole::Voltage},
                    HeadingCase{"Ewe", "Ewe", "", ColumnRole::Voltage},
                    HeadingCase{"<Ewe>/V", "<Ewe>", "V", ColumnRole::Voltage},
                    HeadingCase{"Ewe/V", "Ewe", "V", ColumnRole::Voltage},
                    HeadingCase{"E/V", "E", "V", ColumnRole::Voltage},
                    HeadingCase{"Potential", "Potential", "", ColumnRole::Voltage},
                    HeadingCase{"Potential (V)", "Potential", "V", ColumnRole::Voltage},
                    HeadingCase{"E vs RHE (V)", "E vs RHE", "V", ColumnRole::Voltage},
                    HeadingCase{"E (V vs Ag/AgCl)", "E", "V vs Ag/AgCl", ColumnRole::Voltage},
                    HeadingCase{"U (V)", "U", "V", ColumnRole::Voltage},
                    HeadingCase{"Measured Voltage [V]", "Measured Voltage", "V",
                                ColumnRole::Voltage},
                    HeadingCase{"Nominal Voltage [V]", "Nominal Voltage", "V", ColumnRole::Voltage},
                    // Times are never temperatures nor voltages; T is a temperature.
                    HeadingCase{"t/s", "t", "s", ColumnRole::Time},
                    HeadingCase{"t_s", "t", "s", ColumnRole::Time},
                    HeadingCase{"t (s)", "t", "s", ColumnRole::Time},
                    HeadingCase{"time/s", "time", "s", ColumnRole::Time},
                    HeadingCase{"Time", "Time", "", ColumnRole::Time},
                    HeadingCase{"t", "t", "", ColumnRole::Time},
                    HeadingCase{"T", "T", "", ColumnRole::Temperature},
                    HeadingCase{"T (K)", "T", "K", ColumnRole::Temperature}));

TEST(HeadingTest, ReferenceElectrodeAndPreference) {
    EXPECT_EQ(ReferenceOfHeading(SplitHeading("E (V vs Ag/AgCl)")), "Ag/AgCl");
    EXPECT_EQ(ReferenceOfHeading(SplitHeading("E vs RHE (V)")), "RHE");
    EXPECT_EQ(ReferenceOfHeading(SplitHeading("Ewe/V")), "");
    EXPECT_EQ(VoltExponent("V vs SCE"), 0);
    EXPECT_GT(PreferenceOf("Measured Voltage"), PreferenceOf("V"));
    EXPECT_GT(PreferenceOf("V"), PreferenceOf("Nominal Voltage"));
    EXPECT_GT(PreferenceOf("Cp"), PreferenceOf("C"));
    EXPECT_GT(PreferenceOf("C"), PreferenceOf("Cs"));
}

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
        MetadataCase{"SomethingElse", "Sample name", "A-12", {}, {}, {}},
        MetadataCase{"KeyEndsInFrequency", "LCR measurement frequency", "1.00E+03 Hz", {}, 1e3, {}},
        MetadataCase{"KeyEndsInArea", "Electrode surface area", "0.785 cm²", 78.5, {}, {}},
        MetadataCase{"CelsiusRoundedAsWritten", "temperature [C]", "-20.00", {}, {}, 253.15},
        // A value is a number only when the whole of it reads as one.
        MetadataCase{"DecimalCommaInAPointFile", "Area [mm2]", "1,5", 1.5, {}, {}},
        MetadataCase{"ThousandsOrDecimalIsNoNumber", "Area [mm2]", "1,500", {}, {}, {}},
        MetadataCase{"TwoPoints", "Area [mm2]", "1.5.2", {}, {}, {}},
        MetadataCase{"ExponentWithoutDigits", "Area [mm2]", "2e", {}, {}, {}},
        MetadataCase{"TrailingText", "Area [mm2]", "1.5e-2x", {}, {}, {}},
        MetadataCase{"BelowAbsoluteZero", "Temperature [°C]", "-300", {}, {}, {}},
        MetadataCase{"NotFinite", "Frequency [GHz]", "1e300", {}, {}, {}},
        MetadataCase{"UnitOfAnotherKind", "Frequency", "5 V", {}, {}, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MetadataTest, ValuesThatDoNotReadAreNamed) {
    const FileMetadata found = RecognisedMetadata({{2, "Area [mm2]", "1.5.2"},
                                                   {3, "Area [mm2]", "2"},
                                                   {4, "Temperature [°C]", "-300"},
                                                   {5, "Frequency [GHz]", "1e300"},
                                                   {6, "Operator", "1.5.2"}},
                                                  '.');
    ASSERT_TRUE(found.areaMm2);
    EXPECT_EQ(found.areaMm2->value, 2.0);
    EXPECT_FALSE(found.temperatureK);
    EXPECT_FALSE(found.frequencyHz);
    std::vector<std::string> texts;
    for (const UnreadValue& unread : found.unread) {
        texts.push_back(UnreadValueText(unread));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "メタデータの電極面積「1.5.2」(2 行目) を数として読めません",
                         "メタデータの温度「-300」(4 行目) は 0 K 以下です",
                         "メタデータの周波数「1e300」(5 行目) は倍精度の範囲を超えています"}));
}

// In a CSV a value after a tab or a colon keeps its decimal comma.
TEST(MetadataTest, DecimalCommaAfterATabInACsv) {
    const MeasuredImport import = ReadImport("Area [mm2]\t1,5\nV,C\n-1,2e-10\n0,3e-10\n", "f");
    EXPECT_EQ(import.table.format.separator, FieldSeparator::Comma);
    EXPECT_EQ(import.areaMm2, 1.5);
}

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

struct NotesCase {
    const char* name;
    std::string file;
    std::vector<std::size_t> sizes;
    std::vector<std::string> names;
    std::vector<std::string> notes;
};

class ImportNotesTest : public testing::TestWithParam<NotesCase> {};

// Every line that is no row, and every row left out, is counted and named by its line.
TEST_P(ImportNotesTest, SaysWhatWasLeftOut) {
    const MeasuredImport import = ReadImport(GetParam().file, "file");
    const SweepSplit split = CurvesOf(import);
    std::vector<std::size_t> sizes;
    std::vector<std::string> names;
    for (const MeasuredCurve& curve : split.curves) {
        sizes.push_back(curve.rows.size());
        names.push_back(curve.name);
    }
    EXPECT_EQ(sizes, GetParam().sizes);
    EXPECT_EQ(names, GetParam().names);
    EXPECT_EQ(ImportNotes(import, split), GetParam().notes);
}

std::string Ramp(double low, double step, int count, const std::string& extra = "") {
    std::string rows;
    for (int index = 0; index < count; ++index) {
        rows += std::to_string(low + step * index) + ",1e-10" + extra + "\n";
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportNotesTest,
    testing::Values(
        NotesCase{"MissingValuesAfterTheHeader",
                  "V,C\nN/A,N/A\n" + Ramp(-3, 0.5, 6),
                  {6},
                  {"1"},
                  {"読めない行を 1 行飛ばしました (2 行目)"}},
        NotesCase{"RepeatedMarkerIsNoHeaderNorCurve",
                  "V,C\nOVERFLOW\n" + Ramp(-3, 0.25, 18) + "OVERFLOW\n" + Ramp(1.5, 0.25, 4),
                  {22},
                  {"1"},
                  {"読めない行を 2 行飛ばしました (2, 21 行目)"}},
        NotesCase{"EachBadLineByItsNumber",
                  "V,C\n" + Ramp(-3, 0.5, 3) + "-3.0,1k-10\n" + Ramp(-1.5, 0.5, 3) + "-3.0,1k-10\n",
                  {6},
                  {"1"},
                  {"読めない行を 2 行飛ばしました (5, 9 行目)"}},
        NotesCase{"InstrumentSentinels",
                  "V,C\n" + Ramp(-3, 0.5, 3) + "-1.5,9.9E37\n9.91E37,1e-10\n" + Ramp(0, 0.5, 3),
                  {6},
                  {"1"},
                  {"V か C が測定器の範囲外・無効を示す値 (9.9E37、9.91E37) の行を 2 行除きました "
                   "(5, 6 行目)"}},
        NotesCase{"TextWhereCShouldBe",
                  "V,C,G\n" + Ramp(-3, 0.5, 5, ",3") + "-0.5,--,3\n",
                  {5},
                  {"1"},
                  {"選んだ V か C が数でない行を 1 行除きました (7 行目)"}},
        NotesCase{"JitteryStartAndOneRowBackAtZero",
                  "V,C\n0.21,1e-10\n-1.62,1e-10\n2.11,1e-10\n-3.34,1e-10\n" + Ramp(-3, 0.25, 15) +
                      "0,1e-10\n",
                  {15},
                  {"1"},
                  {"曲線にならない5点未満の点の並びを 5 行除きました (2, 3, 4, 5, 21 行目)"}},
        NotesCase{"UpThenDown",
                  "V,C\n" + Ramp(-3, 0.5, 7) + Ramp(0, -0.5, 7).substr(14),
                  {7, 6},
                  {"↑", "↓"},
                  {}},
        NotesCase{"InterleavedFrequenciesWithWaitingRows",
                  "E,f,C\n-1,0,0\n-1,100,1e-10\n-1,1000,2e-10\n-0.5,0,0\n-0.5,100.05,1e-10\n"
                  "-0.5,1000,2e-10\n0,100,1e-10\n0,999.9,2e-10\n",
                  {3, 3},
                  {"100 Hz", "1 kHz"},
                  {"周波数 0 Hz の行 (測定ではありません)を 2 行除きました (2, 5 行目)"}},
        NotesCase{"VoltageTakenByPosition",
                  "t/s\tSignal\tC\n0\t-1\t1e-10\n5\t0\t2e-10\n",
                  {2},
                  {"1"},
                  {"見出しに V の列がないため、「Signal」を V としました: 列を確かめてください"}},
        NotesCase{"UnreadMetadata",
                  "Area [mm2]: 1.5.2\nV,C\n-1,1e-10\n0,2e-10\n",
                  {2},
                  {"1"},
                  {"メタデータの電極面積「1.5.2」(1 行目) を数として読めません"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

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
