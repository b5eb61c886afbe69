// What the import proposes from its headings beside the columns it takes: the other columns
// named for V or C, and whether V is an electrode's potential with its reference.

#include "analysis/measured/ColumnAlternatives.h"
#include "analysis/measured/MeasuredImport.h"

#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRows = "-1\t-1.01\t2e-10\t2.1e-10\n0\t0.01\t3e-10\t3.1e-10\n";

struct AlternativesCase {
    const char* name;
    std::string file;
    std::optional<std::size_t> voltage; // the user's, else the import's choice
    std::vector<std::string> notes;
};

class ColumnAlternativesTest : public testing::TestWithParam<AlternativesCase> {};

TEST_P(ColumnAlternativesTest, NamesTheChoiceAndTheOthers) {
    MeasuredImport import = ReadImport(GetParam().file, "file");
    if (GetParam().voltage) {
        import.columns.voltage = *GetParam().voltage;
    }
    EXPECT_EQ(ColumnAlternativeNotes(import.table, import.columns), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnAlternativesTest,
    testing::Values(
        AlternativesCase{
            "MeasuredAndSetVoltageCpAndCs",
            "# Nominal Voltage [V]\tMeasured Voltage [V]\tCs [F]\tCp [F]\n" + kRows,
            std::nullopt,
            {"V は「Measured Voltage [V]」(測定値)、ほかに「Nominal Voltage [V]」(設定値)",
             "C は「Cp [F]」(並列モデル)、ほかに「Cs [F]」(直列モデル)"}},
        AlternativesCase{
            "TheSetVoltageTaken",
            "Nominal Voltage [V]\tMeasured Voltage [V]\tCs [F]\tCp [F]\n" + kRows,
            0,
            {"V は「Nominal Voltage [V]」(設定値)、ほかに「Measured Voltage [V]」(測定値)",
             "C は「Cp [F]」(並列モデル)、ほかに「Cs [F]」(直列モデル)"}},
        AlternativesCase{"TwoPlainCapacitances",
                         "V\tC\tC\tG\n" + kRows,
                         std::nullopt,
                         {"C は「C」、ほかに「C」"}},
        AlternativesCase{"OneOfEach", "V\tC\tG\tD\n" + kRows, std::nullopt, {}},
        AlternativesCase{"NoHeader", kRows, std::nullopt, {}}),
    CaseName<AlternativesCase>);

struct ConventionCase {
    const char* name;
    std::string header;
    VoltageConvention convention;
    std::string reference;
};

class ProposedConventionTest : public testing::TestWithParam<ConventionCase> {};

// ReadImport proposes it, and the same again after the V column changed to another.
TEST_P(ProposedConventionTest, FromTheVoltageHeading) {
    const std::string rows = "-1,2e-10,0\n0,3e-10,1\n";
    const MeasuredImport import = ReadImport(GetParam().header + "\n" + rows, "file");
    EXPECT_EQ(import.convention, GetParam().convention);
    EXPECT_EQ(import.reference, GetParam().reference);

    MeasuredImport moved = ReadImport("Time (s)," + GetParam().header + "\n0," + rows, "file");
    ASSERT_EQ(moved.columns.voltage, 1U);
    moved.columns.voltage = 0; // a time taken by hand: no potential
    ProposeConvention(moved);
    EXPECT_EQ(moved.convention, VoltageConvention::Device);
    moved.columns.voltage = 1;
    ProposeConvention(moved);
    EXPECT_EQ(moved.convention, GetParam().convention);
    EXPECT_EQ(moved.reference, GetParam().reference);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProposedConventionTest,
    testing::Values(ConventionCase{"Ewe", "Ewe/V,C/F,I", VoltageConvention::Electrode, ""},
                    ConventionCase{"AgAgClInTheUnit", "E (V vs Ag/AgCl),C (F),I",
                                   VoltageConvention::Electrode, "Ag/AgCl"},
                    ConventionCase{"VsRheInTheName", "E vs RHE (V),C (F),I",
                                   VoltageConvention::Electrode, "RHE"},
                    ConventionCase{"UnknownReference", "E (V vs Li/Li+),C (F),I",
                                   VoltageConvention::Electrode, "Li/Li+"},
                    ConventionCase{"DeviceBias", "Voltage [V],C (F),I", VoltageConvention::Device,
                                   ""}),
    CaseName<ConventionCase>);

} // namespace
