// The Save and Open commands against real files, with a fake window.

#include "files/FileErrors.h"
#include "paramfile/ParameterCommands.h"
#include "paramfile/UnreadValuesNotice.h"
#include "tests/support/FakeJunctionView.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kExampleFile = "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n";

std::vector<double> AllValues(const CalculationState& s) {
    return {s.DonorDensity,  s.Permittivity,          s.DiffusionPotential, s.DensityExponent,
            s.CvCoefficient, s.InvC2Coefficient,      s.CvPotential,        s.InvC2Potential,
            s.CvExponent,    s.InvC2Exponent,         s.PotentialDrop,      s.ElectrodeArea,
            s.Capacitance,   s.InvCapacitanceSquared, s.BiasVoltage};
}

// The Open command's two steps, as the window runs them; gives how many values the file gave.
int OpenCommand(const std::string& fileName, CalculationState& state, JunctionView& view) {
    const int valuesRead = OpenParameterFile(fileName, state);
    ShowOpenedParameters(state, view);
    return valuesRead;
}

std::vector<std::string> InputTexts(const FakeJunctionView& view) {
    return {view.inputs.donorDensity, view.inputs.permittivity, view.inputs.diffusionPotential,
            view.inputs.densityExponent, view.inputs.electrodeArea};
}

class CommandTest : public testing::Test {
protected:
    CommandTest() {
        previousUmask = umask(022);
        view.inputs = kFirstExampleTexts;
    }
    ~CommandTest() override { umask(previousUmask); }

    TemporaryFolder folder;
    CalculationState state;
    FakeJunctionView view;

private:
    mode_t previousUmask;
};

using SaveTest = CommandTest;

TEST_F(SaveTest, WritesTheExampleFileWithOrdinaryPermissions) {
    const std::string name = folder.Path("example");
    SaveCommand(name, state, view);
    EXPECT_EQ(FileContent(name), kExampleFile);
    EXPECT_EQ(PermissionBits(name), 0644u);
    EXPECT_EQ(FolderListing(folder.Root()), "example");
    EXPECT_TRUE(view.log.empty()); // nothing shown, nothing computed
}

TEST_F(SaveTest, FileKeepsSixDigitsStateKeepsFullPrecision) {
    view.inputs = {"1.23456789", "2e3", "-0.5", "16.5", "0.00001"};
    const std::string name = folder.Path("rounded");
    SaveCommand(name, state, view);
    EXPECT_EQ(FileContent(name), "1.23457\r\n2000\r\n-0.5\r\n16.5\r\n1e-05\r\n");
    EXPECT_EQ(state.DonorDensity, 1.23456789);
}

TEST_F(SaveTest, CommaDecimalFieldsStillWriteAPoint) {
    view.settings.decimalSeparator = ",";
    view.inputs = {"1", "11,9", "0,8", "16", "1"};
    const std::string name = folder.Path("comma");
    SaveCommand(name, state, view);
    EXPECT_EQ(FileContent(name), kExampleFile);
}

TEST_F(SaveTest, SavingTwiceKeepsOnlyTheSecondSet) {
    const std::string name = folder.Path("twice.txt");
    SaveCommand(name, state, view);
    view.inputs = {"2", "12.9", "1.2", "15", "0.5"};
    SaveCommand(name, state, view);
    EXPECT_EQ(FileContent(name), "2\r\n12.9\r\n1.2\r\n15\r\n0.5\r\n");
    EXPECT_EQ(FolderListing(folder.Root()), "twice.txt");
}

TEST_F(SaveTest, FieldThatIsNotANumberLeavesTheFileAsItWas) {
    const std::string name = folder.Path("kept.cpp");
    WriteFileContent(name, "old\r\ncontent");
    state.DiffusionPotential = 5;
    view.inputs.diffusionPotential = "abc";
    try {
        SaveCommand(name, state, view);
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'abc' は浮動小数点数ではありません");
    }
    EXPECT_EQ(FileContent(name), "old\r\ncontent");
    EXPECT_EQ(FolderListing(folder.Root()), "kept.cpp");
    EXPECT_EQ(state.Permittivity, 11.9); // converted before the failing field
    EXPECT_EQ(state.DiffusionPotential, 5);
}

