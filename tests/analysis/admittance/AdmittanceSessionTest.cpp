#include "analysis/admittance/AdmittanceSession.h"

#include "analysis/admittance/AdmittanceError.h"
#include "analysis/measured/MeasuredCurves.h"
#include "tests/support/SyntheticAdmittance.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const TrueAdmittance kTwoLevels{kTrueHighFrequencyCapacitance, {kShallowLevel, kDeepLevel}};
const TrueAdmittance kFlat{kTrueHighFrequencyCapacitance, {}};

// The two-level series from 60 to 320 K in steps of 5 K, one file each.
AdmittanceSession SeriesSession() {
    AdmittanceSession session;
    unsigned seed = 1;
    for (int temperature = 60; temperature <= 320; temperature += 5) {
        session.Add("cf-" + std::to_string(temperature) + "K.txt",
                    CfExportText(kTwoLevels, temperature, seed++, temperature % 10 == 0));
    }
    return session;
}

std::size_t CurveAt(const AdmittanceSession& session, double temperature) {
    for (std::size_t index = 0; index < session.Curves().size(); ++index) {
        if (std::fabs(*session.Curves()[index].measured.temperatureK - temperature) < 0.5) {
            return index;
        }
    }
    throw std::logic_error("no curve at that temperature");
}

TEST(AdmittanceSessionTest, FilesGiveCurvesPeaksAndLevels) {
    const AdmittanceSession session = SeriesSession();
    ASSERT_EQ(session.Curves().size(), 53u);
    EXPECT_EQ(AdmittanceLegendName(session.Curves()[0]), "cf-60K.txt 60 K");
    ASSERT_EQ(session.Levels().size(), 2u);
    EXPECT_NEAR(session.Levels()[0].fit->activationEnergyEv, 0.12, 0.01);
    EXPECT_NEAR(session.Levels()[1].fit->activationEnergyEv, 0.28, 0.01);
    EXPECT_EQ(session.Curves()[CurveAt(session, 155)].analysis.peaks.size(), 2u);
}

// A file that is no C–f measurement changes nothing; the message is the reader's.
TEST(AdmittanceSessionTest, AFileThatCannotBeReadChangesNothing) {
    AdmittanceSession session;
    session.Add("a.txt", CfExportText(kTwoLevels, 120, 1, true));
    EXPECT_EQ(ThrownMessage([&] { session.Add("cv.csv", "V,C\n-1,1e-9\n0,2e-9\n"); }),
              "周波数の列がありません (見出しに Frequency, freq, f, 周波数 など)");
    EXPECT_EQ(session.Curves().size(), 1u);
    EXPECT_EQ(ThrownMessage([&] { session.SetWindow(4); }),
              "微分の窓は 3〜21 の奇数の点数です (4 点)");
    EXPECT_EQ(session.Window(), kDefaultDerivativeWindow);
}

