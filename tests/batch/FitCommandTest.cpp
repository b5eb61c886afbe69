#include "batch/FitCommand.h"

#include "batch/BatchFit.h"
#include "batch/CommandOptions.h"
#include "tests/batch/FullOutput.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kHeader =
    "file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,"
    "N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings,area_mm2,permittivity,polarity,intercept_V,"
    "flatband_V,temperature_used_K,barrier_eV,barrier_stderr_eV,W0_nm,E_max_V_per_cm,bias_V,"
    "N_CV_at_bias_cm-3,W_at_bias_nm,full_depletion_V,full_depletion_stderr_V,thickness_um,"
    "resistivity_ohm_cm,lossy_points,flatband_RHE_V";

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::vector<std::string> Split(const std::string& text, char mark) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, mark);) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == mark) {
        parts.emplace_back();
    }
    return parts;
}

class FitCommandTest : public testing::Test {
protected:
    TemporaryFolder folder;

    std::string Write(const std::string& name, const std::string& content) {
        WriteFileContent(folder.Path(name), content);
        return folder.Path(name);
    }

    struct Run {
        int status;
        std::vector<std::string> lines;
        std::string err;
    };

    static Run Fit(const std::vector<std::string>& arguments, bool terminal = false,
                   const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunFitCommand(arguments, in, out, err, terminal);
        std::vector<std::string> lines = Split(out.str(), '\n');
        if (!lines.empty() && lines.back().empty()) {
            lines.pop_back();
        }
        return {status, lines, err.str()};
    }
};

// The silicon junction in pF with a metadata area of 1 mm², three sweeps by temperature.
std::string TemperatureSeries() {
    std::string text = "電極面積 (mm²): 1\n周波数: 1 MHz\n\nV,C (pF),T (K)\n";
    for (const char* temperature : {"300", "350", "400"}) {
        for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
            text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "," +
                    temperature + "\n";
        }
    }
    return text;
}

TEST_F(FitCommandTest, OneRowPerCurveUnderTheExactHeader) {
    const std::string file = Write("series.csv", TemperatureSeries());
    const Run run = Fit({"--permittivity", "11.9", file});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], kHeader);
    const std::vector<std::string> row = Split(run.lines[2], ',');
    ASSERT_EQ(row.size(), 32u) << run.lines[2];
    EXPECT_EQ(row[0], file);
    EXPECT_EQ(row[1], "350 K");
    EXPECT_EQ(row[2], "350");
    EXPECT_EQ(row[3], "1e+06");
    EXPECT_EQ(row[4], "19");
    EXPECT_EQ(row[5], "-4");
    EXPECT_EQ(row[6], "0.5");
    EXPECT_NEAR(std::stod(row[7]) / 1e16, 1.0, 1e-9);
    EXPECT_NEAR(std::stod(row[9]), 0.8, 1e-9);
    EXPECT_EQ(row[12], "");
    EXPECT_EQ(row[13], "1");    // S of the metadata
    EXPECT_EQ(row[14], "11.9"); // ε_r
    EXPECT_EQ(row[15], "n");
    EXPECT_NEAR(std::stod(row[16]), 0.8, 1e-9); // where 1/C² meets 0
    EXPECT_EQ(row[17], "");                     // no electrode, no flat band
    EXPECT_EQ(row[31], "");
}