TEST_F(SaveTest, EmptyFieldCreatesNoFile) {
    view.inputs.donorDensity = "";
    EXPECT_THROW(SaveCommand(folder.Path("never"), state, view), EConvertError);
    EXPECT_EQ(FolderListing(folder.Root()), "");
}

std::string SaveNameName(const testing::TestParamInfo<const char*>& row) {
    constexpr const char* kNames[] = {"NoExtension", "SourceExtension", "NonAscii", "Space",
                                      "Hidden"};
    return kNames[row.index];
}

class SaveNameTest : public CommandTest, public testing::WithParamInterface<const char*> {};

TEST_P(SaveNameTest, CreatesExactlyTheNameGivenAndOpensItAgain) {
    const std::string name = folder.Path(GetParam());
    SaveCommand(name, state, view);
    EXPECT_EQ(FolderListing(folder.Root()), GetParam());
    CalculationState opened;
    OpenCommand(name, opened, view);
    EXPECT_EQ(opened.DonorDensity, 1);
    EXPECT_EQ(opened.Permittivity, 11.9);
    EXPECT_EQ(opened.ElectrodeArea, 1);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveNameTest,
                         testing::Values("params", "params.cpp", "パラメータ.txt", "with space",
                                         ".hidden"),
                         SaveNameName);

class KeptPermissionsTest : public CommandTest, public testing::WithParamInterface<unsigned> {};

TEST_P(KeptPermissionsTest, ExistingFileKeepsItsPermissions) {
    const std::string name = folder.Path("existing");
    WriteFileContent(name, "old");
    chmod(name.c_str(), GetParam());
    SaveCommand(name, state, view);
    EXPECT_EQ(FileContent(name), kExampleFile);
    EXPECT_EQ(PermissionBits(name), GetParam());
}

// 0444 can only be replaced by a process that may ignore permissions, as CI's root.
std::string ModeName(const testing::TestParamInfo<unsigned>& row) {
    return "Mode0" + std::to_string(row.param / 64) + std::to_string(row.param / 8 % 8) +
           std::to_string(row.param % 8);
}

std::vector<unsigned> KeptModes() {
    std::vector<unsigned> modes = {0600, 0640, 0664, 0604};
    if (geteuid() == 0) {
        modes.push_back(0444);
    }
    return modes;
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptPermissionsTest, testing::ValuesIn(KeptModes()), ModeName);

TEST_F(SaveTest, ThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    WriteFileContent(folder.Path("target"), "old");
    std::filesystem::create_symlink("target", folder.Path("link"));
    std::filesystem::create_symlink("missing", folder.Path("dangling"));
    SaveCommand(folder.Path("link"), state, view);
    SaveCommand(folder.Path("dangling"), state, view);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("dangling")));
    EXPECT_EQ(FileContent(folder.Path("target")), kExampleFile);
    EXPECT_EQ(FileContent(folder.Path("missing")), kExampleFile);
}

// The names that Save and Open both refuse; made inside the test's folder.
enum class Unopenable { EmptyName, Folder, MissingFolder, SymbolicLinkLoop, Pipe, InsideAFile };

