#include "analysis/admittance/FrequencyCurves.h"

#include "analysis/admittance/AdmittanceError.h"
#include "analysis/admittance/AdmittancePeaks.h"
#include "analysis/measured/MeasuredImport.h"
#include "tests/support/SyntheticAdmittance.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

FrequencyCurves Read(const std::string& text) {
    const MeasuredTable table = ReadMeasuredTable(text);
    return FrequencyCurvesOf(table, RecognisedMetadata(table.metadata, table.format.decimalMark));
}

struct CurveExpectation {
    std::string name;
    std::size_t rows;
    std::optional<double> temperatureK;
    std::optional<double> spreadK;
    std::optional<double> biasV;
    double firstFrequencyHz;
    double firstCapacitance; // in the file's unit
};

struct ViewCase {
    std::string name;
    std::string text;
    FrequencyColumns columns;
    CapacitanceScale scale;
    std::vector<CurveExpectation> curves;
    std::vector<int> leftOut;
};

void PrintTo(const ViewCase& row, std::ostream* stream) {
    *stream << row.name;
}

class FrequencyViewTest : public testing::TestWithParam<ViewCase> {};

TEST_P(FrequencyViewTest, ReadsTheCurves) {
    const ViewCase& row = GetParam();
    const FrequencyCurves read = Read(row.text);
    EXPECT_EQ(read.columns, row.columns);
    EXPECT_EQ(read.scale, row.scale);
    EXPECT_EQ(read.leftOutLines, row.leftOut);
    ASSERT_EQ(read.curves.size(), row.curves.size());
    for (std::size_t index = 0; index < row.curves.size(); ++index) {
        const FrequencyCurve& curve = read.curves[index];
        const CurveExpectation& expected = row.curves[index];
        EXPECT_EQ(curve.name, expected.name);
        ASSERT_EQ(curve.rows.size(), expected.rows) << expected.name;
        ASSERT_EQ(curve.temperatureK.has_value(), expected.temperatureK.has_value());
        if (expected.temperatureK) {
            EXPECT_NEAR(*curve.temperatureK, *expected.temperatureK, 1e-9) << expected.name;
        }
        ASSERT_EQ(curve.temperatureSpreadK.has_value(), expected.spreadK.has_value());
        if (expected.spreadK) {
            EXPECT_NEAR(*curve.temperatureSpreadK, *expected.spreadK, 1e-9) << expected.name;
        }
        EXPECT_EQ(curve.biasV, expected.biasV) << expected.name;
        EXPECT_EQ(curve.rows.front().frequencyHz, expected.firstFrequencyHz) << expected.name;
        EXPECT_EQ(curve.rows.front().capacitance, expected.firstCapacitance) << expected.name;
    }
}

const CapacitanceScale kFarads{};
const CapacitanceScale kPicofarads{CapacitanceUnit::Picofarad, CapacitanceBasis::PerDevice};
const CapacitanceScale kNanofarads{CapacitanceUnit::Nanofarad, CapacitanceBasis::PerDevice};

