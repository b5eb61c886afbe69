#include "calculation/analysis/MeasuredTextReader.h"

#include "calculation/analysis/AnalysisErrors.h"
#include "calculation/analysis/MeasuredUnits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    int line;
    double voltage;
    double capacitance;
};

struct FormCase {
    const char* name;
    std::string text;
    std::string decimalSeparator;
    std::vector<Row> rows;
    std::optional<std::string> header;
    std::vector<int> rejectedLines;
};

class ReadFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(ReadFormTest, ReadsTheRows) {
    const FormCase& sample = GetParam();
    NumberSettings settings;
    settings.decimalSeparator = sample.decimalSeparator;
    const MeasuredTable table = ReadMeasuredText(sample.text, settings);
    ASSERT_EQ(table.rows.size(), sample.rows.size());
    for (std::size_t index = 0; index < sample.rows.size(); ++index) {
        EXPECT_EQ(table.rows[index].line, sample.rows[index].line) << index;
        EXPECT_EQ(table.rows[index].voltage, sample.rows[index].voltage) << index;
        EXPECT_EQ(table.rows[index].capacitance, sample.rows[index].capacitance) << index;
    }
    EXPECT_EQ(table.header, sample.header);
    std::vector<int> rejectedLines;
    for (const RejectedRow& row : table.rejected) {
        rejectedLines.push_back(row.line);
    }
    EXPECT_EQ(rejectedLines, sample.rejectedLines);
}

const std::vector<Row> kTwoRows{{1, -1.0, 2e-10}, {2, 0.5, 3e-10}};

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadFormTest,
    testing::Values(
        FormCase{"Csv", "-1,2e-10\n0.5,3e-10\n", ".", kTwoRows, {}, {}},
        FormCase{"CsvWithSpaces", "-1, 2e-10\n0.5 ,  3e-10\n", ".", kTwoRows, {}, {}},
        FormCase{"Tsv", "-1\t2e-10\n0.5\t3e-10\n", ".", kTwoRows, {}, {}},
        FormCase{"WhiteSpace", "  -1   2e-10\n0.5 \t 3E-10  \n", ".", kTwoRows, {}, {}},
        FormCase{"Semicolons", "-1;2e-10\n0.5;3e-10\n", ".", kTwoRows, {}, {}},
        FormCase{"QuotedCsv", "\"-1\",\"2e-10\"\n\"0.5\",\"3e-10\"\n", ".", kTwoRows, {}, {}},
        FormCase{"LastLineWithoutLineEnd", "-1 2e-10\n0.5 3e-10", ".", kTwoRows, {}, {}},
        FormCase{"PlusSigns", "+0.5 +3e-10\n", ".", {{1, 0.5, 3e-10}}, {}, {}},
        FormCase{"HeaderCommentsBlankLinesCrLf",
                 "\xEF\xBB\xBF# bias sweep, 1 MHz\r\n\r\n\"V\",\"C (pF)\"\r\n-1,200\r\n"
                 "   # second half\r\n0.5,300\r\n",
                 ".",
                 {{4, -1.0, 200.0}, {6, 0.5, 300.0}},
                 "\"V\",\"C (pF)\"",
                 {}},
        FormCase{"HeaderWithDigits",
                 "Voltage1 C2\n-1 2e-10\n",
                 ".",
                 {{2, -1.0, 2e-10}},
                 "Voltage1 C2",
                 {}},
        FormCase{"DecimalCommaWithSpace", "-0,5 1,25e-10\n", ",", {{1, -0.5, 1.25e-10}}, {}, {}},
        FormCase{"DecimalCommaWithTab", "-0,5\t1,25e-10\n", ",", {{1, -0.5, 1.25e-10}}, {}, {}},
        FormCase{
            "DecimalCommaWithSemicolon", "-0,5;1,25e-10\n", ",", {{1, -0.5, 1.25e-10}}, {}, {}},
        FormCase{"PointsUnderDecimalComma", "-0.5,1.25e-10\n", ",", {{1, -0.5, 1.25e-10}}, {}, {}},
        FormCase{"CommaBetweenIntegersUnderDecimalComma", "-1,2\n", ",", {{1, -1.0, 2.0}}, {}, {}},
        FormCase{"TwoReadingsUnderDecimalComma", "1 ,2\n", ",", {}, {}, {1}},
        FormCase{"FourCommasUnderDecimalComma", "-0,5,1,2\n", ",", {}, {}, {1}},
        FormCase{"NumberFirstIsNoHeader", "0.1,abc\n-1,2e-10\n", ".", {{2, -1.0, 2e-10}}, {}, {1}},
        FormCase{"OnlyTheFirstLineCanBeAHeader",
                 "V C\n-1 2e-10\nV C\n",
                 ".",
                 {{2, -1.0, 2e-10}},
                 "V C",
                 {3}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MeasuredTextReaderTest, PicofaradFileWithHeader) {
    const std::string file = "V (V),C (pF)\n-2,150\n-1,200\n0,300\n";
    const MeasuredTable table = ReadMeasuredText(file, {});
    EXPECT_EQ(table.header, "V (V),C (pF)");
    const auto points =
        ToMeasuredPoints(table.rows, CapacitanceUnit::Picofarad, CapacitanceBasis::PerDevice, 1.0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].voltage, -2.0);
    EXPECT_NEAR(points[0].capacitance, 1.5e-10, 1e-24);
    EXPECT_NEAR(points[2].capacitance, 3e-10, 1e-24);
}

