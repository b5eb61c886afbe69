#include "analysis/measured/MeasuredTable.h"

#include "analysis/measured/MeasuredDataError.h"
#include "platform/DecimalTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Row {
    int line;
    std::vector<double> values;
};

std::vector<double> Numbers(const RowValues& values) {
    return {values.begin(), values.end()};
}

struct FormCase {
    const char* name;
    std::string text;
    TableFormat format;
    std::vector<Row> rows;
    std::vector<std::string> columnNames;
    std::vector<int> rejectedLines;
};

class ReadFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(ReadFormTest, ReadsTheRows) {
    const FormCase& sample = GetParam();
    const MeasuredTable table = ReadMeasuredTable(sample.text);
    EXPECT_EQ(table.format, sample.format);
    ASSERT_EQ(table.rows.size(), sample.rows.size());
    for (std::size_t index = 0; index < sample.rows.size(); ++index) {
        EXPECT_EQ(table.rows[index].line, sample.rows[index].line) << index;
        EXPECT_EQ(Numbers(table.rows[index].values), sample.rows[index].values) << index;
    }
    EXPECT_EQ(table.columnNames, sample.columnNames);
    std::vector<int> rejectedLines;
    for (const RejectedLine& line : table.rejected) {
        rejectedLines.push_back(line.line);
    }
    EXPECT_EQ(rejectedLines, sample.rejectedLines);
}