INSTANTIATE_TEST_SUITE_P(
    Forms, FrequencyViewTest,
    testing::Values(
        // An LCR meter's export: metadata, G and a drifting temperature column; one curve.
        ViewCase{"DriftingTemperatureIsOneCurve",
                 "Instrument: E4980A\nOsc Level [V]: 0.03\n\n"
                 "Frequency [Hz]\tCp [F]\tG [S]\tTemperature [K]\n"
                 "1000\t1.2E-08\t3e-6\t150.1\n2000\t1.1E-08\t4e-6\t150.2\n"
                 "4000\t1.0E-08\t5e-6\t150.4\n8000\t0.9E-08\t6e-6\t150.3\n",
                 {0, 1, 3, std::nullopt},
                 kFarads,
                 {{"150.25 K", 4, 150.25, 0.3, std::nullopt, 1000, 1.2e-8}},
                 {}},
        // The temperature from the metadata, f in kHz and C in pF, CR LF.
        ViewCase{"MetadataTemperatureAndUnits",
                 "Temperature [K]: 77.5\r\nf (kHz)\tC (pF)\r\n0.1\t120\r\n1\t110\r\n10\t100\r\n",
                 {0, 1, std::nullopt, std::nullopt},
                 kPicofarads,
                 {{"77.5 K", 3, 77.5, std::nullopt, std::nullopt, 100, 120}},
                 {}},
        // A temperature series in one file, each sweep from high to low f; ";" and decimal
        // commas; the temperature moves 5 K between sweeps.
        ViewCase{"TemperatureSeriesInOneFile",
                 "Freq;Cp (nF);T (K)\n1000000;10,0;100,0\n1000;11,0;100,1\n1;12,0;100,0\n"
                 "1000000;10,5;105,0\n1000;11,5;105,0\n1;12,5;105,1\n"
                 "1000000;10,8;110,0\n1000;11,8;110,0\n1;12,8;110,0\n",
                 {0, 1, 2, std::nullopt},
                 kNanofarads,
                 {{"100.03 K", 3, 100.0 + 0.1 / 3, 0.1, std::nullopt, 1e6, 10.0},
                  {"105.03 K", 3, 105.0 + 0.1 / 3, 0.1, std::nullopt, 1e6, 10.5},
                  {"110 K", 3, 110.0, 0.0, std::nullopt, 1e6, 10.8}},
                 {}},
        // C–V at three frequencies, V the inner loop: C–f curves per bias.
        ViewCase{"VoltageSweepsAtSeveralFrequencies",
                 "VBias,Freq (kHz),C (pF)\n-1,1,50\n0,1,70\n-1,10,45\n0,10,65\n-1,100,40\n"
                 "0,100,60\n",
                 {1, 2, std::nullopt, 0},
                 kPicofarads,
                 {{"-1 V", 3, std::nullopt, std::nullopt, -1.0, 1000, 50},
                  {"0 V", 3, std::nullopt, std::nullopt, 0.0, 1000, 70}},
                 {}},
        // C–f at two biases, f the inner loop, white space between fields, a stray short row.
        ViewCase{"FrequencySweepsAtTwoBiases",
                 "# bias series\nV freq C\n-0.5 100 3e-9\n-0.5 1000 2.5e-9\n-0.5 10000 2e-9\n"
                 "0.004 100\n-0 100 4e-9\n0.002 1000 3.5e-9\n0 10000 3e-9\n",
                 {1, 2, std::nullopt, 0},
                 kFarads,
                 {{"-0.5 V", 3, std::nullopt, std::nullopt, -0.5, 100, 3e-9},
                  {"0.001 V", 3, std::nullopt, std::nullopt, 0.002 / 3, 100, 4e-9}},
                 {6}},
        // The same sweep twice without a column that tells them apart: two curves, numbered;
        // Japanese headings in Shift_JIS with the temperature in ℃.
        ViewCase{"RepeatedSweepsAreNumbered",
                 "\x8e\xfc\x94\x67\x90\x94 (Hz)\t\x97\x65\x97\xca (nF)\t\x89\xb7\x93\x78 "
                 "(\x81\x8e)\n100\t3\t25\n1000\t2\t25\n10000\t1\t25\n100\t3.1\t25\n"
                 "1000\t2.1\t25\n10000\t1.1\t25\n",
                 {0, 1, 2, std::nullopt},
                 kNanofarads,
                 {{"1", 3, 298.15, 0.0, std::nullopt, 100, 3},
                  {"2", 3, 298.15, 0.0, std::nullopt, 100, 3.1}},
                 {}},
        // Blocks between BEGIN and END, each with its temperature in the metadata above it, in
        // "quantity/unit" headings; a 0 Hz waiting row and an overflow left out.
        ViewCase{"BlocksWithTheirOwnTemperature",
                 "f/Hz\tC/nF\nBEGIN\n0\t5\n100\t3\n1000\t2\n10000\t1\nEND\n"
                 "Temperature [K]: 120\nBEGIN\n100\t3.5\n1000\t9.9E37\n1000\t2.5\n10000\t1.5\n"
                 "END\n",
                 {0, 1, std::nullopt, std::nullopt},
                 kNanofarads,
                 {{"1", 3, std::nullopt, std::nullopt, std::nullopt, 100, 3},
                  {"2", 3, 120.0, std::nullopt, std::nullopt, 100, 3.5}},
                 {3, 11}}),
    CaseName<ViewCase>);

