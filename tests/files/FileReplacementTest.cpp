#include "files/FileReplacement.h"

#include "files/FileErrors.h"
#include "files/FileKind.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How a failure reaches the user: the fixed message that Save and the chart exports show, and the
// reason that the fit export shows beside the file's name. The process runs in the C locale, so
// the system's reasons are its English ones.
enum class Expected { OpenFailure, WriteFailure };

struct FailureCase {
    const char* name;
    std::string (*make)(const TemporaryFolder& folder);
    Expected expected;
    const char* reason;
};

void PrintTo(const FailureCase& row, std::ostream* stream) {
    *stream << row.name;
}

class ReplaceFileContentFailureTest : public testing::TestWithParam<FailureCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(ReplaceFileContentFailureTest, SaysWhatWentWrong) {
    const FailureCase& row = GetParam();
    const std::string name = row.make(folder);
    const FilePermissionsEnforced enforced;
    try {
        ReplaceFileContent(name, "new content");
        ADD_FAILURE() << "no exception";
    } catch (const EFileError& failure) {
        EXPECT_EQ(failure.Message(), row.expected == Expected::OpenFailure
                                         ? "ファイルのオープンに失敗しました!!"
                                         : "ファイルの書き込みに失敗しました!!");
        EXPECT_EQ(failure.Reason(), row.reason);
        EXPECT_EQ(dynamic_cast<const EFileOpenError*>(&failure) != nullptr,
                  row.expected == Expected::OpenFailure);
    }
}

const FailureCase kFailures[] = {
    {"EmptyName", [](const TemporaryFolder&) { return std::string(); }, Expected::OpenFailure,
     "ファイル名がありません"},
    {"Folder", [](const TemporaryFolder& folder) { return folder.Root(); }, Expected::OpenFailure,
     "フォルダです"},
    {"Pipe",
     [](const TemporaryFolder& folder) {
         mkfifo(folder.Path("pipe").c_str(), 0600);
         return folder.Path("pipe");
     },
     Expected::OpenFailure, "通常のファイルではありません"},
    {"SymbolicLinkLoop",
     [](const TemporaryFolder& folder) {
         std::filesystem::create_symlink(folder.Path("loop"), folder.Path("loop"));
         return folder.Path("loop");
     },
     Expected::OpenFailure, "Too many levels of symbolic links"},
    {"MissingFolder", [](const TemporaryFolder& folder) { return folder.Path("missing/file"); },
     Expected::OpenFailure, "No such file or directory"},
    {"ReadOnlyFile",
     [](const TemporaryFolder& folder) {
         WriteFileContent(folder.Path("read-only"), "old");
         chmod(folder.Path("read-only").c_str(), 0444);
         return folder.Path("read-only");
     },
     Expected::OpenFailure, "Permission denied"},
    {"FullDevice", [](const TemporaryFolder&) { return std::string("/dev/full"); },
     Expected::WriteFailure, "No space left on device"},
};
INSTANTIATE_TEST_SUITE_P(Failures, ReplaceFileContentFailureTest, testing::ValuesIn(kFailures),
                         CaseName<FailureCase>);

TEST(ReplaceFileContentTest, FullDiskSaysSo) {
    TemporaryFolder folder;
    const std::string name = folder.Path("file");
    WriteFileContent(name, "old");
    const FileSizeLimit fullDisk(4);
    try {
        ReplaceFileContent(name, "new content");
        ADD_FAILURE() << "no exception";
    } catch (const EFileWriteError& failure) {
        EXPECT_EQ(failure.Reason(), "File too large");
    }
    EXPECT_EQ(FileContent(name), "old");
}

// The reasons the Open command gives for a name it does not read.
TEST(WhyNotRegularTest, Examples) {
    TemporaryFolder folder;
    EXPECT_EQ(WhyNotRegular(""), "ファイル名がありません");
    EXPECT_EQ(WhyNotRegular(folder.Root()), "フォルダです");
    EXPECT_EQ(WhyNotRegular(folder.Path("missing")), "ファイルがありません");
    EXPECT_EQ(WhyNotRegular("/dev/null"), "通常のファイルではありません");
    std::filesystem::create_symlink(folder.Path("loop"), folder.Path("loop"));
    EXPECT_EQ(WhyNotRegular(folder.Path("loop")), "Too many levels of symbolic links");
}

} // namespace
