#include "analysis/measured/MeasuredFileInput.h"

#include "analysis/measured/MeasuredDataError.h"
#include "tests/support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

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

// A file of a megabyte or more is mapped rather than read: the same bytes.
TEST_F(MeasuredFileInputTest, ReadsALongFileWhereItLies) {
    const std::string path = folder.Path("logger.csv");
    std::string content = "V,C\n";
    while (content.size() < 3 * 1024 * 1024) {
        content += "-1.25," + std::to_string(content.size()) + "e-12\n";
    }
    WriteFileContent(path, content);
    EXPECT_EQ(ReadMeasuredFileBytes(path), content);
}

// Another program truncates the file while it is read: past its new end the bytes read as zeros
// (not a bus error that ends the program), and the read is a failure that says why, whatever the
// reader made of the bytes or raised.
TEST_F(MeasuredFileInputTest, AFileThatShrinksWhileItIsReadIsAFailure) {
    const std::string path = folder.Path("logger.csv");
    for (const bool readerRaises : {false, true}) {
        WriteFileContent(path, "V,C\n" + std::string(2 * 1024 * 1024, '1') + "\n");
        try {
            ReadMeasuredFile(path, [&](std::string_view bytes) {
                std::filesystem::resize_file(path, 0);
                EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));
                EXPECT_EQ(bytes.substr(0, 3), std::string(3, '\0'));
                if (readerRaises) {
                    throw EMeasuredDataError("テキストの測定データではありません");
                }
            });
            ADD_FAILURE() << "no exception";
        } catch (const EMeasuredDataError& error) {
            EXPECT_EQ(error.Message(), "ファイル「" + path +
                                           "」を読めません: 読み込みの途中でファイルが短くなり"
                                           "ました (ほかのプログラムが書き換えています)");
        }
    }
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
    // Four gigabytes that take no room on the disk.
    const std::string large = folder.Path("large.csv");
    WriteFileContent(large, "");
    std::filesystem::resize_file(large, 4096ull * 1024 * 1024);
    EXPECT_EQ(Failure(large),
              prefix + large +
                  "」を読めません: 大きすぎます (4096 MB。測定データとして読めるのは "
                  "2048 MB までです)");
}

} // namespace
