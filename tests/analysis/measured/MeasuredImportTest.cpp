#include "analysis/measured/MeasuredImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
