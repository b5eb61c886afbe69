// Spreadsheets read as measured tables: fixtures in workbooks/ (an .xlsx of two sheets of known
// junctions and a sheet of notes, an .ods with repeated and covered cells, an .xls), and damaged
// archives that must be refused with one message in bounded memory and time.

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/measured/spreadsheet/SheetGrid.h"
#include "analysis/measured/spreadsheet/XlsxSheets.h"
#include "batch/BatchFit.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string BookPath(const std::string& file) {
    return std::string(JCV_WORKBOOKS) + "/" + file;
}

struct SheetTruth {
    std::string curve;
    std::size_t points;
    double areaMm2;
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
    double donorDensity; // cm⁻³
    double diffusionPotential;
};

struct BookCase {
    const char* name;
    const char* file;
    CapacitanceUnit unit;
    std::vector<SheetTruth> sheets;
};

class WorkbookFormTest : public testing::TestWithParam<BookCase> {};

TEST_P(WorkbookFormTest, EachSheetIsATableOfItsOwn) {
    const BookCase& book = GetParam();
    const std::vector<MeasuredImport> imports =
        ReadImports(ReadMeasuredFileBytes(BookPath(book.file)), book.file);
    ASSERT_EQ(imports.size(), book.sheets.size());
    for (std::size_t index = 0; index < imports.size(); ++index) {
        const SheetTruth& truth = book.sheets[index];
        const MeasuredImport& import = imports[index];
        EXPECT_EQ(import.units.capacitance.unit, book.unit);
        EXPECT_EQ(import.areaMm2, truth.areaMm2) << truth.curve;
        EXPECT_EQ(import.frequencyHz, truth.frequencyHz) << truth.curve;
        EXPECT_EQ(import.temperatureK, truth.temperatureK) << truth.curve;
        EXPECT_TRUE(ColumnsNamed(import.table, import.columns)) << truth.curve;
        const SweepSplit split = CurvesOf(import);
        ASSERT_EQ(split.curves.size(), 1u);
        EXPECT_EQ(split.curves[0].name, truth.curve);
        EXPECT_EQ(split.curves[0].rows.size(), truth.points);
        EXPECT_TRUE(import.table.rejected.empty()) << import.table.rejected.front().line;
    }
}

