// The device quantities of `fit` on files written here in the forms instruments export: a
// Schottky diode on n-Si, a pad sensor that depletes fully, and a diode behind a series
// resistance with its losses in a G column.
#include "batch/BatchFit.h"
#include "batch/FitOptions.h"

#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double kQ = 1.602176634e-19;
constexpr double kK = 1.380649e-23;
constexpr double kEpsilon0 = 8.8541878188e-12;

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Joined(const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& warning : warnings) {
        text += warning + " | ";
    }
    return text;
}

BatchOptions Options(const std::vector<std::string>& arguments) {
    FitOptionReader reader;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string option = arguments[index];
        const OptionValue value = [&]() -> const std::string& {
            return arguments[++index];
        };
        EXPECT_TRUE(reader.Take(option, value)) << option;
    }
    return reader.Finish();
}

void ExpectRelative(const std::optional<double>& actual, double expected, double relative) {
    ASSERT_TRUE(actual) << "expected " << expected;
    EXPECT_NEAR(*actual, expected, relative * std::fabs(expected));
}

// A Schottky diode as a probe station writes it: a comment block, then V and C in pF.
std::string SchottkyFile(const TrueJunction& diode, const std::string& temperatureLine) {
    std::string text = "# Probe station export\n# Device: SBD-3\n" + temperatureLine +
                       "# Area (mm2): " + Number(diode.areaMm2) +
                       "\n# Frequency: 1 MHz\n\nVoltage (V),Capacitance (pF),Status\n";
    for (const MeasuredPoint& point : SyntheticCurve(diode, -3.0, 0.3, 67)) {
        text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + ",OK\n";
    }
    return text;
}

} // namespace

TEST(DeviceFitTest, SchottkyDiodeOnSilicon) {
    const TrueJunction diode{2e16, 0.55, 11.7, 0.785};
    const std::vector<CurveResult> rows =
        FitMeasuredBytes("sbd.csv", SchottkyFile(diode, "# Temperature: 22 °C\n"),
                         Options({"--material", "Si", "--bias", "-1.05", "--range", "-3:0.3"}));
    ASSERT_EQ(rows.size(), 1u);
    const CurveResult& row = rows[0];
    ASSERT_TRUE(row.Fitted()) << row.warnings.front();
    const double kelvin = 295.15;
    const double thermal = kK * kelvin / kQ;
    const double states = 3.2e19 * std::pow(kelvin / 300.0, 1.5);
    EXPECT_EQ(row.device.temperatureUsedK, kelvin);
    ExpectRelative(row.device.barrierEv, 0.55 + thermal + thermal * std::log(states / 2e16), 1e-9);
    const double epsilon = kEpsilon0 * 11.7;
    ExpectRelative(row.device.zeroBiasWidthNm, std::sqrt(2 * epsilon * 0.55 / (kQ * 2e22)) * 1e9,
                   1e-9);
    ExpectRelative(row.device.maximumFieldVPerCm, std::sqrt(2 * kQ * 2e22 * 0.55 / epsilon) / 100,
                   1e-9);
    EXPECT_EQ(row.device.biasV, -1.05);
    ExpectRelative(row.device.densityAtBias, 2e16, 1e-9);
    ExpectRelative(row.device.widthAtBiasNm, std::sqrt(2 * epsilon * 1.6 / (kQ * 2e22)) * 1e9,
                   1e-9);
    ExpectRelative(row.device.resistivityOhmCm, 1 / (kQ * 1400 * 2e16), 1e-9);
    EXPECT_FALSE(row.device.fullDepletionV || row.device.lossyPoints);
    EXPECT_TRUE(row.warnings.empty()) << row.warnings.front();
}

