#include "analysis/measured/FileMetadata.h"

#include "analysis/measured/MeasuredImport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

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

} // namespace