// Cells copied from a spreadsheet: tabs, CR LF, no line end after the last row.
TEST(MeasuredTextReaderTest, PastedBlock) {
    const MeasuredTable table = ReadMeasuredText("-2\t150\r\n-1\t200\r\n0\t300", {});
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[2].line, 3);
    EXPECT_EQ(table.rows[2].capacitance, 300.0);
    EXPECT_TRUE(table.rejected.empty());
}

TEST(MeasuredTextReaderTest, BadRowsAreNamedWithTheirLines) {
    const std::string file = "V,C\n-1,2e-10\nabc\n0.5,1,2\n1,\ninf,2e-10\n1e400,2e-10\n0,3e-10\n";
    const MeasuredTable table = ReadMeasuredText(file, {});
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].line, 8);
    EXPECT_EQ(RejectedRowsMessage(table.rejected), "次の行は V と C の2つの数値として読めません:\n"
                                                   "  3行目: abc\n"
                                                   "  4行目: 0.5,1,2\n"
                                                   "  5行目: 1,\n"
                                                   "  6行目: inf,2e-10\n"
                                                   "  7行目: 1e400,2e-10\n"
                                                   "これらの行を飛ばして読み込みますか?");
}

TEST(MeasuredTextReaderTest, ManyBadRowsAreCountedAfterTheFirstTen) {
    std::string file = "-1 2e-10\n";
    for (int index = 0; index < 12; ++index) {
        file += "x\n";
    }
    const std::string message = RejectedRowsMessage(ReadMeasuredText(file, {}).rejected);
    EXPECT_NE(message.find("  11行目: x\n  ほか 2 行\n"), std::string::npos) << message;
    EXPECT_EQ(message.find("12行目"), std::string::npos);
}

TEST(MeasuredTextReaderTest, TextWithoutPointsIsAnError) {
    for (const char* text : {"", "\r\n  \n", "# only a comment\n", "V,C\n# nothing measured\n"}) {
        try {
            ReadMeasuredText(text, {});
            FAIL() << "no exception for \"" << text << "\"";
        } catch (const EMeasuredDataError& error) {
            EXPECT_EQ(error.Message(),
                      "測定点がありません (空のデータか、コメントと見出しだけです)");
        }
    }
}

TEST(MeasuredTextReaderTest, OnlyBadRowsLeaveNoPoints) {
    const MeasuredTable table = ReadMeasuredText("1 2 3\n", {});
    EXPECT_EQ(table.rejected.size(), 1u);
    EXPECT_THROW(
        ToMeasuredPoints(table.rows, CapacitanceUnit::Farad, CapacitanceBasis::PerDevice, 1.0),
        EMeasuredDataError);
}

struct UnitCase {
    const char* name;
    CapacitanceUnit unit;
    CapacitanceBasis basis;
    double areaMm2;
    double farads; // for a C of 2 in the file
};

class UnitTest : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitTest, ConvertsToFaradsPerDevice) {
    const UnitCase& sample = GetParam();
    const auto points =
        ToMeasuredPoints({{1, -1.0, 2.0}}, sample.unit, sample.basis, sample.areaMm2);
    EXPECT_DOUBLE_EQ(points[0].capacitance, sample.farads);
    EXPECT_EQ(points[0].voltage, -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitTest,
    testing::Values(
        UnitCase{"Farad", CapacitanceUnit::Farad, CapacitanceBasis::PerDevice, 0.0, 2.0},
        UnitCase{"Microfarad", CapacitanceUnit::Microfarad, CapacitanceBasis::PerDevice, 0.0, 2e-6},
        UnitCase{"Nanofarad", CapacitanceUnit::Nanofarad, CapacitanceBasis::PerDevice, 0.0, 2e-9},
        UnitCase{"Picofarad", CapacitanceUnit::Picofarad, CapacitanceBasis::PerDevice, 0.0, 2e-12},
        // 2 nF/cm² on 0.5 mm² = 0.005 cm²: 10 pF.
        UnitCase{"NanofaradPerSquareCentimetre", CapacitanceUnit::Nanofarad,
                 CapacitanceBasis::PerSquareCentimetre, 0.5, 1e-11},
        UnitCase{"FaradPerSquareCentimetreOnOneSquareCentimetre", CapacitanceUnit::Farad,
                 CapacitanceBasis::PerSquareCentimetre, 100.0, 2.0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MeasuredTextReaderTest, PerAreaNeedsAPositiveArea) {
    try {
        ToMeasuredPoints({{1, -1.0, 2.0}}, CapacitanceUnit::Picofarad,
                         CapacitanceBasis::PerSquareCentimetre, 0.0);
        FAIL() << "no exception";
    } catch (const EMeasuredDataError& error) {
        EXPECT_EQ(error.Message(), "cm² あたりの容量には正の電極面積 S が必要です");
    }
}

} // namespace
