#include "analysis/measured/MeasuredFileInput.h"

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/results/Warnings.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TableTests.h"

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

struct FitWarningCase {
    const char* name;
    double donorDensity;
    double diffusionPotential;
    int points;
    std::vector<std::string> warnings;
    double rSquared = 1.0;
    double relativeError = 0.0; // σ(N_D)/N_D
    std::vector<double> outlierVoltages = {};
};

class FitWarningTest : public testing::TestWithParam<FitWarningCase> {};

TEST_P(FitWarningTest, SaysWhatCannotBe) {
    MottSchottkyFit fit;
    fit.values = {GetParam().donorDensity, GetParam().diffusionPotential};
    fit.pointCount = GetParam().points;
    fit.rSquared = GetParam().rSquared;
    fit.standardErrors = {GetParam().relativeError * GetParam().donorDensity, 0.01};
    for (const double voltage : GetParam().outlierVoltages) {
        fit.outliers.push_back({voltage, 1e-12});
    }
    EXPECT_EQ(FitWarnings(fit, true, {}), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, FitWarningTest,
    testing::Values(
        FitWarningCase{"Plausible", 1e16, 0.8, 20, {}},
        FitWarningCase{"EdgesArePlausible", 1e22, -10.0, 5, {}},
        FitWarningCase{"DensityFromAWrongUnit",
                       2e40,
                       0.8,
                       20,
                       {"N_D = 2 × 10⁴⁰ cm⁻³ は 10¹⁰〜10²² cm⁻³ の外です: C の単位、S、ε_r "
                        "を確かめてください"}},
        FitWarningCase{"SwappedColumns",
                       1e16,
                       888.0,
                       4,
                       {"|V_d| = 888 V は 10 V を超えています: 範囲と V の列を確かめてください",
                        "範囲内の点が 4 点しかありません (5点未満では誤差があてになりません)"}},
        // A typed range over constant C with one spike: the line describes nothing.
        FitWarningCase{"LineDescribesNothing",
                       7.5e15,
                       0.8,
                       19,
                       {"R² = 0.225000 は 0.9 未満です: 直線が範囲の測定を表していません",
                        "N_D の相対誤差が 45 % で 10 % を超えています: 範囲の点が直線に乗って"
                        "いません"},
                       0.225,
                       0.45},
        FitWarningCase{"EdgesOfALineThatDescribes", 1e16, 0.8, 20, {}, 0.9, 0.1},
        FitWarningCase{"OutliersLeftOut",
                       1e16,
                       0.8,
                       20,
                       {"外れ値 2 点を自動の範囲から除きました (V = -9999, 1.5 V)"},
                       1.0,
                       0.0,
                       {-9999.0, 1.5}}),
    CaseName<FitWarningCase>);

TEST(DataWarningTest, SwappedColumnsAreNamed) {
    const std::vector<MeasuredPoint> swapped{{2e-10, -1.0}, {3e-10, 0.0}, {4e-10, -0.5}};
    const auto warnings = DataWarnings(swapped, {3}, {});
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "C ≤ 0 の行を 1 行除きました (3 行目)");
    EXPECT_NE(warnings[1].find("V と C の列が入れ替わって"), std::string::npos);
    EXPECT_NE(warnings[2].find("C の半分以上が負"), std::string::npos);
}

} // namespace