std::string MakeUnopenable(Unopenable kind, const TemporaryFolder& folder) {
    switch (kind) {
    case Unopenable::EmptyName:
        return "";
    case Unopenable::Folder:
        std::filesystem::create_directory(folder.Path("folder"));
        return folder.Path("folder");
    case Unopenable::MissingFolder:
        return folder.Path("missing/params");
    case Unopenable::SymbolicLinkLoop:
        std::filesystem::create_symlink("loop2", folder.Path("loop1"));
        std::filesystem::create_symlink("loop1", folder.Path("loop2"));
        return folder.Path("loop1");
    case Unopenable::Pipe:
        mkfifo(folder.Path("pipe").c_str(), 0666);
        return folder.Path("pipe");
    case Unopenable::InsideAFile:
        WriteFileContent(folder.Path("file"), kExampleFile);
        return folder.Path("file/params");
    }
    return {};
}

std::string UnopenableName(const testing::TestParamInfo<Unopenable>& row) {
    constexpr const char* kNames[] = {"EmptyName",        "Folder", "MissingFolder",
                                      "SymbolicLinkLoop", "Pipe",   "InsideAFile"};
    return kNames[static_cast<int>(row.param)];
}

class UnopenableTest : public CommandTest, public testing::WithParamInterface<Unopenable> {};

TEST_P(UnopenableTest, SaveRaisesTheOpenFailureAndChangesNoFile) {
    const std::string name = MakeUnopenable(GetParam(), folder);
    const std::string listing = FolderListing(folder.Root());
    EXPECT_THROW(SaveCommand(name, state, view), EFileOpenError);
    EXPECT_EQ(FolderListing(folder.Root()), listing);
    EXPECT_EQ(std::filesystem::is_symlink(folder.Path("loop1")),
              GetParam() == Unopenable::SymbolicLinkLoop);
}