// The user's peaks: one added off any top stays where it was put, without σ; one added near a
// top snaps to it; a second on the same top is refused; a move and a removal; a new window
// places them again; 自動 returns to the found peaks. The levels follow every change.
TEST(AdmittanceSessionTest, PeaksEditedByTheUser) {
    AdmittanceSession session = SeriesSession();
    const std::size_t flat = CurveAt(session, 300);
    ASSERT_TRUE(session.Curves()[flat].analysis.peaks.empty());
    session.AddPeak(flat, 2000.0);
    const AdmittancePeak& placed = session.Curves()[flat].analysis.peaks.at(0);
    EXPECT_EQ(placed.frequencyHz, 2000.0);
    EXPECT_FALSE(placed.standardErrorHz);
    EXPECT_TRUE(placed.placedByUser);
    EXPECT_TRUE(session.Curves()[flat].peaksEdited);

    const std::size_t cold = CurveAt(session, 120);
    const AdmittancePeak found = session.Curves()[cold].analysis.peaks.at(0);
    const std::size_t shallowPoints = session.Levels()[0].fit->pointCount;
    session.RemovePeak(cold, 0);
    EXPECT_TRUE(session.Curves()[cold].analysis.peaks.empty());
    EXPECT_EQ(session.Levels()[0].fit->pointCount, static_cast<int>(shallowPoints) - 1);
    session.AddPeak(cold, found.frequencyHz * 1.3);
    EXPECT_EQ(session.Curves()[cold].analysis.peaks.at(0).frequencyHz, found.frequencyHz);
    EXPECT_EQ(session.Levels()[0].fit->pointCount, static_cast<int>(shallowPoints));
    EXPECT_EQ(ThrownMessage([&] { session.AddPeak(cold, found.frequencyHz); }),
              "その山のピークはもうあります (" + FrequencyText(found.frequencyHz) + ")");
    session.MovePeak(flat, 0, 5000.0);
    EXPECT_EQ(session.Curves()[flat].analysis.peaks.at(0).frequencyHz, 5000.0);

    session.SetWindow(7);
    EXPECT_EQ(session.Curves()[flat].analysis.peaks.at(0).frequencyHz, 5000.0);
    EXPECT_EQ(session.Curves()[cold].analysis.derivative.window, 7);
    EXPECT_EQ(session.Curves()[cold].analysis.peaks.size(), 1u);
    session.FindPeaksAgain(flat);
    EXPECT_TRUE(session.Curves()[flat].analysis.peaks.empty());
    EXPECT_FALSE(session.Curves()[flat].peaksEdited);
}

// N_t needs the junction, the curve's temperature, a level's ξ₀ and the bias, each said when
// missing; with them it is DefectDensityOf's of the curve with W from the junction at the bias.
TEST(AdmittanceSessionTest, DensityNeedsWhatItRestsOn) {
    AdmittanceSession session = SeriesSession();
    const std::size_t curve = CurveAt(session, 200);
    EXPECT_EQ(session.DensityOf(curve).failure,
              "N_t には同じ素子の C–V の当てはめ (V_d と N_D) が必要です");
    const DensityJunction junction{"cv.txt", {1e16, 0.8}, {11.9, 1.0}};
    session.SetJunction(junction);
    EXPECT_EQ(session.DensityOf(curve).failure, "N_t には C–f を測ったときのバイアスが必要です");
    session.SetTypedBias(0.0);
    session.SetDensityLevel(5);
    EXPECT_EQ(session.DensityOf(curve).failure,
              "N_t には準位の ξ₀ (アレニウスの当てはめ) が必要です");
    session.SetDensityLevel(1);
    const CurveDensity density = session.DensityOf(curve);
    ASSERT_EQ(density.failure, "");
    const double width = DepletionWidthNm({1e16, 0.8}, 11.9, 0.0);
    EXPECT_NEAR(width, 8.8541878188e-12 * 11.9 * 1e-6 / TrueCapacitance(kSilicon, 0.0) * 1e9,
                1e-9 * width);
    const auto expected = DefectDensityOf(session.Curves()[curve].analysis.derivative,
                                          *session.Curves()[curve].measured.temperatureK,
                                          session.Levels()[1].fit->prefactor, {0.8, width, 1.0});
    ASSERT_EQ(density.points.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(density.points[index].density, expected[index].density);
        EXPECT_EQ(density.points[index].energyEv, expected[index].energyEv);
    }
    session.SetTypedBias(1.0);
    EXPECT_EQ(session.DensityOf(curve).failure,
              "空乏層幅はバイアスが V_d より低いときにだけ求まります");

    AdmittanceSession bare;
    bare.Add("bare.txt", "f (Hz)\tC (pF)\n100\t12000\n1000\t11000\n10000\t10000\n1e5\t9500\n"
                         "1e6\t9400\n");
    bare.SetJunction(junction);
    EXPECT_EQ(bare.DensityOf(0).failure, "N_t には曲線の温度が必要です");
    EXPECT_EQ(AdmittanceLegendName(bare.Curves()[0]), "bare.txt");
}

} // namespace
