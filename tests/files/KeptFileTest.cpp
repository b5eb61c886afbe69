// What a save keeps of the file it replaces: its other names, owner, group, permissions and
// attributes, its place in a folder that takes no new file, and a name of any allowed length;
// and how a write in place that fails gives the old content back.

#include "files/FileErrors.h"
#include "files/FileReplacement.h"
#include "files/ScratchFile.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t index = 0; index < times; ++index) {
        text += piece;
    }
    return text;
}

// While it lives the temporary folder of the process (and of its children) is another one.
class TemporaryFolderMoved {
public:
    explicit TemporaryFolderMoved(const std::string& folder) {
        if (const char* previous = std::getenv("TMPDIR")) {
            saved = previous;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderMoved() { saved ? setenv("TMPDIR", saved->c_str(), 1) : unsetenv("TMPDIR"); }
    TemporaryFolderMoved(const TemporaryFolderMoved&) = delete;
    TemporaryFolderMoved& operator=(const TemporaryFolderMoved&) = delete;

private:
    std::optional<std::string> saved;
};

class KeptFileTest : public testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(KeptFileTest, HardLinkedFileStaysOneFileUnderAllItsNames) {
    WriteFileContent(folder.Path("a"), "old");
    std::filesystem::create_hard_link(folder.Path("a"), folder.Path("b"));
    const ino_t inode = StatusOf(folder.Path("a")).st_ino;

    ReplaceFileContent(folder.Path("a"), "new content");
    EXPECT_EQ(FileContent(folder.Path("b")), "new content");
    EXPECT_EQ(StatusOf(folder.Path("a")).st_ino, inode);
    EXPECT_EQ(StatusOf(folder.Path("b")).st_nlink, 2u);
    EXPECT_EQ(FolderListing(folder.Root()), "a b"); // no backup left

    ReplaceFileContent(folder.Path("b"), "x"); // shorter: the rest of the old content goes
    EXPECT_EQ(FileContent(folder.Path("a")), "x");
}

TEST_F(KeptFileTest, RootKeepsTheOwnerGroupAndPermissionsOfAnotherUsersFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file of another user";
    }
    const std::string name = folder.Path("nobody's");
    WriteFileContent(name, "old");
    ASSERT_EQ(chown(name.c_str(), NobodyUser(), NobodyGroup()), 0);
    ASSERT_EQ(chmod(name.c_str(), 0640), 0);

    ReplaceFileContent(name, "new content");
    const struct stat status = StatusOf(name);
    EXPECT_EQ(status.st_uid, NobodyUser());
    EXPECT_EQ(status.st_gid, NobodyGroup());
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(FileContent(name), "new content");
    EXPECT_EQ(FolderListing(folder.Root()), "nobody's");
}

// An ordinary user cannot give a new file to root: the file that all may write is written in
// place and stays root's.
TEST_F(KeptFileTest, OrdinaryUserKeepsTheOwnerOfAFileAllMayWrite) {
    if (!CanActAsNobody()) {
        GTEST_SKIP() << "needs root to act as the user nobody";
    }
    ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
    const std::string name = folder.Path("shared");
    WriteFileContent(name, "old");
    ASSERT_EQ(chmod(name.c_str(), 0666), 0);

    EXPECT_EQ(RunAsNobody([&] { ReplaceFileContent(name, "new content"); }), 0);
    const struct stat status = StatusOf(name);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, 0u);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(FileContent(name), "new content");
    EXPECT_EQ(FolderListing(folder.Root()), "shared");
}

// The folder takes no new file, so the file is written in place; its backup goes to the
// temporary folder and is gone afterwards. Root ignores permissions, so as root the save runs
// as the user nobody, in a folder of root's with nobody's file; the precondition is checked in
// the same process.
TEST_F(KeptFileTest, WritableFileInAReadOnlyFolderIsSaved) {
    const std::string readOnly = folder.Path("read-only");
    const std::string name = readOnly + "/params";
    const std::string temporary = folder.Path("temporary");
    std::filesystem::create_directory(readOnly);
    std::filesystem::create_directory(temporary);
    WriteFileContent(name, "old");
    ASSERT_EQ(chmod(temporary.c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.Root().c_str(), 0755), 0);
    ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    const bool asNobody = CanActAsNobody();
    if (asNobody) {
        ASSERT_EQ(chown(name.c_str(), NobodyUser(), NobodyGroup()), 0);
    }
    const auto save = [&] {
        if (creat((readOnly + "/probe").c_str(), 0600) >= 0 || errno != EACCES) {
            throw Exception("the folder takes new files: permissions are not enforced");
        }
        ReplaceFileContent(name, "new content");
    };

    const TemporaryFolderMoved moved(temporary);
    if (asNobody) {
        EXPECT_EQ(RunAsNobody(save), 0);
    } else {
        const FilePermissionsEnforced enforced;
        save();
    }
    EXPECT_EQ(FileContent(name), "new content");
    EXPECT_EQ(FolderListing(readOnly), "params");
    EXPECT_EQ(FolderListing(temporary), "");
}