const std::vector<Row> kTwoRows{{1, {-1.0, 2e-10}}, {2, {0.5, 3e-10}}};
constexpr TableFormat kTabPoint{FieldSeparator::Tab, '.'};
constexpr TableFormat kCommaPoint{FieldSeparator::Comma, '.'};
constexpr TableFormat kBlankPoint{FieldSeparator::WhiteSpace, '.'};
constexpr TableFormat kBlankComma{FieldSeparator::WhiteSpace, ','};
constexpr TableFormat kSemicolonComma{FieldSeparator::Semicolon, ','};
constexpr TableFormat kSemicolonPoint{FieldSeparator::Semicolon, '.'};
constexpr TableFormat kTabComma{FieldSeparator::Tab, ','};

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadFormTest,
    testing::Values(
        FormCase{"Csv", "-1,2e-10\n0.5,3e-10\n", kCommaPoint, kTwoRows, {}, {}},
        FormCase{"CsvWithSpaces", "-1, 2e-10\n0.5 ,  3e-10\n", kCommaPoint, kTwoRows, {}, {}},
        FormCase{"Tsv", "-1\t2e-10\n0.5\t3e-10\n", kTabPoint, kTwoRows, {}, {}},
        FormCase{"WhiteSpace", "  -1   2e-10\n0.5 \t 3E-10  \n", kBlankPoint, kTwoRows, {}, {}},
        FormCase{"Semicolons", "-1;2e-10\n0.5;3e-10\n", kSemicolonPoint, kTwoRows, {}, {}},
        FormCase{
            "QuotedCsv", "\"-1\",\"2e-10\"\n\"0.5\",\"3e-10\"\n", kCommaPoint, kTwoRows, {}, {}},
        FormCase{"LastLineWithoutLineEnd", "-1 2e-10\n0.5 3e-10", kBlankPoint, kTwoRows, {}, {}},
        FormCase{"CrOnly", "-1\t2e-10\r0.5\t3e-10\r", kTabPoint, kTwoRows, {}, {}},
        FormCase{"CrLf", "-1\t2e-10\r\n0.5\t3e-10\r\n", kTabPoint, kTwoRows, {}, {}},
        FormCase{"PlusSigns", "+0.5 +3e-10\n", kBlankPoint, {{1, {0.5, 3e-10}}}, {}, {}},
        FormCase{"TrailingTabs",
                 "-2.5\t1.105669E-08\t2673.381\t\n",
                 kTabPoint,
                 {{1, {-2.5, 1.105669e-8, 2673.381}}},
                 {},
                 {}},
        FormCase{"SemicolonsWithDecimalCommas",
                 "V;C\n-1,5;2,5e-10\n0;3e-10\n",
                 kSemicolonComma,
                 {{2, {-1.5, 2.5e-10}}, {3, {0.0, 3e-10}}},
                 {"V", "C"},
                 {}},
        FormCase{"BlanksWithDecimalCommas",
                 "-0,5 1,25e-10\n",
                 kBlankComma,
                 {{1, {-0.5, 1.25e-10}}},
                 {},
                 {}},
        // Longer than the 32 characters a decimal comma is first read from: digits past them,
        // and an exponent that begins at their end.
        FormCase{
            "LongNumbersWithDecimalCommas",
            "V;C\n1234567890123456789012345678901234567890,5;333333333333333,444444444444444e-15\n",
            kSemicolonComma,
            {{2,
              {1234567890123456789012345678901234567890.5, 333333333333333.444444444444444e-15}}},
            {"V", "C"},
            {}},
        FormCase{"TabsWithDecimalCommas",
                 "-0,5\t1,25e-10\n1\t2\n",
                 kTabComma,
                 {{1, {-0.5, 1.25e-10}}, {2, {1.0, 2.0}}},
                 {},
                 {}},
        // Decided once for the file: the line in "." stays rejected, never read another way.
        FormCase{"OneDecisionForTheFile",
                 "-0,5;1,2\n0,5;2,5\n1.5;3.5\n",
                 kSemicolonComma,
                 {{1, {-0.5, 1.2}}, {2, {0.5, 2.5}}},
                 {},
                 {3}},
        FormCase{
            "CommaBetweenIntegersIsASeparator", "-1,2\n", kCommaPoint, {{1, {-1.0, 2.0}}}, {}, {}},
        FormCase{"HeaderCommentsBlankLinesCrLf",
                 "\xEF\xBB\xBF# bias sweep, 1 MHz\r\n\r\n\"V\",\"C (pF)\"\r\n-1,200\r\n"
                 "   # second half\r\n0.5,300\r\n",
                 kCommaPoint,
                 {{4, {-1.0, 200.0}}, {6, {0.5, 300.0}}},
                 {"V", "C (pF)"},
                 {}},
        FormCase{"HeaderWithDigits",
                 "Voltage1 C2\n-1 2e-10\n",
                 kBlankPoint,
                 {{2, {-1.0, 2e-10}}},
                 {"Voltage1", "C2"},
                 {}},
        FormCase{"NamesOverUnits",
                 "Voltage\tCapacitance\nV\tpF\n-1\t200\n",
                 kTabPoint,
                 {{3, {-1.0, 200.0}}},
                 {"Voltage (V)", "Capacitance (pF)"},
                 {}},
        FormCase{"NoNumbersInfinitiesOrOverflow",
                 "V,C\n-1,2e-10\nabc\n1,\ninf,2e-10\nnan,1\n0x1,2\n1e400,2e-10\n0,3e-10\n",
                 kCommaPoint,
                 {{2, {-1.0, 2e-10}}, {9, {0.0, 3e-10}}},
                 {"V", "C"},
                 {3, 4, 5, 6, 7, 8}},
        FormCase{"RepeatedHeaderStartsABlock",
                 "V C\n-1 2e-10\nV C\n-1 3e-10\n",
                 kBlankPoint,
                 {{2, {-1.0, 2e-10}}, {4, {-1.0, 3e-10}}},
                 {"V", "C"},
                 {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An impedance analyser's export: a metadata block, an empty line, a header of three columns
// and rows with a trailing tab.
TEST(MeasuredTableTest, InstrumentExportWithMetadataBlock) {
    std::string file = "Sample name:\r\nCell Area (cm²)\t0.57\r\nFrequency [Hz]:\t1.0E5\r\n"
                       "Temperature [K]:\t293\r\nOperator = T. Sato\r\n\r\n"
                       "Voltage\tCapacitance\tRp [Ohm]\r\n";
    for (int index = 0; index < 75; ++index) {
        file += std::to_string(-2.5 + 0.04 * index) + "\t1.105669E-08\t2673.381\t\r\n";
    }
    const MeasuredTable table = ReadMeasuredTable(file);
    EXPECT_EQ(table.rows.size(), 75u);
    EXPECT_TRUE(table.rejected.empty());
    EXPECT_EQ(table.columnCount, 3u);
    EXPECT_EQ(table.headerLine, 7);
    EXPECT_EQ(table.columnNames, (std::vector<std::string>{"Voltage", "Capacitance", "Rp [Ohm]"}));
    ASSERT_EQ(table.metadata.size(), 5u);
    EXPECT_EQ(table.metadata[0].key, "Sample name");
    EXPECT_EQ(table.metadata[0].value, "");
    EXPECT_EQ(table.metadata[1].key, "Cell Area (cm²)");
    EXPECT_EQ(table.metadata[1].value, "0.57");
    EXPECT_EQ(table.metadata[2].key, "Frequency [Hz]");
    EXPECT_EQ(table.metadata[2].value, "1.0E5");
    EXPECT_EQ(table.metadata[4].key, "Operator");
    EXPECT_EQ(table.metadata[4].value, "T. Sato");
    EXPECT_EQ(table.rows[0].line, 8);
}

// The rows view numbers that grow while the file is read and that copies of the table share:
// a long first row of two numbers makes room for too few, and a copy outlives its table.
TEST(MeasuredTableTest, RowsKeepTheirNumbersThroughGrowthAndCopies) {
    std::string file = "-1.2345678901234567 2.3456789012345678e-10\n";
    std::vector<std::vector<double>> expected{{-1.2345678901234567, 2.3456789012345678e-10}};
    for (int index = 1; index < 300; ++index) {
        file += std::to_string(index) + " 2 3 4 5 6 7 8\n";
        expected.push_back({static_cast<double>(index), 2, 3, 4, 5, 6, 7, 8});
    }
    auto table = std::make_unique<MeasuredTable>(ReadMeasuredTable(file));
    const MeasuredTable copy = *table;
    table.reset();
    ASSERT_EQ(copy.rows.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(Numbers(copy.rows[index].values), expected[index]) << index;
    }
}

struct MixedCase {
    const char* name;
    int semicolonRows; // first, more than the first lines the reader looks at to order the pairs
    int tabRows;
    TableFormat format;
};

class MixedFileTest : public testing::TestWithParam<MixedCase> {};

// The pair is the whole file's, whatever its first lines suggest: the most rows win, and a tie
// goes to tab.
TEST_P(MixedFileTest, DecidesOnTheWholeFile) {
    std::string file;
    for (int row = 0; row < GetParam().semicolonRows; ++row) {
        file += "-1.5;2.5e-10\n";
    }
    for (int row = 0; row < GetParam().tabRows; ++row) {
        file += "-1.5\t2.5e-10\n";
    }
    const MeasuredTable table = ReadMeasuredTable(file);
    EXPECT_EQ(table.format, GetParam().format);
    const int rows = GetParam().format.separator == FieldSeparator::Tab ? GetParam().tabRows
                                                                        : GetParam().semicolonRows;
    EXPECT_EQ(table.rows.size(), static_cast<std::size_t>(rows));
}

INSTANTIATE_TEST_SUITE_P(Mixed, MixedFileTest,
                         testing::Values(MixedCase{"MoreTabRowsLater", 400, 500, kTabPoint},
                                         MixedCase{"TieGoesToTab", 400, 400, kTabPoint},
                                         MixedCase{"MoreSemicolonRows", 500, 400, kSemicolonPoint}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct EncodingCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

// "電圧,容量(pF)" over one row, in each character set.
TEST_P(EncodingTest, ReadsTheHeaderAndTheRow) {
    const MeasuredTable table = ReadMeasuredTable(GetParam().bytes);
    EXPECT_EQ(table.encoding, GetParam().encoding);
    EXPECT_EQ(table.columnNames, (std::vector<std::string>{"電圧", "容量(pF)"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(Numbers(table.rows[0].values), (std::vector<double>{-1.0, 200.0}));
}

std::string Utf16(const std::string& ascii, bool little, const std::string& prefix) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    bytes += prefix;
    for (const char character : ascii) {
        bytes += little ? std::string{character, '\0'} : std::string{'\0', character};
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodingTest,
    testing::Values(EncodingCase{"Utf8", "電圧,容量(pF)\n-1,200\n", TextEncoding::Utf8},
                    EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF電圧,容量(pF)\n-1,200\n",
                                 TextEncoding::Utf8},
                    // 電 U+96FB, 圧 U+5727, 容 U+5BB9, 量 U+91CF
                    EncodingCase{"Utf16LittleEndian",
                                 Utf16(",", true, "\xFB\x96\x27\x57") + "\xB9\x5B\xCF\x91"s +
                                     Utf16("(pF)\r\n-1,200\r\n", true, "").substr(2),
                                 TextEncoding::Utf16LittleEndian},
                    EncodingCase{"Utf16BigEndian",
                                 Utf16(",", false, "\x96\xFB\x57\x27") + "\x5B\xB9\x91\xCF"s +
                                     Utf16("(pF)\n-1,200\n", false, "").substr(2),
                                 TextEncoding::Utf16BigEndian},
                    EncodingCase{"ShiftJis", "\x93\x64\x88\xB3,\x97\x65\x97\xCA(pF)\r\n-1,200\r\n",
                                 TextEncoding::ShiftJis}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A Western single-byte export: µ, ² and ° are bytes that CP932 would take as half-width katakana.
TEST(MeasuredTableTest, SingleByteSignsAreLatin1) {
    const MeasuredTable table = ReadMeasuredTable("Area (cm\xB2)\t0.57\nT (\xB0"
                                                  "C)\t20\nV,C (\xB5"
                                                  "F)\n-1,2e-4\n");
    EXPECT_EQ(table.encoding, TextEncoding::Latin1);
    EXPECT_EQ(table.columnNames, (std::vector<std::string>{"V", "C (µF)"}));
    ASSERT_EQ(table.metadata.size(), 2u);
    EXPECT_EQ(table.metadata[0].key, "Area (cm²)");
    EXPECT_EQ(table.metadata[1].key, "T (°C)");
}

TEST(MeasuredTableTest, RejectedLinesAreListedEscapedAndCapped) {
    std::string file = "V,C\n-1,2e-10\n";
    file += "\x01\x02 bad\tline\n";
    file += std::string(200, 'x') + "\n";
    for (int index = 0; index < 12; ++index) {
        file += "x\n";
    }
    const MeasuredTable table = ReadMeasuredTable(file);
    const std::string message = RejectedLinesMessage(table.rejected);
    EXPECT_EQ(message, "次の行は数値の行として読めません:\n"
                       "  3行目: \\x01\\x02 bad\\tline\n"
                       "  4行目: " +
                           std::string(79, 'x') +
                           "…\n"
                           "  5行目: x\n  6行目: x\n  7行目: x\n  8行目: x\n  9行目: x\n"
                           "  10行目: x\n  11行目: x\n  12行目: x\n"
                           "  ほか 4 行\n"
                           "これらの行を飛ばして読み込みますか?");
}

struct ExcerptCase {
    const char* name;
    std::string text;
    std::string shown;
};

class ExcerptTest : public testing::TestWithParam<ExcerptCase> {};

TEST_P(ExcerptTest, ShowsTheLineSafely) {
    EXPECT_EQ(EscapedExcerpt(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Excerpts, ExcerptTest,
    testing::Values(ExcerptCase{"Plain", "1,2,abc", "1,2,abc"},
                    ExcerptCase{"Controls", "a\tb\x7F\x1B", "a\\tb\\x7F\\x1B"},
                    ExcerptCase{"InvalidBytes", "\xFF\xC3(", "\\xFF\\xC3("},
                    ExcerptCase{"C1Control", "\xC2\x85", "\\xC2\\x85"},
                    ExcerptCase{"EightyCharactersStay", std::string(80, 'y'), std::string(80, 'y')},
                    ExcerptCase{"WideCharactersCountOnce", std::string(30, 'a') + "電圧電圧",
                                std::string(30, 'a') + "電圧電圧"},
                    ExcerptCase{"CutAtACharacter", std::string(78, 'a') + "電圧電圧",
                                std::string(78, 'a') + "電…"},
                    ExcerptCase{"EscapesCountTheirWidth", std::string(40, '\x01'),
                                [] {
                                    std::string shown;
                                    for (int index = 0; index < 19; ++index) {
                                        shown += "\\x01";
                                    }
                                    return shown + "…";
                                }()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct FailureCase {
    const char* name;
    std::string bytes;
    std::string message;
};

class UnreadableTextTest : public testing::TestWithParam<FailureCase> {};

TEST_P(UnreadableTextTest, SaysWhyInOneMessage) {
    try {
        ReadMeasuredTable(GetParam().bytes);
        FAIL() << "no exception";
    } catch (const EMeasuredDataError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

std::string BinaryBytes() {
    std::string bytes;
    unsigned state = 12345;
    for (int index = 0; index < 4096; ++index) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>((state >> 16) & 0xFF);
    }
    return bytes;
}

const std::string kNoRows =
    "測定点がありません (数値の行が1行もありません。区切りはタブ、小数点は「.」として読みました)";

INSTANTIATE_TEST_SUITE_P(
    Failures, UnreadableTextTest,
    testing::Values(
        FailureCase{"Empty", "", "測定点がありません (ファイルが空です)"},
        FailureCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "測定点がありません (ファイルが空です)"},
        FailureCase{"BlankLines", "\r\n  \n", "測定点がありません (空白と空の行しかありません)"},
        FailureCase{"CommentsAndHeaderOnly", "# only a comment\nV\tC\n", kNoRows},
        FailureCase{"OneColumn", "1\n2\n", kNoRows},
        FailureCase{"NulByte", "V,C\n-1,2e-10\0\n"s,
                    "テキストの測定データではありません (13 バイト目に NUL "
                    "があります。バイナリファイルのようです)"},
        FailureCase{"Binary", BinaryBytes(),
                    "テキストの測定データではありません (400 バイト目に NUL "
                    "があります。バイナリファイルのようです)"},
        FailureCase{"ControlCharacters", std::string(20, '\x02') + "\n1 2\n",
                    "テキストの測定データではありません (制御文字が 20 "
                    "個あります。バイナリファイルのようです)"},
        FailureCase{"BrokenUtf16", "\xFF\xFE\x00\xD8\x31\x00"s,
                    "UTF-16 のテキストとして読めません (途中に不正な文字があります)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<std::string> columnNames;
    std::vector<std::string> rows;          // "line: values", NaN for a text field
    std::vector<std::string> metadata = {}; // "line key=value"
    std::vector<int> rejected = {};
    std::vector<int> markers = {};
    std::vector<std::string> blocks = {}; // "first row: key=value, ..."
};

std::vector<int> LinesOf(const std::vector<RejectedLine>& lines) {
    std::vector<int> numbers;
    for (const RejectedLine& line : lines) {
        numbers.push_back(line.line);
    }
    return numbers;
}

std::string Entries(const std::vector<MetadataEntry>& entries) {
    std::string text;
    for (const MetadataEntry& entry : entries) {
        text += (text.empty() ? "" : ", ") + entry.key + "=" + entry.value;
    }
    return text;
}

class TableLayoutTest : public testing::TestWithParam<LayoutCase> {};

// Where the header, the metadata, the markers and the blocks stand, and which lines are rows.
TEST_P(TableLayoutTest, FindsThePartsOfTheTable) {
    const LayoutCase& sample = GetParam();
    const MeasuredTable table = ReadMeasuredTable(sample.text);
    EXPECT_EQ(table.columnNames, sample.columnNames);
    std::vector<std::string> rows;
    for (const TableRow& row : table.rows) {
        std::string text = std::to_string(row.line) + ":";
        for (const double value : row.values) {
            text += " " + ShortestText(value);
        }
        rows.push_back(text);
    }
    EXPECT_EQ(rows, sample.rows);
    std::vector<std::string> metadata;
    for (const MetadataEntry& entry : table.metadata) {
        metadata.push_back(std::to_string(entry.line) + " " + entry.key + "=" + entry.value);
    }
    EXPECT_EQ(metadata, sample.metadata);
    EXPECT_EQ(LinesOf(table.rejected), sample.rejected);
    EXPECT_EQ(LinesOf(table.markers), sample.markers);
    std::vector<std::string> blocks;
    for (const TableBlock& block : table.blocks) {
        blocks.push_back(std::to_string(block.firstRow) + ": " + Entries(block.metadata));
    }
    EXPECT_EQ(blocks, sample.blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TableLayoutTest,
    testing::Values(
        LayoutCase{"TextInOtherFields",
                   "Time,V,C,Ch\n06:59:32,-1,2e-10,CMU1:MF/SC\n06:59:34,0,3e-10,CMU1:MF/SC\n",
                   {"Time", "V", "C", "Ch"},
                   {"2: nan -1 2e-10 nan", "3: nan 0 3e-10 nan"}},
        LayoutCase{"EmptyFieldIsMissing",
                   "V;C;G\n-1;2e-10;\"\"\n0;;3\n",
                   {"V", "C", "G"},
                   {"2: -1 2e-10 nan", "3: 0 nan 3"}},
        // Empty cells of a tab file are missing values in their columns, not a reason to read
        // the file as white space and shift the columns after them.
        LayoutCase{"EmptyCellsInATabFile",
                   "V\tC\t\tR\n-1\t2e-10\t\t5\n0\t3e-10\t\t6\n",
                   {"V", "C", "", "R"},
                   {"2: -1 2e-10 nan 5", "3: 0 3e-10 nan 6"}},
        LayoutCase{"FrequencyWithItsUnit",
                   "V\tC\tf\n-1\t2e-10\t1 MHz\n0\t3e-10\t1000000 Hz\n1\t4e-10\t500kHz\n",
                   {"V", "C", "f"},
                   {"2: -1 2e-10 1e+06", "3: 0 3e-10 1e+06", "4: 1 4e-10 5e+05"}},
        LayoutCase{"FrequencyAndUnitAsTwoWords",
                   "V C f\n-1 2e-10 1 MHz\n0 3e-10 500 kHz\n",
                   {"V", "C", "f"},
                   {"2: -1 2e-10 1e+06", "3: 0 3e-10 5e+05"}},
        // Several numbers in a metadata line: not a row, for it has not the header's fields.
        LayoutCase{"MetadataOfSeveralNumbers",
                   "Sweep: from -5 to 0 step 1\nV C\n-1 2\n",
                   {"V", "C"},
                   {"3: -1 2"},
                   {"1 Sweep=from -5 to 0 step 1"}},
        LayoutCase{"CommentHeader",
                   "# made by logger 2\n# Area (mm2): 1.0\n# V\tCp [F]\n-1\t2e-10\n",
                   {"V", "Cp [F]"},
                   {"4: -1 2e-10"},
                   {"2 Area (mm2)=1.0"}},
        LayoutCase{"KeyLinesAndBullets",
                   ":temperature [C]\n-20.00\n:operator\n- Frequency: 1000 Hz\nV\tC\n-1\t2\n",
                   {"V", "C"},
                   {"6: -1 2"},
                   {"1 temperature [C]=-20.00", "3 operator=", "4 Frequency=1000 Hz"}},
        LayoutCase{"DeclaredHeaderLength",
                   "EC-Lab ASCII FILE\nNb header lines : 4\nEi (V)\t0.5\t1\nE/V\tC/nF\n-1\t2\n",
                   {"E/V", "C/nF"},
                   {"5: -1 2"},
                   {"1 EC-Lab ASCII FILE=", "2 Nb header lines=4", "3 Ei (V)=0.5 1"}},
        LayoutCase{"MarkersAndBlocksWithTheirMetadata",
                   "V,C\nBEGIN\n-1,1\n0,2\nEND\n:temperature [K]\n350\nBEGIN\n-1,3\nEND\n",
                   {"V", "C"},
                   {"3: -1 1", "4: 0 2", "9: -1 3"},
                   {},
                   {},
                   {2, 5, 8, 10},
                   {"2: temperature [K]=350"}},
        LayoutCase{"MissingValuesAndMarkersAreNoHeader",
                   "V,C\nN/A,N/A\nOVERFLOW\n-1,1\n0,2\nOVERFLOW\n1,3\n",
                   {"V", "C"},
                   {"4: -1 1", "5: 0 2", "7: 1 3"},
                   {},
                   {2, 3, 6}},
        LayoutCase{"RepeatedHeaderWithMetadataAbove",
                   "V C\n-1 1\nTemperature: 300 K\nV C\n-1 2\n",
                   {"V", "C"},
                   {"2: -1 1", "5: -1 2"},
                   {},
                   {},
                   {},
                   {"1: Temperature=300 K"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