// Without a temperature φ_B is not written: kT/q and N_c(T) would rest on a guess.
TEST(DeviceFitTest, TemperatureFromTheFileElseGivenElseNoBarrier) {
    const TrueJunction diode{2e16, 0.55, 11.7, 0.785};
    const std::string noTemperature = SchottkyFile(diode, "");
    std::vector<CurveResult> rows =
        FitMeasuredBytes("a.csv", noTemperature, Options({"--material", "Si"}));
    EXPECT_FALSE(rows[0].device.temperatureUsedK || rows[0].device.barrierEv ||
                 rows[0].device.barrierErrorEv);
    EXPECT_TRUE(rows[0].device.zeroBiasWidthNm && rows[0].device.resistivityOhmCm);
    EXPECT_EQ(rows[0].warnings,
              std::vector<std::string>{"温度がないため障壁高さ φ_B はありません "
                                       "(ファイルの温度か、温度の指定が必要です)"});
    rows = FitMeasuredBytes("a.csv", noTemperature,
                            Options({"--material", "Si", "--temperature", "77"}));
    EXPECT_EQ(rows[0].device.temperatureUsedK, 77.0);
    EXPECT_TRUE(rows[0].warnings.empty());
    rows = FitMeasuredBytes("a.csv", SchottkyFile(diode, "# Temperature (K): 350\n"),
                            Options({"--material", "Si", "--temperature", "77"}));
    EXPECT_EQ(rows[0].device.temperatureUsedK, 350.0);
    // No material: no N_c and no μ, and nobody asked for them.
    rows = FitMeasuredBytes("a.csv", noTemperature, Options({"--permittivity", "11.7"}));
    EXPECT_FALSE(rows[0].device.barrierEv || rows[0].device.resistivityOhmCm);
    EXPECT_TRUE(rows[0].device.zeroBiasWidthNm);
    EXPECT_TRUE(rows[0].warnings.empty());
    rows = FitMeasuredBytes("a.csv", noTemperature, Options({"--material", "TiO2"}));
    EXPECT_EQ(rows[0].warnings,
              (std::vector<std::string>{"N_c (300 K) がないため障壁高さ φ_B はありません",
                                        "μ_n がないため抵抗率 ρ はありません"}));
}

// A 300 µm pad sensor on 4 kΩ·cm silicon with a guard-ring current column beside.
TEST(DeviceFitTest, SensorFullDepletion) {
    const PinDevice sensor{{1e12, 0.6, 11.9, 25.0}, 300.0};
    const auto file = [&](double sign) {
        std::string text = "Sensor: PAD-12\nArea [mm2]: 25\nFrequency [Hz]: 10000\n"
                           "Temperature [C]: 20\n\nBias [V]\tCp [F]\tI_guard [A]\n";
        for (const MeasuredPoint& point : WithNoise(PinCurve(sensor, -200.0, 0.0, 101), 1e-3, 5)) {
            text += Number(sign * point.voltage) + "\t" + Number(point.capacitance) + "\t-1.2e-9\n";
        }
        return text;
    };
    const std::vector<CurveResult> rows = FitMeasuredBytes(
        "pad.txt", file(1.0),
        Options({"--material", "Si", "--permittivity", "11.9", "--full-depletion"}));
    ASSERT_EQ(rows.size(), 1u);
    const CurveResult& row = rows[0];
    SCOPED_TRACE(Joined(row.warnings));
    EXPECT_TRUE(row.Fitted());
    ExpectRelative(row.device.fullDepletionV, sensor.FullDepletionVoltage(), 0.02);
    ExpectRelative(row.device.thicknessUm, 300.0, 0.01);
    EXPECT_TRUE(row.device.fullDepletionErrorV);
    ExpectRelative(row.device.resistivityOhmCm, 1.0 / (kQ * 1400.0 * 1e12), 0.02);
    // Reverse bias written positive, as sensor tests write it: the same full depletion, mirrored.
    const std::vector<CurveResult> positive = FitMeasuredBytes(
        "pad.txt", file(-1.0),
        Options({"--material", "Si", "--permittivity", "11.9", "--full-depletion"}));
    ExpectRelative(positive[0].device.fullDepletionV, -sensor.FullDepletionVoltage(), 0.02);
    ExpectRelative(positive[0].device.thicknessUm, 300.0, 0.01);
    // Without --full-depletion, nothing of it; on a Schottky diode, no plateau and it says so.
    EXPECT_FALSE(FitMeasuredBytes("pad.txt", file(1.0), Options({"--material", "Si"}))[0]
                     .device.fullDepletionV);
    const std::vector<CurveResult> diode =
        FitMeasuredBytes("sbd.csv", SchottkyFile({2e16, 0.55, 11.7, 0.785}, ""),
                         Options({"--permittivity", "11.7", "--full-depletion"}));
    EXPECT_FALSE(diode[0].device.fullDepletionV);
    EXPECT_EQ(diode[0].warnings.back(), "1/C² が飽和する平坦部 (傾きが立ち上がりの 1/10 以下) が"
                                        "見つからないため、全空乏化電圧はありません");
}

