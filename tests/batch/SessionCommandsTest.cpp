#include "batch/SessionCommands.h"
#include "batch/FitCommand.h"

#include "analysis/AnalysisSession.h"
#include "analysis/session/SessionFile.h"
#include "analysis/session/SessionFileInput.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

namespace {

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A messy export: metadata with the area, C in nF, a column of times, a line that is no row.
std::string Export(double density) {
    std::string text = "# Area (mm2): 0.785\nTime,V,C (nF)\n";
    for (const MeasuredPoint& point :
         WithNoise(SyntheticCurve({density, 0.7, 11.9, 0.785}, -3.0, 0.3, 27), 1e-3, 3)) {
        text += "06:59:32," + Number(point.voltage) + "," + Number(point.capacitance * 1e9) + "\n";
    }
    return text + "-- end of sweep --\n";
}

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun Session(const std::vector<std::string>& arguments) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunSessionCommand(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

CommandRun Fit(const std::vector<std::string>& arguments) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunFitCommand(arguments, in, out, err, false);
    return {status, out.str(), err.str()};
}

class SessionCommandsTest : public testing::Test {
protected:
    SessionCommandsTest() {
        WriteFileContent(folder.Path("a.csv"), Export(1e16));
        WriteFileContent(folder.Path("b.csv"), Export(3e16));
    }
    TemporaryFolder folder;
};

// The command writes what the window would save after importing the files with these settings;
// fit --session then gives the window's table.
TEST_F(SessionCommandsTest, SessionOfTheFilesIsTheWindowsAndFitReadsIt) {
    const std::string file = folder.Path("lot.json");
    const CommandRun made = Session({"--permittivity", "11.9", "--range", "-2:0",
                                     folder.Path("a.csv"), folder.Path("b.csv"), "-o", file});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");

    // Both files chosen at once in the window's file dialog.
    AnalysisSession window;
    window.SetConstants({11.9, 0.0});
    std::vector<MeasuredImport> imports;
    std::vector<ImportOrigin> origins;
    for (const char* name : {"a.csv", "b.csv"}) {
        imports.push_back(ReadImport(FileContent(folder.Path(name)), name));
        origins.push_back({folder.Path(name), SourceFingerprintOf(FileContent(folder.Path(name)))});
    }
    window.AddEach(imports, origins);
    window.SetCommonRule({VoltageRange{-2, 0}});
    EXPECT_EQ(FileContent(file), WriteSession(window.Saved()));

    const CommandRun fitted = Fit({"--session", file});
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    window.AnalysePending();
    EXPECT_EQ(fitted.out, ResultsCsv(window.ShownResults({})));
    EXPECT_NE(fitted.out.find("\na.csv,1,,,"), std::string::npos) << fitted.out;
}

TEST_F(SessionCommandsTest, OptionsOfFitStandForTheImportDialog) {
    const std::string file = folder.Path("pf.json");
    ASSERT_EQ(Session({"--permittivity", "12.9", "--area-mm2", "2", "--unit", "pF", "--auto",
                       "--electrochemical", "--polarity", "p", folder.Path("a.csv"), "-o", file})
                  .status,
              0);
    const SessionData saved = ReadSessionFile(file);
    ASSERT_EQ(saved.curves.size(), 1u);
    EXPECT_EQ(saved.curves[0].scale.unit, CapacitanceUnit::Picofarad);
    EXPECT_EQ(saved.curves[0].areaMm2, 2.0);
    EXPECT_EQ(saved.permittivity, 12.9);
    ASSERT_TRUE(saved.commonRule.has_value());
    EXPECT_FALSE(saved.commonRule->range.has_value());
    EXPECT_EQ(saved.sources[0].path, folder.Path("a.csv"));
    EXPECT_EQ(saved.curves[0].convention, VoltageConvention::Electrode);
    EXPECT_EQ(saved.curves[0].polarity, Polarity::P);
    EXPECT_EQ(saved.sources[0].choices.polarity, Polarity::P);
}

TEST_F(SessionCommandsTest, FileThatCannotBeReadIsNamedAndTheOthersKept) {
    const std::string file = folder.Path("some.json");
    const CommandRun made = Session(
        {"--permittivity", "11.9", folder.Path("a.csv"), folder.Path("missing.csv"), "-o", file});
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.err, "junction-cv session: ファイル「" + folder.Path("missing.csv") +
                            "」を読めません: ファイルがありません\n");
    EXPECT_EQ(ReadSessionFile(file).curves.size(), 1u);
}

struct UsageCase {
    const char* name;
    bool fit;
    std::vector<std::string> arguments;
    std::string message;
};

class SessionUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(SessionUsageTest, IsRefusedWithItsReason) {
    const CommandRun run =
        GetParam().fit ? Fit(GetParam().arguments) : Session(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SessionUsageTest,
    testing::Values(
        UsageCase{"NoOutput",
                  false,
                  {"--permittivity", "11.9", "a.csv"},
                  "junction-cv session: -o SESSION.json is required"},
        UsageCase{"OutputWithoutName",
                  false,
                  {"--permittivity", "11.9", "a.csv", "-o"},
                  "junction-cv session: -o needs a value"},
        UsageCase{"Reference",
                  false,
                  {"--permittivity", "11.9", "--electrochemical", "--reference", "SCE", "a.csv",
                   "-o", "s.json"},
                  "junction-cv session: --reference and --ph are for fit alone: a session keeps "
                  "no reference electrode"},
        UsageCase{"NoPermittivity",
                  false,
                  {"a.csv", "-o", "s.json"},
                  "junction-cv session: --permittivity is required"},
        UsageCase{"SessionWithFiles",
                  true,
                  {"--session", "s.json", "a.csv"},
                  "junction-cv fit: --session takes the curves and settings of the session: no "
                  "'a.csv' beside it"},
        UsageCase{"SessionWithOptions",
                  true,
                  {"--permittivity", "11.9", "--session", "s.json"},
                  "junction-cv fit: --session takes the curves and settings of the session: no "
                  "'--permittivity' beside it"},
        UsageCase{
            "SessionWithoutName", true, {"--session"}, "junction-cv fit: --session needs a value"}),
    [](const testing::TestParamInfo<UsageCase>& row) { return std::string(row.param.name); });

TEST_F(SessionCommandsTest, DamagedSessionIsNamedWithItsReason) {
    WriteFileContent(folder.Path("bad.json"), R"({"format": "junction-cv-session", "version": 9})");
    const CommandRun run = Fit({"--session", folder.Path("bad.json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, std::string(kCurveResultHeader) + "\n");
    EXPECT_EQ(run.err, "junction-cv fit: 解析ファイル「" + folder.Path("bad.json") +
                           "」を開けません: この解析ファイルは版 9 で、このプログラムが読めるのは"
                           "版 1 までです\n");
}

} // namespace
