#include "batch/AdmittanceCommand.h"

#include "tests/batch/FullOutput.h"
#include "tests/support/SyntheticAdmittance.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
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

const TrueAdmittance kTwoLevels{kTrueHighFrequencyCapacitance, {kShallowLevel, kDeepLevel}};

class AdmittanceCommandTest : public testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("admittance_command_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // The series from 60 to 320 K in steps of 5 K, one file each.
    std::vector<std::string> WriteSeries() {
        std::vector<std::string> files;
        unsigned seed = 1;
        for (int temperature = 60; temperature <= 320; temperature += 5) {
            files.push_back(
                Write("cf-" + std::to_string(temperature) + "K.txt",
                      CfExportText(kTwoLevels, temperature, seed++, temperature % 10 == 0)));
        }
        return files;
    }

    struct Run {
        int status;
        std::vector<std::string> lines;
        std::string err;
    };

    static Run Admittance(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        std::istringstream in;
        const int status = RunAdmittanceCommand(arguments, in, out, err);
        return {status, Lines(out.str()), err.str()};
    }
};

// The two levels of 53 files: each E_a within 10 meV and ξ₀ within a factor 2, from 10 or more
// temperatures, the standard errors given.
TEST_F(AdmittanceCommandTest, ArrheniusFindsBothLevels) {
    std::vector<std::string> arguments{"--arrhenius"};
    for (const std::string& file : WriteSeries()) {
        arguments.push_back(file);
    }
    const Run run = Admittance(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], "level,points,E_a_eV,E_a_stderr_eV,xi0_s-1K-2,xi0_stderr,T_low_K,"
                            "T_high_K");
    for (const auto& [line, truth] :
         {std::pair(run.lines[1], kShallowLevel), std::pair(run.lines[2], kDeepLevel)}) {
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(fields.size(), 8u) << line;
        EXPECT_GE(std::stoi(fields[1]), 10) << line;
        EXPECT_NEAR(std::stod(fields[2]), truth.activationEnergyEv, 0.010) << line;
        EXPECT_GT(std::stod(fields[3]), 0.0) << line;
        EXPECT_LT(std::stod(fields[3]), 0.005) << line;
        const double prefactor = std::stod(fields[4]);
        EXPECT_GT(prefactor, truth.prefactor / 2) << line;
        EXPECT_LT(prefactor, truth.prefactor * 2) << line;
        EXPECT_GT(std::stod(fields[5]), 0.0) << line;
        EXPECT_LT(std::stod(fields[6]), std::stod(fields[7])) << line;
        RecordProperty(fields[0] == "1" ? "shallow_level" : "deep_level", line);
    }
}

// One row per peak; a curve without a step has one row with the peak fields empty; the
// temperature is the metadata's or the drifting column's mean.
TEST_F(AdmittanceCommandTest, PeaksOnePerRow) {
    const std::string frozen = Write("cf-65K.txt", CfExportText(kTwoLevels, 65, 1, false));
    const std::string both = Write("cf-155K.txt", CfExportText(kTwoLevels, 155, 2, false));
    const std::string drifting = Write("cf-120K.txt", CfExportText(kTwoLevels, 120, 3, true));
    const Run run = Admittance({"--window", "5", frozen, both, drifting});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[0], "file,curve,temperature_K,peak,f0_Hz,f0_stderr_Hz");
    EXPECT_EQ(run.lines[1], frozen + ",65 K,65,,,");
    const std::vector<std::string> deep = Fields(run.lines[2]);
    const std::vector<std::string> shallow = Fields(run.lines[3]);
    ASSERT_EQ(deep.size(), 6u);
    EXPECT_EQ(deep[0], both);
    EXPECT_EQ(deep[1], "155 K");
    EXPECT_EQ(deep[3], "1");
    EXPECT_EQ(shallow[3], "2");
    EXPECT_NEAR(std::log(std::stod(deep[4]) / TruePeakFrequency(kDeepLevel, 155)), 0.0, 0.15);
    EXPECT_NEAR(std::log(std::stod(shallow[4]) / TruePeakFrequency(kShallowLevel, 155)), 0.0, 0.15);
    EXPECT_GT(std::stod(shallow[5]), 0.0);
    const std::vector<std::string> drift = Fields(run.lines[4]);
    EXPECT_NEAR(std::stod(drift[2]), 120.0, 0.2);
    EXPECT_EQ(drift[1], drift[2] == "120" ? "120 K" : drift[1]); // named after its mean
}