TEST_P(WorkbookFormTest, FitsBackToTheJunctions) {
    const BookCase& book = GetParam();
    BatchOptions options;
    options.relativePermittivity = 11.9;
    const std::vector<CurveResult> rows = FitMeasuredFile(BookPath(book.file), options);
    ASSERT_EQ(rows.size(), book.sheets.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const SheetTruth& truth = book.sheets[index];
        EXPECT_EQ(rows[index].curve, truth.curve);
        ASSERT_TRUE(rows[index].Fitted()) << rows[index].warnings.front();
        EXPECT_NEAR(*rows[index].donorDensity / truth.donorDensity, 1.0, 1e-9) << truth.curve;
        EXPECT_NEAR(*rows[index].diffusionPotential, truth.diffusionPotential, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Books, WorkbookFormTest,
    testing::Values(
        // Shared strings with rich runs and a phonetic guide, inline strings, formula cells by
        // their cached values, a sheet of notes only (left out), a relationship from the root.
        BookCase{"XlsxOfTwoSheets",
                 "two-sheets.xlsx",
                 CapacitanceUnit::Picofarad,
                 {{"300 K", 31, 1.0, std::nullopt, std::nullopt, 1e16, 0.8},
                  {"350 K", 31, 1.0, std::nullopt, std::nullopt, 2e16, 0.8}}},
        // Empty cells and rows repeated to the sheet's end, a covered cell, two paragraphs and
        // a text:s in the headings, an annotation.
        BookCase{"OdsWithRepeatedCells",
                 "sweep.ods",
                 CapacitanceUnit::Nanofarad,
                 {{"Sweep", 31, 57.0, 1e5, std::nullopt, 1e16, 0.8}}},
        BookCase{"Xls",
                 "sweep-77K.xls",
                 CapacitanceUnit::Farad,
                 {{"77 K", 31, 0.25, std::nullopt, 77.0, 3e15, 0.6}}}),
    CaseName<BookCase>);

struct DamagedCase {
    const char* name;
    const char* file;
    std::size_t largestPart;
    std::string message;
};

class DamagedWorkbookTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedWorkbookTest, IsRefusedWithOneMessage) {
    const DamagedCase& damaged = GetParam();
    const std::string bytes = ReadMeasuredFileBytes(BookPath(damaged.file));
    EXPECT_EQ(ThrownMessage([&] { ReadImports(bytes, damaged.file, damaged.largestPart); }),
              damaged.message);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, DamagedWorkbookTest,
    testing::Values(
        DamagedCase{"Truncated", "damaged-truncated.xlsx", kLargestWorkbookPart,
                    "ブック (zip) が壊れています: Not a zip archive"},
        DamagedCase{"WrongSizes", "damaged-wrong-size.xlsx", kLargestWorkbookPart,
                    "ブック (zip) が壊れています: 「xl/worksheets/sheet1.xml」が宣言された大きさ"
                    "を超えて展開されます"},
        // 64 MiB of blanks in 66 kB: refused by its declared size before anything inflates.
        DamagedCase{"ZipBomb", "zip-bomb.xlsx", 16u << 20,
                    "ブックの「xl/worksheets/sheet1.xml」が大きすぎます (展開すると 64 MB。読める"
                    "のは 16 MB までです)"},
        DamagedCase{"ZipOfAnotherKind", "csv-in-a-zip.zip", kLargestWorkbookPart,
                    "zip アーカイブですが、表計算のブック (.xlsx、.ods) ではありません"}),
    CaseName<DamagedCase>);

TEST(DamagedWorkbookTest, BytesAfterTheSignatureAreNoArchive) {
    EXPECT_EQ(ThrownMessage([] { ReadImports(std::string("PK\x03\x04garbage", 11), "x.xlsx"); }),
              "ブック (zip) が壊れています: Not a zip archive");
    EXPECT_TRUE(ThrownMessage([] {
                    ReadImports(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 15),
                                "x.xls");
                }).starts_with("Excel 97–2003 のブック (.xls) を読めません: "));
}

TEST(SheetGridTest, CellsAsTabbedLinesOnTheirRows) {
    SheetGrid grid(1024);
    grid.AddText(1, 1, "V\tbias");
    grid.AddText(1, 3, "C");
    grid.AddNumber(3, 2, 5e-10);
    grid.AddNumber(3, 1, -1.0); // before the last cell of its row: left out
    grid.AddNumber(4, 1, -0.5);
    EXPECT_EQ(grid.Take(), "V bias\t\tC\n\n\t5e-10\n-0.5\n");
}

TEST(SheetGridTest, TextBeyondTheBoundIsRefused) {
    SheetGrid grid(16);
    EXPECT_EQ(ThrownMessage([&] { grid.AddText(1, 1, std::string(17, 'x')); }),
              "シートが大きすぎます (0 MB を超える表は測定データとして読めません)");
    SheetGrid far(1 << 20);
    EXPECT_EQ(ThrownMessage([&] { far.AddNumber(1, kLargestSheetColumn + 1, 1.0); }),
              "シートのセルの位置が表の外です (1 行 16385 列)");
}

TEST(CellReferenceTest, ColumnsInBaseTwentySix) {
    EXPECT_EQ(CellReference("A1"), (std::pair<std::size_t, std::size_t>{1, 1}));
    EXPECT_EQ(CellReference("AB12"), (std::pair<std::size_t, std::size_t>{12, 28}));
    EXPECT_EQ(CellReference("XFD1048576"), (std::pair<std::size_t, std::size_t>{1048576, 16384}));
    for (const char* wrong : {"", "A", "1", "A0", "a1", "XFE1", "A1048577", "A1x"}) {
        EXPECT_FALSE(CellReference(wrong)) << wrong;
    }
}

} // namespace