TEST_P(UnopenableTest, OpenRaisesTheOpenFailureBeforeAnythingChanges) {
    const std::string name = MakeUnopenable(GetParam(), folder);
    state.DonorDensity = 3;
    const std::vector<double> before = AllValues(state);
    EXPECT_THROW(OpenCommand(name, state, view), EFileOpenError);
    EXPECT_EQ(AllValues(state), before);
    EXPECT_TRUE(view.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, UnopenableTest,
                         testing::Values(Unopenable::EmptyName, Unopenable::Folder,
                                         Unopenable::MissingFolder, Unopenable::SymbolicLinkLoop,
                                         Unopenable::Pipe, Unopenable::InsideAFile),
                         UnopenableName);

TEST_F(SaveTest, NoRightToWriteRaisesTheOpenFailure) {
    const std::string readOnlyFile = folder.Path("read-only");
    WriteFileContent(readOnlyFile, "old");
    chmod(readOnlyFile.c_str(), 0444);
    std::filesystem::create_directory(folder.Path("read-only folder"));
    chmod(folder.Path("read-only folder").c_str(), 0555);

    const FilePermissionsEnforced enforced;
    EXPECT_THROW(SaveCommand(readOnlyFile, state, view), EFileOpenError);
    EXPECT_THROW(SaveCommand(folder.Path("read-only folder/params"), state, view), EFileOpenError);
    EXPECT_EQ(FileContent(readOnlyFile), "old");
    EXPECT_EQ(FolderListing(folder.Path("read-only folder")), "");
}

TEST_F(SaveTest, WriteFailureKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string name = folder.Path("params");
    WriteFileContent(name, "old content");
    {
        const FileSizeLimit fullDisk(8);
        EXPECT_THROW(SaveCommand(name, state, view), EFileWriteError);
    }
    EXPECT_EQ(FileContent(name), "old content");
    EXPECT_EQ(FolderListing(folder.Root()), "params");
}

TEST_F(SaveTest, DevicesAreWrittenInPlace) {
    EXPECT_THROW(SaveCommand("/dev/full", state, view), EFileWriteError);
    SaveCommand("/dev/null", state, view);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

using OpenTest = CommandTest;

TEST_F(OpenTest, ExampleFileShowsFieldsBothFormulasAndBothCurves) {
    const std::string name = folder.Path("example");
    WriteFileContent(name, kExampleFile);
    EXPECT_EQ(OpenCommand(name, state, view), 5);

    EXPECT_EQ(InputTexts(view),
              (std::vector<std::string>{"1.0000", "11.9000", "0.8000", "16.0000", "1.0000"}));
    EXPECT_EQ(view.cvFormula.coefficient, "9.52");
    EXPECT_EQ(view.cvFormula.potential, "0.8");
    EXPECT_EQ(view.cvFormula.exponent, "-3");
    EXPECT_EQ(view.invC2Formula.coefficient, "0.105042016806723");
    EXPECT_EQ(view.invC2Formula.potential, "0.8");
    EXPECT_EQ(view.invC2Formula.exponent, "3");

    std::vector<std::string> expectedLog = {"inputs", "cv formula", "1/C2 formula"};
    for (int point = 0; point < 16; ++point) {
        expectedLog.push_back("Chart1");
        expectedLog.push_back("Chart2");
    }
    EXPECT_EQ(view.log, expectedLog);
    ASSERT_EQ(view.cvSeries.points.size(), 16u);
    ASSERT_EQ(view.invC2Series.points.size(), 16u);
    for (std::size_t point = 0; point < 16; ++point) {
        EXPECT_EQ(view.cvSeries.points[point].x, view.invC2Series.points[point].x);
    }
    EXPECT_EQ(view.cvSeries.points[0].x, 0.0);
}

TEST_F(OpenTest, FormulasUseTheFileValuesFieldsShowFourDecimals) {
    const std::string name = folder.Path("area");
    WriteFileContent(name, "1\r\n11.9\r\n0.8\r\n16\r\n0.785398\r\n");
    OpenCommand(name, state, view);
    EXPECT_EQ(view.inputs.electrodeArea, "0.7854");
    EXPECT_EQ(state.ElectrodeArea, 0.785398);
}

TEST_F(OpenTest, CommaDecimalSettingsShowCommasAndStillReadPoints) {
    view.settings.decimalSeparator = ",";
    const std::string name = folder.Path("example");
    WriteFileContent(name, kExampleFile);
    OpenCommand(name, state, view);
    EXPECT_EQ(InputTexts(view),
              (std::vector<std::string>{"1,0000", "11,9000", "0,8000", "16,0000", "1,0000"}));
    EXPECT_EQ(state.Permittivity, 11.9);
}

TEST_F(OpenTest, OpeningTwiceAppendsEveryBiasTwice) {
    const std::string name = folder.Path("example");
    WriteFileContent(name, kExampleFile);
    OpenCommand(name, state, view);
    const std::vector<std::string> fields = InputTexts(view);
    OpenCommand(name, state, view);
    EXPECT_EQ(InputTexts(view), fields);
    ASSERT_EQ(view.cvSeries.points.size(), 32u);
    ASSERT_EQ(view.invC2Series.points.size(), 32u);
    for (std::size_t point = 0; point < 16; ++point) {
        EXPECT_EQ(view.cvSeries.points[point].x, view.cvSeries.points[point + 16].x);
        EXPECT_EQ(view.invC2Series.points[point].y, view.invC2Series.points[point + 16].y);
    }
}

TEST_F(OpenTest, ShortFileRightAfterStartStopsAtTheSecondFormula) {
    const std::string name = folder.Path("short");
    WriteFileContent(name, "2 12.9 1.2");
    EXPECT_EQ(OpenParameterFile(name, state), 3);
    try {
        ShowOpenedParameters(state, view);
        FAIL() << "no exception";
    } catch (const EZeroDivide& error) {
        EXPECT_EQ(error.Message(), "0 による浮動小数点数除算");
    }
    EXPECT_EQ(InputTexts(view),
              (std::vector<std::string>{"2.0000", "12.9000", "1.2000", "0.0000", "0.0000"}));
    EXPECT_EQ(view.cvFormula.coefficient, "0");
    EXPECT_EQ(view.cvFormula.potential, "1.2");
    EXPECT_EQ(view.cvFormula.exponent, "-19");
    EXPECT_EQ(view.log, (std::vector<std::string>{"inputs", "cv formula"}));
}

// Contents with no number at the start: every value keeps what an earlier Open gave it, and the
// command shows and sweeps those values again.
struct BadContent {
    const char* name;
    std::string content;
    std::uintmax_t sparseSize; // a file of that many zero bytes, made without writing them
};

class BadContentTest : public CommandTest, public testing::WithParamInterface<BadContent> {};

TEST_P(BadContentTest, KeepsTheEarlierValuesAndShowsThemAgain) {
    const std::string example = folder.Path("example");
    WriteFileContent(example, kExampleFile);
    OpenCommand(example, state, view);
    const std::vector<double> before = AllValues(state);

    const std::string name = folder.Path("bad");
    WriteFileContent(name, GetParam().content);
    if (GetParam().sparseSize > 0) {
        std::filesystem::resize_file(name, GetParam().sparseSize);
    }
    EXPECT_EQ(OpenCommand(name, state, view), 0);
    EXPECT_EQ(AllValues(state), before);
    EXPECT_EQ(state.Permittivity, 11.9);
    EXPECT_EQ(state.ElectrodeArea, 1);
    EXPECT_EQ(view.inputs.permittivity, "11.9000");
    EXPECT_EQ(view.cvSeries.points.size(), 32u);
}

INSTANTIATE_TEST_SUITE_P(Contents, BadContentTest,
                         testing::Values(BadContent{"Empty", "", 0},
                                         BadContent{"Binary",
                                                    std::string("\x7F"
                                                                "ELF\x02\x01\x01\0\0\0",
                                                                10),
                                                    0},
                                         BadContent{"NulBytes", std::string(64, '\0'), 0},
                                         BadContent{"GigabyteOfZeroBytes", "", 1ull << 30},
                                         BadContent{"Text", "parameters: 1 11.9 0.8 16 1", 0}),
                         CaseName<BadContent>);

TEST(UnreadValuesNoticeTest, HeaderExamples) {
    EXPECT_EQ(UnreadValuesNotice(5), std::nullopt);
    EXPECT_EQ(UnreadValuesNotice(3),
              "ファイルから読めた数値は 5 個のうち 3 個です。次の値は前のままです:\n"
              "ドナー密度 N_D の指数、電極面積 S");
    EXPECT_EQ(UnreadValuesNotice(0),
              "ファイルから読めた数値は 5 個のうち 0 個です。次の値は前のままです:\n"
              "ドナー密度 N_D の仮数、比誘電率 ε、拡散電位 V_d、ドナー密度 N_D の指数、電極面積 S");
}

TEST_F(OpenTest, NoRightToReadRaisesTheOpenFailure) {
    const std::string name = folder.Path("unreadable");
    WriteFileContent(name, kExampleFile);
    chmod(name.c_str(), 0200);
    const FilePermissionsEnforced enforced;
    EXPECT_THROW(OpenCommand(name, state, view), EFileOpenError);
    EXPECT_TRUE(view.log.empty());
}

// /proc/self/mem is an ordinary file to stat, but reading it from its start fails as a damaged
// medium does.
TEST_F(OpenTest, ReadErrorRaisesTheOpenFailureAndChangesNothing) {
    state.DonorDensity = 3;
    const std::vector<double> before = AllValues(state);
    EXPECT_THROW(OpenCommand("/proc/self/mem", state, view), EFileOpenError);
    EXPECT_EQ(AllValues(state), before);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(OpenTest, DeviceIsNotReadAndRaisesTheOpenFailure) {
    EXPECT_THROW(OpenCommand("/dev/zero", state, view), EFileOpenError);
    EXPECT_THROW(OpenCommand("/dev/null", state, view), EFileOpenError);
    EXPECT_TRUE(view.log.empty());
}

} // namespace
