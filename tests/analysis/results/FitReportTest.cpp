#include "analysis/results/FitReport.h"

#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(csv.substr(start, end - start));
    }
    EXPECT_EQ(start, csv.size()) << "text after the last CR LF";
    return lines;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ',');) {
        cells.push_back(cell);
    }
    if (line.ends_with(',')) {
        cells.emplace_back();
    }
    return cells;
}

double Read(const std::string& cell) {
    double value = 0.0;
    const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    EXPECT_EQ(result.ptr, cell.data() + cell.size()) << cell;
    return value;
}

TEST(FitReportTest, ValuesWithErrorsThenEveryPoint) {
    auto points = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.5, 8), 0.01, 5);
    points.push_back({0.6, 0.0});
    const MottSchottkyFit fit = FitMottSchottky(points, {-3.0, 0.0}, kSilicon.Constants());
    const auto lines = Lines(FitReportCsv({"wafer 3, die 7.csv", "1 MHz", 1e6, std::nullopt}, fit,
                                          kSilicon.Constants(), points));

    ASSERT_EQ(lines.size(), 15u + 1u + 1u + points.size());
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF項目,値,標準誤差");
    EXPECT_EQ(lines[1], "ファイル,\"wafer 3, die 7.csv\",");
    EXPECT_EQ(lines[2], "曲線,1 MHz,");
    EXPECT_EQ(Read(Cells(lines[3])[1]), 1e6);
    EXPECT_EQ(lines[4], "温度 (K),,");
    const auto density = Cells(lines[5]);
    EXPECT_EQ(density[0], "N_D (cm⁻³)");
    EXPECT_EQ(Read(density[1]), fit.values.donorDensity);
    EXPECT_EQ(Read(density[2]), fit.standardErrors->donorDensity);
    EXPECT_EQ(Read(Cells(lines[6])[2]), fit.standardErrors->diffusionPotential);
    EXPECT_EQ(lines[8], "点の数," + std::to_string(fit.pointCount) + ",");
    EXPECT_EQ(lines[9], "範囲の下限 (V),-3,");
    EXPECT_EQ(lines[10], "範囲の上限 (V),0,");
    EXPECT_EQ(lines[11], "比誘電率 ε_r,11.9,");
    EXPECT_EQ(lines[13], "素電荷 q (C),1.602176634e-19,");
    EXPECT_EQ(lines[14], "真空の誘電率 ε0 (F/m),8.8541878188e-12,");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "V (V),C (F),1/C² (F⁻²),直線 1/C² (F⁻²),残差 (F⁻²),範囲内");

    const auto first = Cells(lines[17]);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(Read(first[0]), points[0].voltage);
    EXPECT_EQ(Read(first[1]), points[0].capacitance);
    EXPECT_EQ(Read(first[4]), fit.residuals[0].residual);
    EXPECT_EQ(first[5], "1");
    EXPECT_EQ(Cells(lines[17 + 7])[5], "0"); // 0.5 V, outside the range
    const auto withoutCapacitance = Cells(lines.back());
    EXPECT_EQ(withoutCapacitance[2], "");
    EXPECT_EQ(withoutCapacitance[4], "");
    EXPECT_EQ(withoutCapacitance[5], "0");
}

TEST(FitReportTest, TwoPointFitHasNoErrors) {
    const auto points = SyntheticCurve(kSilicon, -1.0, 0.0, 2);
    const MottSchottkyFit fit = FitMottSchottky(points, {-1.0, 0.0}, kSilicon.Constants());
    const auto lines = Lines(FitReportCsv({}, fit, kSilicon.Constants(), points));
    EXPECT_TRUE(lines[5].ends_with(',')) << lines[5];
    EXPECT_TRUE(lines[6].ends_with(',')) << lines[6];
}

} // namespace
