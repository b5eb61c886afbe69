#include "analysis/measured/ColumnHeadings.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(HeadingTest, LossColumnsByNameAndUnit) {
    EXPECT_EQ(LossKindOfName("G"), LossKind::Conductance);
    EXPECT_EQ(LossKindOfName("Gp"), LossKind::Conductance);
    EXPECT_EQ(LossKindOfName("Conductance"), LossKind::Conductance);
    EXPECT_EQ(LossKindOfName("R_p"), LossKind::ParallelResistance);
    EXPECT_EQ(LossKindOfName("D"), LossKind::Dissipation);
    EXPECT_EQ(LossKindOfName("DF"), LossKind::Dissipation);
    EXPECT_EQ(LossKindOfName("tan δ"), LossKind::Dissipation);
    EXPECT_EQ(LossKindOfName("Dissipation"), LossKind::Dissipation);
    EXPECT_EQ(LossKindOfName("Rs"), LossKind::SeriesResistance);
    EXPECT_EQ(LossKindOfName("ESR"), LossKind::SeriesResistance);
    EXPECT_EQ(LossKindOfName("|Z|"), std::nullopt);
    EXPECT_EQ(LossKindOfName("Cp"), std::nullopt);
    EXPECT_EQ(LossExponent(LossKind::Conductance, "mS"), -3);
    EXPECT_EQ(LossExponent(LossKind::Conductance, "µS"), -6);
    EXPECT_EQ(LossExponent(LossKind::Conductance, "S"), 0);
    EXPECT_EQ(LossExponent(LossKind::Conductance, "Ohm"), std::nullopt);
    EXPECT_EQ(LossExponent(LossKind::ParallelResistance, "kΩ"), 3);
    EXPECT_EQ(LossExponent(LossKind::ParallelResistance, "MOhm"), 6);
    EXPECT_EQ(LossExponent(LossKind::SeriesResistance, "Ohm"), 0);
    EXPECT_EQ(LossExponent(LossKind::SeriesResistance, "Ω"), 0);
    EXPECT_EQ(LossExponent(LossKind::Dissipation, ""), 0);
    EXPECT_EQ(LossExponent(LossKind::Dissipation, "%"), std::nullopt);
    EXPECT_EQ(LossExponent(LossKind::Conductance, "S/cm2"), std::nullopt);
    EXPECT_EQ(CircuitOfName("Cs"), CapacitanceCircuit::Series);
    EXPECT_EQ(CircuitOfName("Cp"), CapacitanceCircuit::Parallel);
    EXPECT_EQ(CircuitOfName("C"), CapacitanceCircuit::Parallel);
}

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

} // namespace
