// Measured files in the forms that instruments and lab programs write, each a fixture in forms/
// made from known junctions: they must read into the right columns, units, curves, T, f and S,
// say what they left out, and fit back to the junctions they were made from.

#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "batch/BatchFit.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

struct CurveTruth {
    std::string name;
    std::size_t points;
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
    std::optional<double> donorDensity; // cm⁻³, none where the fit is not checked here
    double diffusionPotential = 0.0;    // V
};

struct FormCase {
    const char* name;
    const char* file;
    std::size_t voltageColumn;
    std::size_t capacitanceColumn;
    CapacitanceUnit unit;
    std::optional<double> areaMm2; // from the metadata
    std::vector<CurveTruth> curves;
    std::vector<std::string> notes;
    BatchOptions fitOptions;
    double tolerance = 1e-7; // relative, for N_D; V_d to the same in volts
};

std::string FormPath(const char* file) {
    return std::string(JCV_MEASURED_FORMS) + "/" + file;
}

class MeasuredFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(MeasuredFormTest, ReadsColumnsUnitsAndCurves) {
    const FormCase& form = GetParam();
    const MeasuredImport import = ReadImport(ReadMeasuredFileBytes(FormPath(form.file)), form.file);
    EXPECT_EQ(import.columns.voltage, form.voltageColumn);
    EXPECT_EQ(import.columns.capacitance, form.capacitanceColumn);
    EXPECT_EQ(import.units.capacitance.unit, form.unit);
    EXPECT_EQ(import.areaMm2, form.areaMm2);
    const SweepSplit split = CurvesOf(import);
    ASSERT_EQ(split.curves.size(), form.curves.size());
    for (std::size_t index = 0; index < form.curves.size(); ++index) {
        const MeasuredCurve& curve = split.curves[index];
        const CurveTruth& truth = form.curves[index];
        EXPECT_EQ(curve.name, truth.name) << index;
        EXPECT_EQ(curve.rows.size(), truth.points) << truth.name;
        if (truth.frequencyHz) {
            ASSERT_TRUE(curve.frequencyHz) << truth.name;
            EXPECT_NEAR(*curve.frequencyHz, *truth.frequencyHz, 1e-3 * *truth.frequencyHz);
        } else {
            EXPECT_FALSE(curve.frequencyHz) << truth.name;
        }
        EXPECT_EQ(curve.temperatureK, truth.temperatureK) << truth.name;
    }
    EXPECT_EQ(ImportNotes(import, split), form.notes);
}

TEST_P(MeasuredFormTest, FitsBackToTheJunction) {
    const FormCase& form = GetParam();
    const std::vector<CurveResult> rows = FitMeasuredFile(FormPath(form.file), form.fitOptions);
    ASSERT_EQ(rows.size(), form.curves.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const CurveTruth& truth = form.curves[index];
        if (!truth.donorDensity) {
            continue;
        }
        ASSERT_TRUE(rows[index].Fitted()) << truth.name << ": " << rows[index].warnings.front();
        EXPECT_NEAR(*rows[index].donorDensity / *truth.donorDensity, 1.0, form.tolerance)
            << truth.name;
        EXPECT_NEAR(*rows[index].diffusionPotential, truth.diffusionPotential, form.tolerance)
            << truth.name;
    }
}

BatchOptions Options(std::optional<double> areaMm2 = std::nullopt,
                     std::optional<CapacitanceUnit> unit = std::nullopt) {
    BatchOptions options;
    options.relativePermittivity = 11.9;
    options.areaMm2 = areaMm2;
    options.unit = unit;
    return options;
}

constexpr auto kFarad = CapacitanceUnit::Farad;