// The device's columns, found by their names: the closed quantities as computed here from the
// true junction, the bias as given, no full depletion where there is no plateau, no lossy count
// without a loss column.
TEST_F(FitCommandTest, DeviceColumnsByName) {
    const std::string file = Write("series.csv", TemperatureSeries());
    const Run run = Fit(
        {"--material", "Si", "--permittivity", "11.9", "--bias", "-2", "--full-depletion", file});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u);
    const std::vector<std::string> names = Split(run.lines[0], ',');
    const std::vector<std::string> fields = Split(run.lines[2], ',');
    ASSERT_EQ(fields.size(), names.size());
    const auto field = [&](const std::string& name) {
        const auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        return fields[static_cast<std::size_t>(at - names.begin())];
    };
    const double q = 1.602176634e-19;
    const double thermal = 1.380649e-23 * 350 / q;
    const double epsilon = 8.8541878188e-12 * 11.9;
    const auto near = [&](const std::string& name, double expected) {
        EXPECT_NEAR(std::stod(field(name)), expected, 1e-9 * std::fabs(expected)) << name;
    };
    EXPECT_EQ(field("temperature_used_K"), "350");
    near("barrier_eV",
         0.8 + thermal + thermal * std::log(3.2e19 * std::pow(350.0 / 300.0, 1.5) / 1e16));
    near("W0_nm", std::sqrt(2 * epsilon * 0.8 / (q * 1e22)) * 1e9);
    near("E_max_V_per_cm", std::sqrt(2 * q * 1e22 * 0.8 / epsilon) / 100);
    EXPECT_EQ(field("bias_V"), "-2");
    near("N_CV_at_bias_cm-3", 1e16);
    near("W_at_bias_nm", std::sqrt(2 * epsilon * 2.8 / (q * 1e22)) * 1e9);
    near("resistivity_ohm_cm", 1 / (q * 1400 * 1e16));
    EXPECT_EQ(field("full_depletion_V"), "");
    EXPECT_EQ(field("thickness_um"), "");
    EXPECT_EQ(field("lossy_points"), "");
    EXPECT_EQ(field("warnings"),
              "1/C² が飽和する平坦部 (傾きが立ち上がりの 1/10 以下) が見つからない"
              "ため、全空乏化電圧はありません");
}

TEST_F(FitCommandTest, FailedFileGivesARowAndTheOthersGoOn) {
    const std::string good = Write("good.csv", TemperatureSeries());
    const std::string binary = Write("binary.dat", std::string("V,C\n\0\x01\x02", 8));
    const std::string missing = folder.Path("missing.csv");
    const Run run = Fit({"--permittivity", "11.9", "--auto", binary, missing, good});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 1u + 1u + 1u + 3u);
    EXPECT_EQ(run.lines[1], binary +
                                ",,,,,,,,,,,,テキストの測定データではありません (5 バイト目に "
                                "NUL があります。バイナリファイルのようです),,,,,,,,,,,,,,,,,,,");
    EXPECT_EQ(run.lines[2], missing + ",,,,,,,,,,,,ファイル「" + missing +
                                "」を読めません: ファイルがありません,,,,,,,,,,,,,,,,,,,");
    EXPECT_TRUE(run.err.empty());
}

TEST_F(FitCommandTest, WithoutAnAreaThereIsNoDensity) {
    const std::string file = Write("plain.csv", "V,C\n-1,2e-10\n-0.5,2.2e-10\n0,2.5e-10\n");
    const Run run = Fit({"--permittivity", "11.9", "--range", "-1:0", file});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> row = Split(run.lines[1], ',');
    EXPECT_EQ(row[7], "");
    EXPECT_NE(row[9], "");
    EXPECT_NE(row[12].find("S がないため N_D を求めません"), std::string::npos) << row[12];
}

// --unit and --per-cm2 override the header; --area-mm2 overrides the metadata.
TEST_F(FitCommandTest, OptionsOverrideTheFile) {
    std::string text = "Area (cm2): 5\nV,C\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
        text += Number(point.voltage) + "," + Number(point.capacitance * 1e9) + "\n";
    }
    const std::string file = Write("nano.csv", text);
    const Run run = Fit({"--permittivity", "11.9", "--area-mm2", "1", "--unit", "nF", file});
    EXPECT_EQ(run.status, 0) << run.lines[1];
    EXPECT_NEAR(std::stod(Split(run.lines[1], ',')[7]) / 1e16, 1.0, 1e-9);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

class FitUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(FitUsageTest, UsageErrorsExitWithTwo) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(RunFitCommand(GetParam().arguments, in, out, err, false), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(err.str(), "junction-cv fit: " + GetParam().message + "\n" + FitUsage());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, FitUsageTest,
    testing::Values(
        UsageCase{"NoPermittivity", {"a.csv"}, "--permittivity is required"},
        UsageCase{"NoFile", {"--permittivity", "11.9"}, "no FILE given"},
        UsageCase{"CommaNumber",
                  {"--permittivity", "11,9", "a"},
                  "--permittivity needs a number written with '.', not '11,9'"},
        UsageCase{"MissingValue", {"a", "--area-mm2"}, "--area-mm2 needs a value"},
        UsageCase{"BadRange",
                  {"--permittivity", "1", "--range", "1", "a"},
                  "--range takes LOW:HIGH in volts, not '1'"},
        UsageCase{"RangeAndAuto",
                  {"--permittivity", "1", "--range", "-1:0", "--auto", "a"},
                  "--range and --auto exclude each other"},
        UsageCase{"BadUnit", {"--unit", "mF"}, "--unit takes F, uF, nF or pF, not 'mF'"},
        UsageCase{"UnknownOption", {"--verbose"}, "unknown option '--verbose'"},
        UsageCase{"BadPolarity", {"--polarity", "q"}, "--polarity takes n, p or auto, not 'q'"},
        UsageCase{"ReferenceWithoutElectrochemical",
                  {"--permittivity", "1", "--reference", "SCE", "a"},
                  "--reference and --ph need --electrochemical"},
        UsageCase{"PhWithoutReference",
                  {"--permittivity", "1", "--electrochemical", "--ph", "7", "a"},
                  "--ph needs --reference (the scale the potentials are on)"},
        UsageCase{"UnknownReference",
                  {"--electrochemical", "--reference", "calomel"},
                  "--reference takes Ag/AgCl, SCE, Hg/HgO, SHE, NHE, RHE or an offset in volts "
                  "vs SHE, not 'calomel'"},
        UsageCase{"NegativeArea",
                  {"--permittivity", "1", "--area-mm2", "-1", "a"},
                  "--area-mm2 must be positive"},
        // A number, but beyond double: said so, not "needs a number".
        UsageCase{"AreaBeyondDouble",
                  {"--permittivity", "1", "--area-mm2", "1e400", "a"},
                  "--area-mm2 '1e400' is too large for a double-precision number "
                  "(about 1.8e308 is the limit)"},
        UsageCase{"PermittivityBelowDouble",
                  {"--permittivity", "1e-400", "a"},
                  "--permittivity '1e-400' is too close to zero for a "
                  "double-precision number (about 4.9e-324 is the limit)"},
        UsageCase{"ListWithoutName",
                  {"--permittivity", "1", "--files-from"},
                  "--files-from needs a value"},
        UsageCase{"MissingList",
                  {"--permittivity", "1", "--files-from", "/nonexistent/list"},
                  "--files-from cannot open '/nonexistent/list': No such file or "
                  "directory"},
        UsageCase{"ListThatIsAFolder",
                  {"--permittivity", "1", "--files-from", "/"},
                  "--files-from cannot read '/'"},
        UsageCase{
            "EmptyStandardInput", {"--permittivity", "1", "--files-from", "-"}, "no FILE given"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The silicon junction with C multiplied by a factor, in F, 19 points from −4 to 0.5 V.
std::string ScaledSilicon(double factor) {
    std::string text = "V,C (F)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
        text += Number(point.voltage) + "," + Number(point.capacitance * factor) + "\n";
    }
    return text;
}

struct NonFiniteCase {
    const char* name;
    double capacitanceFactor;
    const char* area;
    const char* withheld; // as the warning names it
};

class NonFiniteResultTest : public FitCommandTest,
                            public testing::WithParamInterface<NonFiniteCase> {};

// A value that is no finite number (N_D no finite positive one) is an empty field, named in the
// warnings, and the command exits with 1; "inf" and "nan" never appear.
TEST_P(NonFiniteResultTest, IsAnEmptyFieldNamedInTheWarnings) {
    const NonFiniteCase& given = GetParam();
    const std::string file = Write("curve.csv", ScaledSilicon(given.capacitanceFactor));
    const Run run =
        Fit({"--permittivity", "11.9", "--area-mm2", given.area, "--range", "-4:0", file});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2u);
    const std::vector<std::string> fields = Split(run.lines[1], ',');
    ASSERT_GE(fields.size(), 13u) << run.lines[1];
    for (std::size_t index = 2; index < 12; ++index) {
        EXPECT_EQ(fields[index].find_first_of("in"), std::string::npos) << run.lines[1];
    }
    EXPECT_NE(run.lines[1].find(std::string(given.withheld)), std::string::npos) << run.lines[1];
    EXPECT_NE(run.lines[1].find("は有限の数でないため示しません"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonFiniteResultTest,
                         testing::Values(NonFiniteCase{"HugeCapacitance", 1e161, "1", "N_D = inf"},
                                         NonFiniteCase{"TinyArea", 1.0, "1e-320", "N_D = inf"},
                                         NonFiniteCase{"HugeArea", 1.0, "1e308", "N_D = 0"},
                                         NonFiniteCase{"SumsOverflow", 1e-139, "1", "R² = nan"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Voltages of ±3 × 10²⁰⁰ overflow the sums: said so, not "the slope -0 is not negative".
TEST_F(FitCommandTest, VoltagesBeyondTheSumsAreSaidToOverflow) {
    const std::string file =
        Write("huge.csv", "V,C (pF)\n-3e200,100\n-1e200,110\n1e200,120\n3e200,130\n");
    const Run run =
        Fit({"--permittivity", "11.9", "--area-mm2", "1", "--range", "-4e200:4e200", file});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.lines[1].find("当てはめの和が倍精度の範囲を超えました"), std::string::npos)
        << run.lines[1];
}

// An area in the metadata that overflows in mm²: said so, not "must be positive".
TEST_F(FitCommandTest, AnAreaBeyondDoubleIsSaidToBeSo) {
    const std::string file = Write("area.csv", "Area (cm2): 1e307\n\n" + ScaledSilicon(1.0));
    const Run run = Fit({"--permittivity", "11.9", file});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.lines[1].find("倍精度の範囲を超えています"), std::string::npos) << run.lines[1];
}

// The names in the order given: on the command line, from a list file as `find` or a Windows
// editor writes it, from standard input, and after "--" even a name like an option.
TEST_F(FitCommandTest, FilesFromListsAndStandardInputInTheOrderGiven) {
    const std::string series = TemperatureSeries();
    const std::string first = Write("first.csv", series);
    const std::string spaced = Write("with space.csv", series);
    const std::string listed = Write("listed.csv", series);
    const std::string piped = Write("piped.csv", series);
    const std::string optionLike = Write("--files-from", series);
    const std::string list = Write("list.txt", listed + "\r\n\r\n" + spaced + "\n");
    const Run run = Fit({"--permittivity", "11.9", first, "--files-from", list, "--files-from", "-",
                         "--", optionLike},
                        false, piped + "\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> files;
    for (std::size_t line = 1; line < run.lines.size(); line += 3) { // three curves a file
        files.push_back(Split(run.lines[line], ',')[0]);
    }
    EXPECT_EQ(files, (std::vector<std::string>{first, listed, spaced, piped, optionLike}));
}

// A full disk under standard output: the command stops writing, says so and has its own status,
// whether the curves were fitted or not.
TEST_F(FitCommandTest, OutputThatFailsGivesStatusThree) {
    const std::string file = Write("series.csv", TemperatureSeries());
    for (const bool withArea : {true, false}) {
        std::vector<std::string> arguments{"--permittivity", "11.9", file, file};
        if (withArea) {
            arguments.insert(arguments.end(), {"--area-mm2", "1"});
        }
        FullOutput full;
        std::ostream out(&full);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunFitCommand(arguments, in, out, err, false), kOutputError) << withArea;
        EXPECT_EQ(err.str(), "junction-cv fit: the CSV could not be written to standard output; "
                             "it is incomplete\n");
    }
}

TEST_F(FitCommandTest, HelpGoesToStandardOutput) {
    const Run run = Fit({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines[0].rfind("Usage: junction-cv fit", 0), 0u);
}

TEST_F(FitCommandTest, ProgressOnlyOnATerminalAndPastAHundredFiles) {
    const std::string file = Write("one.csv", TemperatureSeries());
    const std::vector<std::string> few{"--permittivity", "11.9", file};
    EXPECT_TRUE(Fit(few, true).err.empty());
    std::vector<std::string> many{"--permittivity", "11.9"};
    many.insert(many.end(), 101, file);
    EXPECT_TRUE(Fit(many, false).err.empty());
    const Run shown = Fit(many, true);
    EXPECT_NE(shown.err.find("\r101 / 101\n"), std::string::npos);
}

// A p-type layer (1/C² rising with V) is fitted and named p; asked for n it is refused, and the
// command says so with exit status 1.
TEST_F(FitCommandTest, ThePolarityIsTheSlopesOrTheOneAskedFor) {
    std::string rising = "V,C (pF)\n";
    for (int step = 0; step <= 20; ++step) {
        const double voltage = 0.2 * step;
        rising += std::to_string(voltage) + "," +
                  std::to_string(1e12 * TrueCapacitance(kSilicon, -voltage)) + "\n";
    }
    const std::string file = Write("p.csv", rising);
    const Run run = Fit({"--permittivity", "11.9", "--area-mm2", "1", file});
    EXPECT_EQ(run.status, 0) << run.lines[1];
    std::vector<std::string> row = Split(run.lines[1], ',');
    ASSERT_EQ(row.size(), 32u);
    EXPECT_NEAR(std::stod(row[7]) / 1e16, 1.0, 1e-5); // N_A, in the column of N
    EXPECT_NEAR(std::stod(row[9]), 0.8, 1e-5);        // V_d measured forwards
    EXPECT_EQ(row[15], "p");
    EXPECT_NEAR(std::stod(row[16]), -0.8, 1e-5);
    const Run asked = Fit({"--permittivity", "11.9", "--area-mm2", "1", "--polarity", "n", file});
    EXPECT_EQ(asked.status, 1);
    EXPECT_NE(asked.lines[1].find("自動で選べる範囲がありません: C > 0 で 1/C² の傾きが負の"),
              std::string::npos)
        << asked.lines[1];
    const Run typed = Fit(
        {"--permittivity", "11.9", "--area-mm2", "1", "--polarity", "n", "--range", "0:4", file});
    EXPECT_NE(typed.lines[1].find("1/C² の傾きが負ではないため当てはめられません"),
              std::string::npos)
        << typed.lines[1];
}

// An n-type electrode (1/C² rising with E, V₀ = −0.8 V, no temperature: 25 °C): flatband_V
// against the reference, and flatband_RHE_V, the header's last column, where the reference's
// potential is known and the pH given, or the reference is RHE; empty otherwise.
TEST_F(FitCommandTest, AnElectrodesFlatBandOnTheRheScaleIsTheLastColumn) {
    std::string rising = "E (V),C (pF)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.0, 41)) {
        rising += Number(-point.voltage) + "," + Number(point.capacitance * 1e12) + "\n";
    }
    const std::string file = Write("electrode.csv", rising);
    const double thermal = 1.380649e-23 * 298.15 / 1.602176634e-19;
    const double flatband = -0.8 - thermal;
    const struct {
        std::vector<std::string> reference;
        std::optional<double> rhe;
    } cases[] = {
        {{"--reference", "SCE", "--ph", "7"}, flatband + 0.241 + std::log(10.0) * thermal * 7},
        {{"--reference", "0.205", "--ph", "13"}, flatband + 0.205 + std::log(10.0) * thermal * 13},
        {{"--reference", "RHE"}, flatband},
        {{"--reference", "SCE"}, std::nullopt},
        {{}, std::nullopt},
    };
    const std::vector<std::string> header = Split(kHeader, ',');
    ASSERT_EQ(header.back(), "flatband_RHE_V");
    const auto column = [&header](const std::string& name) {
        return std::find(header.begin(), header.end(), name) - header.begin();
    };
    for (const auto& testCase : cases) {
        std::vector<std::string> arguments{"--permittivity", "11.9", "--area-mm2", "1",
                                           "--electrochemical"};
        arguments.insert(arguments.end(), testCase.reference.begin(), testCase.reference.end());
        arguments.push_back(file);
        const Run run = Fit(arguments);
        SCOPED_TRACE(run.lines.back());
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.lines.size(), 2u);
        const std::vector<std::string> row = Split(run.lines[1], ',');
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[column("polarity")], "n");
        EXPECT_NEAR(std::stod(row[column("flatband_V")]), flatband, 1e-9);
        if (testCase.rhe) {
            EXPECT_NEAR(std::stod(row.back()), *testCase.rhe, 1e-9);
        } else {
            EXPECT_EQ(row.back(), "");
        }
        EXPECT_EQ(run.lines[1].find("vs RHE"), std::string::npos); // a column, not a warning
    }
}

} // namespace
