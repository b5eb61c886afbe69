#include "batch/TrendCommand.h"

#include "batch/BatchFit.h"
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

double Parse(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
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

// V_d falls by 1.2 mV/K from 1.05 V at 0 K; N_D 3e16 at every temperature.
constexpr double kPotentialAtZero = 1.05;
constexpr double kPotentialSlope = -1.2e-3;

class TrendCommandTest : public testing::Test {
protected:
    TemporaryFolder folder;
    std::vector<std::string> files;

    void SetUp() override {
        for (int step = 0; step < 7; ++step) {
            const double kelvin = 100.0 + 40.0 * step;
            const TrueJunction diode{3e16, kPotentialAtZero + kPotentialSlope * kelvin, 11.7, 0.5};
            // Each file as a cryostat's logger writes it: metadata, then V and C in nF.
            std::string text = "# Sample: D7\n# Temperature (K): " + Number(kelvin) +
                               "\n# Area (mm2): 0.5\n# Frequency: 100 kHz\nV (V)\tC (nF)\n";
            for (const MeasuredPoint& point :
                 WithNoise(SyntheticCurve(diode, -2.0, 0.0, 41), 3e-4, 40 + step)) {
                text += Number(point.voltage) + "\t" + Number(point.capacitance * 1e9) + "\n";
            }
            const std::string name = "d7-" + std::to_string(static_cast<int>(kelvin)) + "K.txt";
            WriteFileContent(folder.Path(name), text);
            files.push_back(folder.Path(name));
        }
    }

    struct Run {
        int status;
        std::vector<std::string> lines;
        std::string err;
    };

    Run Trend(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), files.begin(), files.end());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunTrendCommand(arguments, in, out, err);
        std::vector<std::string> lines = Split(out.str(), '\n');
        lines.pop_back();
        return {status, lines, err.str()};
    }
};

} // namespace

TEST_F(TrendCommandTest, LinesOfEveryQuantityAgainstTemperature) {
    const Run run = Trend({"--material", "Si"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[0],
              "quantity,against,curves,slope,slope_stderr,value_at_zero,value_at_zero_stderr");
    const std::vector<std::string> names{"N_cm-3", "V_d_V", "barrier_eV", "W0_nm"};
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::vector<std::string> fields = Split(run.lines[index + 1], ',');
        ASSERT_EQ(fields.size(), 7u) << run.lines[index + 1];
        EXPECT_EQ(fields[0], names[index]);
        EXPECT_EQ(fields[1], "T");
        EXPECT_EQ(fields[2], "7");
    }
    const std::vector<std::string> potential = Split(run.lines[2], ',');
    EXPECT_NEAR(Parse(potential[3]), kPotentialSlope, 4 * Parse(potential[4]));
    EXPECT_NEAR(Parse(potential[5]), kPotentialAtZero, 4 * Parse(potential[6]));
    EXPECT_LT(Parse(potential[6]), 2e-3);
    const std::vector<std::string> density = Split(run.lines[1], ',');
    EXPECT_NEAR(Parse(density[5]), 3e16, 4 * Parse(density[6]));
    // φ_B(T) = V_d + kT/q (1 + ln(N_c(T)/N_D)): at T = 0 the extrapolated line starts near V_d(0)
    // plus the curvature of the kT ln T term, so only its slope's sign is sure here.
    EXPECT_LT(Parse(Split(run.lines[3], ',')[3]), 0.0);
}

TEST_F(TrendCommandTest, WhatHasNoLineSaysWhy) {
    // Without a material there is no N_c, so no barrier; against f every curve is at 100 kHz.
    Run run = Trend({"--permittivity", "11.7"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Split(run.lines[3], ','),
              (std::vector<std::string>{"barrier_eV", "T", "0", "", "", "", ""}));
    EXPECT_NE(run.err.find("junction-cv trend: barrier_eV: "), std::string::npos) << run.err;
    run = Trend({"--material", "Si", "--against", "f"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines[2], "V_d_V,f,7,,,,");
    EXPECT_NE(run.err.find("V_d_V: 直線を当てはめるには横軸の値の異なる点が2点以上要ります"),
              std::string::npos)
        << run.err;
}

TEST_F(TrendCommandTest, UsageErrorsAndHelp) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunTrendCommand({"--against", "V", "a.txt"}, in, out, err), 2);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "junction-cv trend: --against takes T or f, not 'V'");
    std::ostringstream help;
    EXPECT_EQ(RunTrendCommand({"--help"}, in, help, err), 0);
    EXPECT_EQ(help.str(), TrendUsage());
    EXPECT_EQ(help.str().rfind("Usage: junction-cv trend", 0), 0u);
}
