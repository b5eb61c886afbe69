#include "batch/ProfileCommand.h"

#include "batch/CommandOptions.h"
#include "tests/batch/FullOutput.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// The silicon junction in pF, 11 points from −4 to 0.5 V; with an area in the metadata, or not.
std::string SiliconFile(bool area) {
    std::string text = area ? "Area (mm2): 1\n\nV,C (pF)\n" : "V,C (pF)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 10)) {
        text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "\n";
    }
    return text;
}

class ProfileCommandTest : public testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("profile_command_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    struct Run {
        int status;
        std::vector<std::string> lines;
        std::string err;
    };

    static Run Profile(const std::vector<std::string>& arguments, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunProfileCommand(arguments, in, out, err);
        return {status, Lines(out.str()), err.str()};
    }
};

TEST_F(ProfileCommandTest, WritesOneRowPerProfilePoint) {
    const std::string file = Write("die.csv", SiliconFile(true));
    const Run run = Profile({"--permittivity", "11.9", "--window", "3", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.lines.size(), 9u); // the header and 10 − 2 points
    EXPECT_EQ(run.lines[0], "file,curve,V_V,W_nm,N_CV_cm-3");
    const std::vector<std::string> first = Fields(run.lines[1]);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], file);
    EXPECT_EQ(first[1], "1");
    EXPECT_EQ(first[2], "-3.5");
    const double width = std::sqrt(2 * 8.8541878188e-12 * 11.9 * 4.3 / (1.602176634e-19 * 1e22));
    EXPECT_NEAR(std::stod(first[3]) / (width * 1e9), 1.0, 1e-12);
    EXPECT_NEAR(std::stod(first[4]) / 1e16, 1.0, 1e-9);
}

// The option's S over the metadata's, as in "fit"; a file that gives nothing is said on the error
// stream and the others go on.
TEST_F(ProfileCommandTest, FailuresAreSaidAndTheOthersGoOn) {
    const std::string missing = (folder / "missing.csv").string();
    const std::string withoutArea = Write("bare.csv", SiliconFile(false));
    const std::string short_ = Write("short.csv", "V,C\n-1,1e-10\n0,2e-10\n");
    const std::string good = Write("die.csv", SiliconFile(true));
    Run run = Profile({"--permittivity", "11.9", missing, withoutArea, short_, good});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.size(), 7u);
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 3u) << run.err;
    EXPECT_NE(errors[0].find("missing.csv"), std::string::npos);
    EXPECT_EQ(errors[1], "junction-cv profile: " + withoutArea +
                             ", 曲線 1: S がないため W と N_CV を求められません (--area-mm2 か、"
                             "ファイルのメタデータの電極面積が必要です)");
    EXPECT_EQ(errors[2], "junction-cv profile: " + short_ +
                             ", 曲線 1: S がないため W と N_CV を求められません (--area-mm2 か、"
                             "ファイルのメタデータの電極面積が必要です)");
    run = Profile({"--permittivity", "11.9", "--area-mm2", "4", short_, good});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(Lines(run.err).size(), 1u);
    EXPECT_EQ(Lines(run.err)[0], "junction-cv profile: " + short_ +
                                     ", 曲線 1: プロファイルには窓の 5 点以上の測定点が必要です "
                                     "(2 点)");
    // S 4 mm² instead of 1: W four times as deep, N_CV a sixteenth.
    EXPECT_NEAR(std::stod(Fields(run.lines[1])[4]) / 1e16, 1.0 / 16, 1e-9);
}

// The silicon junction's C multiplied by a factor, in F; or a constant C.
std::string ScaledSilicon(double factor) {
    std::string text = "V,C (F)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 10)) {
        text += Number(point.voltage) + "," +
                Number(factor > 0 ? point.capacitance * factor : 1e-10) + "\n";
    }
    return text;
}

struct ImplausibleCase {
    const char* name;
    double capacitanceFactor; // 0: constant C
    const char* area;
    int status;
    const char* said; // on the error stream
};

class ImplausibleProfileTest : public ProfileCommandTest,
                               public testing::WithParamInterface<ImplausibleCase> {};