TEST_F(KeptFileTest, ExtendedAttributesStay) {
    const std::string name = folder.Path("labelled");
    WriteFileContent(name, "old");
    if (setxattr(name.c_str(), "user.origin", "lab 3", 5, 0) != 0) {
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    }
    ReplaceFileContent(name, "new content");
    char value[16] = {};
    EXPECT_EQ(getxattr(name.c_str(), "user.origin", value, sizeof value), 5);
    EXPECT_STREQ(value, "lab 3");
    EXPECT_EQ(FileContent(name), "new content");
    EXPECT_EQ(FolderListing(folder.Root()), "labelled");
}

// A name as long as the folder allows is created and saved again; the scratch names fit.
struct LongName {
    const char* name;
    std::string fileName;
};

void PrintTo(const LongName& row, std::ostream* stream) {
    *stream << row.name;
}

class LongNameTest : public KeptFileTest, public testing::WithParamInterface<LongName> {};

TEST_P(LongNameTest, IsCreatedAndSavedAgain) {
    const std::string name = folder.Path(GetParam().fileName);
    ReplaceFileContent(name, "first");
    ReplaceFileContent(name, "second");
    EXPECT_EQ(FileContent(name), "second");
    EXPECT_EQ(FolderListing(folder.Root()), GetParam().fileName);

    std::filesystem::create_hard_link(name, folder.Path("link")); // written in place
    ReplaceFileContent(name, "third");
    EXPECT_EQ(FileContent(folder.Path("link")), "third");
}

const LongName kLongNames[] = {
    {"Bytes249", std::string(249, 'p')},          {"Bytes250", std::string(250, 'p')},
    {"Bytes254", std::string(250, 'p') + ".txt"}, {"Bytes255", std::string(251, 'p') + ".txt"},
    {"Bytes255InJapanese", Repeat("あ", 85)},
};
INSTANTIATE_TEST_SUITE_P(Names, LongNameTest, testing::ValuesIn(kLongNames), CaseName<LongName>);

TEST_F(KeptFileTest, NameBeyondTheLimitIsRefused) {
    try {
        ReplaceFileContent(folder.Path(std::string(256, 'p')), "content");
        ADD_FAILURE() << "no exception";
    } catch (const EFileOpenError& failure) {
        EXPECT_EQ(failure.Reason(), "File name too long");
    }
    EXPECT_EQ(FolderListing(folder.Root()), "");
}

// A write in place that fails: the old content comes back from the backup, or, when not even
// the backup could be written, the file was never touched. The size limit of the process acts
// as a full disk for both.
struct InPlaceFailure {
    const char* name;
    std::size_t limit;
};

void PrintTo(const InPlaceFailure& row, std::ostream* stream) {
    *stream << row.name;
}

class InPlaceFailureTest : public KeptFileTest,
                           public testing::WithParamInterface<InPlaceFailure> {};

TEST_P(InPlaceFailureTest, LeavesTheOldContentAndNoBackup) {
    const std::string old = "old content of twenty-nine b.";
    WriteFileContent(folder.Path("a"), old);
    std::filesystem::create_hard_link(folder.Path("a"), folder.Path("b"));
    {
        const FileSizeLimit fullDisk(GetParam().limit);
        try {
            ReplaceFileContent(folder.Path("a"), std::string(100, 'n'));
            ADD_FAILURE() << "no exception";
        } catch (const EFileWriteError& failure) {
            EXPECT_EQ(failure.Reason(), "File too large");
        }
    }
    EXPECT_EQ(FileContent(folder.Path("b")), old);
    EXPECT_EQ(FolderListing(folder.Root()), "a b");
}

const InPlaceFailure kInPlaceFailures[] = {
    {"RestoredFromTheBackup", 40},
    {"NoRoomForTheBackup", 10},
};
INSTANTIATE_TEST_SUITE_P(Limits, InPlaceFailureTest, testing::ValuesIn(kInPlaceFailures),
                         CaseName<InPlaceFailure>);

struct ScratchNameCase {
    const char* name;
    std::string fileName;
    const char* tag;
    std::string expected;
};

void PrintTo(const ScratchNameCase& row, std::ostream* stream) {
    *stream << row.name;
}

class ScratchNameTest : public testing::TestWithParam<ScratchNameCase> {};

TEST_P(ScratchNameTest, HeaderExamples) {
    const ScratchNameCase& row = GetParam();
    const std::string name = ScratchName(row.fileName, "Ab12Cd", row.tag, 255);
    EXPECT_EQ(name, row.expected);
    EXPECT_LE(name.size(), 255u);
}

const ScratchNameCase kScratchNames[] = {
    {"Short", "params.txt", "tmp", ".params.txt.Ab12Cd.tmp"},
    {"CutToFit", std::string(255, 'a'), "tmp", "." + std::string(243, 'a') + ".Ab12Cd.tmp"},
    {"CutBeforeACharacter", "a" + Repeat("あ", 84), "bak", ".a" + Repeat("あ", 80) + ".Ab12Cd.bak"},
    {"Empty", "", "tmp", "..Ab12Cd.tmp"},
};
INSTANTIATE_TEST_SUITE_P(Examples, ScratchNameTest, testing::ValuesIn(kScratchNames),
                         CaseName<ScratchNameCase>);

} // namespace