// C–f at two biases, f the inner loop: viewed as C–f, one curve per bias; viewed by the C–V
// import, one curve per frequency. The same rows either way.
TEST(FrequencyCurvesTest, AFileOfBothSweepsReadsEitherWay) {
    std::string text = "VBias (V)\tFreq (Hz)\tCp (pF)\n";
    for (const char* bias : {"-1", "-0.5", "0", "0.3", "0.5"}) {
        for (const char* frequency : {"100", "1000", "10000"}) {
            text +=
                std::string(bias) + "\t" + frequency + "\t" + std::to_string(50 + bias[0]) + "\n";
        }
    }
    const FrequencyCurves byBias = Read(text);
    ASSERT_EQ(byBias.curves.size(), 5u);
    EXPECT_EQ(byBias.curves[0].name, "-1 V");
    EXPECT_EQ(byBias.curves[0].rows.size(), 3u);
    const SweepSplit byFrequency = CurvesOf(ReadImport(text, "both.txt"));
    ASSERT_EQ(byFrequency.curves.size(), 3u);
    EXPECT_EQ(byFrequency.curves[0].name, "100 Hz");
    EXPECT_EQ(byFrequency.curves[0].rows.size(), 5u);
}

// A workbook of two sheets, one C–f curve each with its temperature column (made from the shallow
// level of the tests, 100 Hz to 100 kHz): a curve a sheet, named by it, each with its peak.
TEST(FrequencyCurvesTest, WorkbookSheetsAreCurves) {
    std::ifstream file(JCV_ADMITTANCE_WORKBOOKS "/cf-two-temperatures.xlsx", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const std::vector<FrequencyCurves> sheets = FrequencyCurvesOfFile(bytes, "cf.xlsx");
    ASSERT_EQ(sheets.size(), 2u);
    for (const auto& [index, temperature] : {std::pair(0, 110.0), std::pair(1, 120.0)}) {
        const FrequencyCurves& sheet = sheets[static_cast<std::size_t>(index)];
        ASSERT_EQ(sheet.curves.size(), 1u);
        EXPECT_EQ(sheet.curves[0].name, sheet.sheet);
        EXPECT_EQ(sheet.curves[0].temperatureK, temperature);
        EXPECT_EQ(sheet.scale, kPicofarads);
        const auto peaks = FindPeaks(DerivativeOf(PointsOf(sheet.curves[0], sheet.scale), 5));
        ASSERT_EQ(peaks.size(), 1u) << sheet.sheet;
        EXPECT_NEAR(std::log(peaks[0].frequencyHz / TruePeakFrequency(kShallowLevel, temperature)),
                    0.0, 0.05);
    }
    EXPECT_EQ(sheets[0].sheet, "110 K");
    EXPECT_EQ(FrequencyCurvesOfFile("f\tC\n1\t2\n10\t1\n", "a.txt").at(0).sheet, "");
}

TEST(FrequencyCurvesTest, PointsAreInFarads) {
    const FrequencyCurves read = Read("f [kHz]\tC [pF]\n1\t120\n2\t110\n");
    const auto points = PointsOf(read.curves.at(0), read.scale);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].frequencyHz, 2000.0);
    EXPECT_DOUBLE_EQ(points[1].capacitance, 110e-12);
}

TEST(FrequencyCurvesTest, RefusesWhatIsNoCfMeasurement) {
    EXPECT_EQ(ThrownMessage([] { Read("V\tC\n-1\t1e-9\n0\t2e-9\n"); }),
              "周波数の列がありません (見出しに Frequency, freq, f, 周波数 など)");
    EXPECT_EQ(ThrownMessage([] { Read("V,C,Freq\n-1,1e-9,1e6\n0,2e-9,1e6\n"); }),
              "周波数が 1 MHz だけです: C–f ではなく C–V の測定です");
}

} // namespace