// A diode behind 150 Ω as an LCR meter in C_p–G mode exports it: G in µS, a Z column, a stray
// row of text. Corrected for the R_s it has (typed, or estimated from forward bias), the fit gives
// back N_D and V_d to 10⁻⁹; the lossy forward points are counted, and left out on request.
TEST(DeviceFitTest, LossyDiodeWithKnownSeriesResistance) {
    const TrueJunction junction{1e17, 0.7, 11.7, 0.2};
    const double resistance = 150.0;
    const double omega = 2 * std::numbers::pi * 1e6;
    std::string text = "# LCR meter\n# Frequency: 1 MHz\n# Area (mm2): 0.2\n\n"
                       "VBias [V];Cp [pF];G [uS];|Z| [Ohm]\n";
    for (int index = 0; index <= 53; ++index) { // −2 … 0.65 V, below V_d
        const double voltage = -2.0 + 0.05 * index;
        const std::complex<double> junctionAdmittance{1e-9 * std::exp(voltage / 0.025),
                                                      omega * TrueCapacitance(junction, voltage)};
        const std::complex<double> admittance = 1.0 / (resistance + 1.0 / junctionAdmittance);
        text += Number(voltage) + ";" + Number(admittance.imag() / omega * 1e12) + ";" +
                Number(admittance.real() * 1e6) + ";" + Number(std::abs(1.0 / admittance)) + "\n";
        if (index == 20) {
            text += "-- range change --\n";
        }
    }
    const std::vector<CurveResult> corrected = FitMeasuredBytes(
        "lcr.txt", text,
        Options({"--permittivity", "11.7", "--series-resistance", "150", "--range", "-2:0"}));
    ASSERT_EQ(corrected.size(), 1u);
    SCOPED_TRACE(Joined(corrected[0].warnings));
    ExpectRelative(corrected[0].donorDensity, 1e17, 1e-9);
    ExpectRelative(corrected[0].diffusionPotential, 0.7, 1e-9);
    ASSERT_TRUE(corrected[0].device.lossyPoints);
    const int lossy = *corrected[0].device.lossyPoints;
    EXPECT_GT(lossy, 0);
    const std::vector<CurveResult> estimated =
        FitMeasuredBytes("lcr.txt", text,
                         Options({"--permittivity", "11.7", "--series-resistance-range", "0.5:0.66",
                                  "--range", "-2:0"}));
    // The estimate holds the junction's own fraction of an ohm beside R_s: close, not exact.
    ExpectRelative(estimated[0].donorDensity, 1e17, 1e-3);
    ASSERT_EQ(estimated[0].warnings.size(), 3u) << Joined(estimated[0].warnings);
    const std::string& exceeded = estimated[0].warnings[1];
    EXPECT_EQ(exceeded.substr(0, exceeded.find(" Ω")), "直列抵抗 R_s = 150.6") << exceeded;
    const std::vector<CurveResult> measured =
        FitMeasuredBytes("lcr.txt", text, Options({"--permittivity", "11.7", "--range", "-2:0"}));
    EXPECT_GT(std::fabs(*measured[0].donorDensity / 1e17 - 1), 1e-4);
    const std::vector<CurveResult> without = FitMeasuredBytes(
        "lcr.txt", text,
        Options({"--permittivity", "11.7", "--series-resistance", "150", "--leave-out-lossy"}));
    EXPECT_NE(std::find(without[0].warnings.begin(), without[0].warnings.end(),
                        "損失の大きい点 (位相角 45° 未満) を " + std::to_string(lossy) +
                            " 点、当てはめから除きました"),
              without[0].warnings.end());
}

TEST(DeviceFitTest, OptionErrors) {
    const auto message = [](const std::vector<std::string>& arguments) {
        return ThrownMessage([&] {
            FitOptionReader reader;
            for (std::size_t index = 0; index < arguments.size(); ++index) {
                const std::string option = arguments[index];
                reader.Take(option, [&]() -> const std::string& { return arguments[++index]; });
            }
            reader.Finish();
        });
    };
    EXPECT_EQ(message({"--material", "Sn"}),
              "--material takes one of Si, Ge, GaAs, InP, GaN, 4H-SiC, CdTe, CIGS, ZnO, TiO2, "
              "Fe2O3, other, not 'Sn'");
    EXPECT_EQ(message({"--material", "other"}), "--permittivity is required");
    EXPECT_EQ(message({"--material", "GaAs"}), "");
    EXPECT_EQ(message({"--permittivity", "11.7", "--model", "rs"}),
              "--model takes cp or cs, not 'rs'");
    EXPECT_EQ(message({"--permittivity", "11.7", "--loss-threshold", "90"}),
              "--loss-threshold takes an angle between 0 and 90 degrees");
    EXPECT_EQ(message({"--permittivity", "11.7", "--series-resistance", "-1"}),
              "--series-resistance must not be negative");
    EXPECT_EQ(message({"--permittivity", "11.7", "--series-resistance", "5",
                       "--series-resistance-range", "0:1"}),
              "--series-resistance and --series-resistance-range exclude each other");
    EXPECT_EQ(message({"--permittivity", "11.7", "--temperature", "0"}),
              "--temperature must be positive");
    EXPECT_EQ(message({"--permittivity", "11.7", "--series-resistance-range", "0.5"}),
              "--series-resistance-range takes LOW:HIGH in volts, not '0.5'");
}