// What the fit warns of, the profile warns of too; a W or N_CV that is no finite positive number
// is an empty field and a failure, and so is a curve none of whose points has N_CV.
TEST_P(ImplausibleProfileTest, IsSaidAndNeverPrintedAsANumber) {
    const ImplausibleCase& given = GetParam();
    const std::string file = Write("curve.csv", ScaledSilicon(given.capacitanceFactor));
    const Run run = Profile({"--permittivity", "11.9", "--area-mm2", given.area, file});
    EXPECT_EQ(run.status, given.status) << run.err;
    ASSERT_GT(run.lines.size(), 1u);
    for (std::size_t index = 1; index < run.lines.size(); ++index) {
        const std::vector<std::string> fields = Fields(run.lines[index]);
        ASSERT_EQ(fields.size(), 5u) << run.lines[index];
        for (std::size_t field = 2; field < 5; ++field) {
            EXPECT_EQ(fields[field].find_first_of("in"), std::string::npos) << run.lines[index];
        }
    }
    EXPECT_NE(run.err.find(given.said), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImplausibleProfileTest,
    testing::Values(
        ImplausibleCase{"TinyArea", 1.0, "1e-320", 1, "有限の正の数にならない値が"},
        ImplausibleCase{"HugeCapacitance", 1e30, "1", 0, "C が最大"},
        ImplausibleCase{"DensityOutOfRange", 1e-5, "1", 0, "N_CV が 10¹⁰〜10²² cm⁻³ の外の点が"},
        ImplausibleCase{"NoPointHasDensity", 0.0, "1", 1, "どの点にも N_CV がありません"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The same file arguments as "fit": a list on standard input, then a name.
TEST_F(ProfileCommandTest, FilesFromStandardInput) {
    const std::string listed = Write("listed.csv", SiliconFile(true));
    const std::string named = Write("named.csv", SiliconFile(true));
    const Run run =
        Profile({"--permittivity", "11.9", "--files-from", "-", named}, listed + "\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u + 2u * 6u); // the header and 10 − 4 points of each
    EXPECT_EQ(Fields(run.lines[1])[0], listed);
    EXPECT_EQ(Fields(run.lines[7])[0], named);
}

TEST_F(ProfileCommandTest, OutputThatFailsGivesStatusThree) {
    const std::string file = Write("die.csv", SiliconFile(true));
    FullOutput full;
    std::ostream out(&full);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(RunProfileCommand({"--permittivity", "11.9", file}, in, out, err), kOutputError);
    EXPECT_EQ(err.str(), "junction-cv profile: the CSV could not be written to standard output; "
                         "it is incomplete\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// The case by its name in failure messages, not as bytes.
void PrintTo(const UsageCase& row, std::ostream* stream) {
    *stream << row.name;
}

class ProfileUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(ProfileUsageTest, IsRefusedWithTheUsage) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(RunProfileCommand(GetParam().arguments, in, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              std::string("junction-cv profile: ") + GetParam().message + "\n" + ProfileUsage());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ProfileUsageTest,
    testing::Values(UsageCase{"NoPermittivity", {"a.csv"}, "--permittivity is required"},
                    UsageCase{"EvenWindow",
                              {"--permittivity", "11.9", "--window", "4", "a.csv"},
                              "--window takes an odd number of points from 3 to 21, not 4"},
                    UsageCase{"WideWindow",
                              {"--permittivity", "11.9", "--window", "23", "a.csv"},
                              "--window takes an odd number of points from 3 to 21, not 23"},
                    UsageCase{"WindowNoNumber",
                              {"--permittivity", "11.9", "--window", "5.0", "a.csv"},
                              "--window needs a whole number, not '5.0'"},
                    UsageCase{"AreaNotPositive",
                              {"--permittivity", "11.9", "--area-mm2", "0", "a.csv"},
                              "--area-mm2 must be positive"},
                    UsageCase{"NoFile", {"--permittivity", "11.9"}, "no FILE given"},
                    UsageCase{"Unknown", {"--range", "1:2"}, "unknown option '--range'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
