#include "analysis/measured/MeasuredFileInput.h"

#include "analysis/measured/MeasuredDataError.h"
#include "tests/support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

class MeasuredFileInputTest : public testing::Test {
protected:
    TemporaryFolder folder;

    static std::string Failure(const std::filesystem::path& path) {
        try {
            ReadMeasuredFileBytes(path);
        } catch (const EMeasuredDataError& error) {
            return error.Message();
        }
        return "no exception";
    }
};

TEST_F(MeasuredFileInputTest, ReadsTheBytesAsTheyAre) {
    const std::string path = folder.Path("curve.csv");
    WriteFileContent(path, "V,C\r\n-1,2e-10\r\n");
    EXPECT_EQ(ReadMeasuredFileBytes(path), "V,C\r\n-1,2e-10\r\n");
}

// /proc/self/status says 0 bytes; read to its end it has its lines.
TEST_F(MeasuredFileInputTest, ReadsAFileWhoseSizeSaysNothingToItsEnd) {
    ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
    EXPECT_EQ(ReadMeasuredFileBytes("/proc/self/status").rfind("Name:", 0), 0u);
}

TEST_F(MeasuredFileInputTest, EachFailureHasOneMessage) {
    const std::string prefix = "ファイル「";
    EXPECT_EQ(Failure(folder.Path("missing.csv")),
              prefix + folder.Path("missing.csv") + "」を読めません: ファイルがありません");
    EXPECT_EQ(Failure(folder.Root()), prefix + folder.Root() + "」を読めません: フォルダです");
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Failure(pipe), prefix + pipe + "」を読めません: 通常のファイルではありません");
    // A gigabyte that takes no room on the disk.
    const std::string large = folder.Path("large.csv");
    WriteFileContent(large, "");
    std::filesystem::resize_file(large, 1024ull * 1024 * 1024);
    EXPECT_EQ(Failure(large),
              prefix + large +
                  "」を読めません: 大きすぎます (1024 MB。測定データとして読めるのは "
                  "256 MB までです)");
}

} // namespace
