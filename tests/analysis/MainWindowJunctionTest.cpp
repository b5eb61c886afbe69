#include "analysis/MainWindowJunction.h"

#include "platform/Exceptions.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

NumberSettings Comma() {
    NumberSettings settings;
    settings.decimalSeparator = ",";
    return settings;
}

struct ModelRefusal {
    const char* name;
    ParameterTexts texts;
    VoltageRange range;
    const char* message;
};

void PrintTo(const ModelRefusal& row, std::ostream* stream) {
    *stream << row.name;
}

class ModelRefusalTest : public testing::TestWithParam<ModelRefusal> {};

TEST_P(ModelRefusalTest, SaysWhatIsWrong) {
    try {
        ModelOfMainWindow(GetParam().texts, {}, GetParam().range);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ModelRefusalTest,
    testing::Values(
        ModelRefusal{"PotentialNoNumber",
                     {"1", "11.9", "abc", "16", "1"},
                     {-1, 0},
                     "'abc' は浮動小数点数ではありません"},
        ModelRefusal{"ZeroDensity",
                     {"0", "11.9", "0.8", "16", "1"},
                     {-1, 0},
                     "主画面のモデルには、N_D (N × 10^e)、ε、S が正の数でなければなりません"},
        ModelRefusal{"DensityBeyondDoubles",
                     {"1", "11.9", "0.8", "400", "1"},
                     {-1, 0},
                     "主画面のモデルには、N_D (N × 10^e)、ε、S が正の数でなければなりません"},
        ModelRefusal{"NegativeArea",
                     {"1", "11.9", "0.8", "16", "-1"},
                     {-1, 0},
                     "主画面のモデルには、N_D (N × 10^e)、ε、S が正の数でなければなりません"},
        ModelRefusal{"OneVoltage",
                     {"1", "11.9", "0.8", "16", "1"},
                     {-1, -1},
                     "モデルの範囲の下限と上限が同じです (-1 V)"},
        ModelRefusal{"AllBeyondPotential",
                     {"1", "11.9", "0.8", "16", "1"},
                     {0.8, 2},
                     "範囲がすべて V_d = 0.8 V 以上で、モデルの容量がありません"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// N_D from mantissa and exponent, S in mm²: the model is the junction the formula describes.
TEST(MainWindowJunctionTest, ModelIsTheMainWindowsJunctionInPhysicalUnits) {
    const MainWindowJunction model =
        ModelOfMainWindow({"2,5", "12,9", "0,7", "15", "0,5"}, Comma(), {-5.0, 0.5});
    EXPECT_EQ(model.values.donorDensity, 2.5e15);
    const TrueJunction junction{2.5e15, 0.7, 12.9, 0.5};
    for (const ModelPoint& point : model.points) {
        EXPECT_NEAR(point.capacitance / TrueCapacitance(junction, point.voltage), 1.0, 1e-13);
        EXPECT_NEAR(point.inverseCapacitanceSquared * point.capacitance * point.capacitance, 1.0,
                    1e-13);
    }
    EXPECT_EQ(model.points.front().voltage, -5.0);
    EXPECT_EQ(model.points.back().voltage, 0.5);
}

TEST(MainWindowJunctionTest, DensityFromMantissaAndExponent) {
    EXPECT_EQ(DonorDensityOf(2.5, 15), 2.5e15);
    EXPECT_EQ(MainWindowDensity({"2,5", "12,9", "0,7", "15", "0,5"}, Comma()), 2.5e15);
    EXPECT_THROW(MainWindowDensity({"2", "", "", "x", ""}, {}), Exception);
}

} // namespace
