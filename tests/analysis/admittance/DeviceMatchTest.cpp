#include "analysis/admittance/DeviceMatch.h"

#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct MatchCase {
    std::string name;
    std::string frequencyFile;
    std::vector<std::string> voltageFiles;
    std::optional<std::size_t> match;
};

void PrintTo(const MatchCase& row, std::ostream* stream) {
    *stream << row.name;
}

class DeviceMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(DeviceMatchTest, MatchesByTheLeadingWords) {
    EXPECT_EQ(MatchingDevice(GetParam().frequencyFile, GetParam().voltageFiles), GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeviceMatchTest,
    testing::Values(
        MatchCase{"SameSample", "S3_cf_150K.txt", {"S4_cv.txt", "S3_cv.txt"}, 1},
        MatchCase{"LongestRunWins",
                  "/data/wafer2-die7-cf.csv",
                  {"wafer2-die3-cv.csv", "wafer2_die7_CV.csv"},
                  1},
        MatchCase{"DigitsAfterLettersAreAWord", "S12cf.txt", {"S1cv.txt", "S12cv.txt"}, 1},
        MatchCase{"TieIsNoMatch", "S3_cf.txt", {"S3-cv-a.txt", "S3-cv-b.txt"}, std::nullopt},
        MatchCase{"NothingInCommon", "cf.txt", {"S3_cv.txt"}, std::nullopt},
        MatchCase{"NoCandidates", "S3_cf.txt", {}, std::nullopt}),
    CaseName<MatchCase>);

} // namespace