INSTANTIATE_TEST_SUITE_P(
    Forms, MeasuredFormTest,
    testing::Values(
        // Key lines with the value below, BEGIN/END around each block, a temperature per block,
        // a time in every row.
        FormCase{"LabViewKeyLines",
                 "labview-key-lines.txt",
                 0,
                 1,
                 kFarad,
                 1.0,
                 {{"253.15 K", 31, 1000.0, 253.15, 1e16, 0.8},
                  {"298.15 K", 31, 1000.0, 298.15, 2e16, 0.8}},
                 {},
                 Options(),
                 1e-8},
        // The header in a comment; the measured V and Cp taken over the nominal V and Cs.
        FormCase{"CommentHeaderNominalAndMeasured",
                 "comment-header-nominal-measured.txt",
                 1,
                 5,
                 kFarad,
                 0.785,
                 {{"1", 41, 1000.0, 300.0, 5e15, 0.7}},
                 {},
                 Options(),
                 1e-6},
        // Setup lines (one of several numbers), a channel, a date and time, "1 MHz" in the rows,
        // an overflow.
        FormCase{"ParameterAnalyser",
                 "parameter-analyser.csv",
                 2,
                 3,
                 kFarad,
                 std::nullopt,
                 {{"1", 25, 1e6, std::nullopt, 1e16, 0.8}},
                 {"V か C が測定器の範囲外・無効を示す値 (9.9E37、9.91E37) の行を 1 行除きました "
                  "(16 行目)"},
                 Options(0.5),
                 1e-8},
        // Three frequencies at each voltage, read back within 0.05 %; a jittery start and a last
        // row back at 0 V, two sentinels.
        FormCase{"ProbeLoggerInterleaved",
                 "probe-logger-interleaved.txt",
                 1,
                 2,
                 kFarad,
                 2.0,
                 {{"500 Hz", 36, 500.0, std::nullopt, 1e16, 0.8},
                  {"1 kHz", 34, 1000.0, std::nullopt, 1.02e16, 0.8},
                  {"10 kHz", 36, 1e4, std::nullopt, 1.05e16, 0.8}},
                 {"V か C が測定器の範囲外・無効を示す値 (9.9E37、9.91E37) の行を 2 行除きました "
                  "(37, 67 行目)",
                  "曲線にならない5点未満の点の並びを 15 行除きました (6, 7, 8, 9, 10 ほか 行目)"},
                 Options(),
                 1e-8},
        // Latin-1, the header's length declared, Ewe and a time, a frequency sweep at each
        // potential with a waiting row at 0 Hz, C in µF.
        FormCase{"PotentiostatStaircaseLatin1",
                 "potentiostat-staircase-latin1.mpt",
                 4,
                 6,
                 CapacitanceUnit::Microfarad,
                 78.5,
                 {{"1 kHz", 29, 1000.0, std::nullopt, std::nullopt, 0.0},
                  {"500 Hz", 29, 500.0, std::nullopt, std::nullopt, 0.0},
                  {"100 Hz", 29, 100.0, std::nullopt, std::nullopt, 0.0}},
                 {"周波数 0 Hz の行 (測定ではありません)を 29 行除きました (15, 19, 23, 27, 31 "
                  "ほか 行目)"},
                 Options(),
                 1e-8},
        // A time first, C in pF without a unit: read with --unit pF.
        FormCase{"StudentsLabPicofarads",
                 "students-lab-picofarads.csv",
                 1,
                 2,
                 kFarad,
                 std::nullopt,
                 {{"1", 21, std::nullopt, std::nullopt, 1e15, 0.75}},
                 {},
                 Options(1.0, CapacitanceUnit::Picofarad),
                 1e-5}),
    CaseName<FormCase>);

TEST(MeasuredFormTest, MarkersAroundBlocksAreMarkers) {
    const MeasuredImport import = ReadImport(
        ReadMeasuredFileBytes(FormPath("labview-key-lines.txt")), "labview-key-lines.txt");
    std::vector<int> markers;
    for (const RejectedLine& marker : import.table.markers) {
        markers.push_back(marker.line);
    }
    EXPECT_EQ(markers, (std::vector<int>{11, 43, 46, 78}));
    EXPECT_TRUE(import.table.rejected.empty());
    EXPECT_EQ(import.frequencyHz, 1000.0);
    EXPECT_EQ(import.temperatureK, 253.15);
}

// A C column in pF without its unit: the warning names the likely unit and the option.
TEST(MeasuredFormTest, UnitlessPicofaradsAreNamed) {
    const std::vector<CurveResult> rows =
        FitMeasuredFile(FormPath("students-lab-picofarads.csv"), Options(1.0));
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<std::string>& warnings = rows[0].warnings;
    ASSERT_GE(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("単位は pF ではありませんか"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[1], "--unit pF を付けると C を pF として読みます");
}

// The potentiostat's run as an n-type electrode: 1/C² rises with E, the polarity is n under the
// electrode's convention, and E_fb = V₀ − kT/q is the −0.9 V vs Ag/AgCl it was made from (kT/q
// at 25 °C, the file giving no temperature), also on the RHE scale at pH 7.
TEST(MeasuredFormTest, AnElectrodeFitsToItsFlatBandPotential) {
    const MeasuredImport import =
        ReadImport(ReadMeasuredFileBytes(FormPath("potentiostat-staircase-latin1.mpt")), "mpt");
    EXPECT_EQ(import.convention, VoltageConvention::Electrode);
    BatchOptions options;
    options.relativePermittivity = 30.0;
    options.convention = VoltageConvention::Electrode;
    options.reference = ReferenceNamed("Ag/AgCl");
    options.ph = 7.0;
    const std::vector<CurveResult> rows =
        FitMeasuredFile(FormPath("potentiostat-staircase-latin1.mpt"), options);
    ASSERT_EQ(rows.size(), 3u);
    const double thermal = 1.380649e-23 * 298.15 / 1.602176634e-19;
    const double densities[] = {1e19, 1.1e19, 1.2e19};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const CurveResult& row = rows[index];
        ASSERT_TRUE(row.Fitted()) << row.warnings.front();
        EXPECT_EQ(row.polarity, Polarity::N);
        EXPECT_NEAR(*row.donorDensity / densities[index], 1.0, 1e-5);
        ASSERT_TRUE(row.flatbandPotential);
        EXPECT_NEAR(*row.flatbandPotential, -0.9, 1e-5);
        EXPECT_EQ(row.areaMm2, 78.5);
        ASSERT_TRUE(row.flatbandRhe);
        EXPECT_NEAR(*row.flatbandRhe - *row.flatbandPotential,
                    0.197 + std::log(10.0) * thermal * 7.0, 1e-12);
        EXPECT_NE(std::find(row.warnings.begin(), row.warnings.end(),
                            "温度がないため、E_fb の kT/q に 25 °C (298.15 K) を使いました"),
                  row.warnings.end());
    }
}

} // namespace