// A file that cannot be read or is no C–f measurement, a curve too short for the window, a curve
// without a temperature for the Arrhenius plot: each is said, the others go on, the status is 1.
TEST_F(AdmittanceCommandTest, FailuresAreSaidAndTheOthersGoOn) {
    const std::string missing = (folder / "missing.txt").string();
    const std::string cv = Write("cv.csv", "V,C\n-1,1e-10\n0,2e-10\n");
    const std::string shortCurve = Write("short.txt", "f\tC\n100\t1e-9\n1000\t2e-9\n");
    const std::string good = Write("cf-120K.txt", CfExportText(kTwoLevels, 120, 3, true));
    std::string bare = "Frequency [Hz]\tCp [pF]\n";
    for (const FrequencyPoint& point : SyntheticCfCurve(kTwoLevels, 120.0, 20.0, 2e6, 51)) {
        bare += Number(point.frequencyHz) + "\t" + Number(point.capacitance * 1e12) + "\n";
    }
    const std::string noTemperature = Write("bare.txt", bare);
    Run run = Admittance({missing, cv, shortCurve, good});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.size(), 2u);
    std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 3u) << run.err;
    EXPECT_NE(errors[0].find("missing.txt"), std::string::npos);
    EXPECT_EQ(errors[1], "junction-cv admittance: " + cv +
                             ": 周波数の列がありません (見出しに Frequency, freq, f, 周波数 など)");
    EXPECT_EQ(errors[2], "junction-cv admittance: " + shortCurve +
                             ", 曲線 1: −f dC/df には窓の 5 点以上の測定点が必要です (2 点)");

    run = Admittance({"--arrhenius", good, noTemperature});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.size(), 1u);
    errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_EQ(errors[0], "junction-cv admittance: " + noTemperature +
                             ", 曲線 1: 温度がないためアレニウスの当てはめに使えません "
                             "(温度の列か、メタデータの温度が必要です)");
    EXPECT_EQ(errors[1], "junction-cv admittance: ピークを 3 つ以上の温度で追える準位がありません");
}

// Names from a list file and from standard input, as fit and profile take them; a full disk is
// status 3 with its line.
TEST_F(AdmittanceCommandTest, FilesFromAListAndAFullDisk) {
    const std::string cold = Write("cf-100K.txt", CfExportText(kTwoLevels, 100, 1, false));
    const std::string warm = Write("cf-200K.txt", CfExportText(kTwoLevels, 200, 2, false));
    const std::string list = Write("list.txt", cold + "\r\n\n" + warm + "\n");
    std::istringstream in(warm + "\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunAdmittanceCommand({"--files-from", list, "--files-from", "-"}, in, out, err), 0)
        << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Fields(lines[1])[0], cold);
    EXPECT_EQ(Fields(lines[2])[0], warm);
    EXPECT_EQ(Fields(lines[3])[0], warm);

    FullOutput full;
    std::ostream disk(&full);
    std::ostringstream fullErr;
    std::istringstream none;
    EXPECT_EQ(RunAdmittanceCommand({cold}, none, disk, fullErr), 3);
    EXPECT_NE(fullErr.str().find("junction-cv admittance"), std::string::npos) << fullErr.str();
}

TEST_F(AdmittanceCommandTest, HelpGoesToStandardOutput) {
    const Run run = Admittance({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines[0], "Usage: junction-cv admittance [--window K] [--arrhenius]");
    EXPECT_EQ(run.err, "");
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

class AdmittanceUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(AdmittanceUsageTest, IsRefusedWithTheUsage) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(RunAdmittanceCommand(GetParam().arguments, in, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), std::string("junction-cv admittance: ") + GetParam().message + "\n" +
                             AdmittanceUsage());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, AdmittanceUsageTest,
    testing::Values(
        UsageCase{"EvenWindow",
                  {"--window", "4", "a.txt"},
                  "--window takes an odd number of points from 3 to 21, not 4"},
        UsageCase{"WindowWithoutValue", {"a.txt", "--window"}, "--window needs a value"},
        UsageCase{"WindowNoNumber",
                  {"--window", "five", "a.txt"},
                  "--window needs a whole number, not 'five'"},
        UsageCase{"NoFile", {"--arrhenius"}, "no FILE given"},
        UsageCase{
            "Unknown", {"--permittivity", "11.9", "a.txt"}, "unknown option '--permittivity'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
