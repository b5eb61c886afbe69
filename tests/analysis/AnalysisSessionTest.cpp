#include "analysis/AnalysisSession.h"

#include "analysis/ApplyTexts.h"
#include "analysis/VoltageAxisTitle.h"
#include "analysis/measured/MeasuredDataError.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace {

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The silicon curve in pF under a header, with one row of C = 0 at the end.
std::string PicofaradFile() {
    std::string text = "V,C (pF)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
        text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "\n";
    }
    return text + "0.6,0\n";
}

AnalysisSession Loaded(const std::string& file) {
    AnalysisSession session;
    session.SetConstants(kSilicon.Constants());
    session.Add(ReadImport(file, "file.csv"));
    return session;
}

void FitAutomatically(AnalysisSession& session) {
    session.SetCommonRule({});
    session.AnalysePending();
}

TEST(AnalysisSessionTest, LoadConvertsToFaradsAndLeavesOutRowsWithoutCapacitance) {
    const AnalysisSession session = Loaded(PicofaradFile());
    ASSERT_TRUE(session.HasData());
    const AnalysedCurve& curve = session.Selected();
    EXPECT_EQ(curve.points.size(), 19u);
    EXPECT_EQ(curve.converted.size(), 20u);
    EXPECT_EQ(curve.leftOut, std::vector<int>{21});
    EXPECT_NEAR(curve.points[0].capacitance / TrueCapacitance(kSilicon, -4.0), 1.0, 1e-15);
    const auto warnings = session.Warnings({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "C ≤ 0 の行を 1 行除きました (21 行目)");
}

TEST(AnalysisSessionTest, FailedLoadKeepsTheOldCurves) {
    AnalysisSession session;
    session.SetConstants({11.9, 0.0}); // no S for a file that gives none
    session.Add(ReadImport(PicofaradFile(), "file.csv"));
    MeasuredImport perArea = ReadImport("V,C (F/cm2)\n-1,1e-8\n0,2e-8\n", "other.csv");
    EXPECT_THROW(session.Add(perArea), EMeasuredDataError);
    ASSERT_EQ(session.Curves().size(), 1u);
    EXPECT_EQ(session.Selected().source, "file.csv");
    EXPECT_EQ(session.Selected().points.size(), 19u);
}

struct StaleCase {
    const char* name;
    DeviceConstants constants;
    bool stale;
};

class StaleFitTest : public testing::TestWithParam<StaleCase> {};

// The fit made with the old constants is gone at once and due again under the same rule.
TEST_P(StaleFitTest, ChangedConstantRefitsUnderTheSameRule) {
    AnalysisSession session = Loaded(PicofaradFile());
    FitAutomatically(session);
    const double before = session.Selected().fit->values.donorDensity;
    EXPECT_EQ(session.SetConstants(GetParam().constants), GetParam().stale);
    EXPECT_EQ(session.Selected().fit.has_value(), !GetParam().stale);
    EXPECT_EQ(session.Busy(), GetParam().stale);
    session.AnalysePending();
    ASSERT_TRUE(session.Selected().fit);
    EXPECT_EQ(session.Selected().fit->values.donorDensity == before, !GetParam().stale);
    EXPECT_EQ(session.Selected().fitConstants.areaMm2, GetParam().constants.areaMm2);
}

INSTANTIATE_TEST_SUITE_P(Constants, StaleFitTest,
                         testing::Values(StaleCase{"Same", {11.9, 1.0}, false},
                                         StaleCase{"Permittivity", {12.9, 1.0}, true},
                                         StaleCase{"Area", {11.9, 0.785}, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An S that leaves N_D no finite positive number gives no fit to show or apply, but its reason.
TEST(AnalysisSessionTest, AFitWhoseDensityIsNoNumberIsNoResult) {
    AnalysisSession session = Loaded(PicofaradFile());
    session.SetConstants({11.9, 1e-320});
    FitAutomatically(session);
    EXPECT_FALSE(session.Selected().fit);
    EXPECT_EQ(session.Selected().fitError,
              "N_D = inf は有限の正の数でないため当てはめの結果を示しません: C の単位、S、ε_r "
              "を確かめてください");
    EXPECT_FALSE(session.Results({})[0].values.Fitted());
}

TEST(AnalysisSessionTest, PerSquareCentimetreFollowsTheArea) {
    AnalysisSession session = Loaded("V,C (nF/cm2)\n-1,10\n0,20\n");
    EXPECT_DOUBLE_EQ(session.Selected().points[0].capacitance, 1e-10); // 10 nF/cm² × 0.01 cm²
    session.SetConstants({11.9, 2.0});
    EXPECT_DOUBLE_EQ(session.Selected().points[0].capacitance, 2e-10);
    session.SetScale({CapacitanceUnit::Picofarad, CapacitanceBasis::PerDevice});
    EXPECT_DOUBLE_EQ(session.Selected().points[1].capacitance, 2e-11);
}

struct SnapCase {
    const char* name;
    double low;
    double high;
    VoltageRange snapped;
};

class SnapTest : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, TakesTheMeasuredPointsInside) {
    const AnalysisSession session = Loaded(PicofaradFile()); // points every 0.25 V from −4
    const VoltageRange range = session.SnapToPoints(GetParam().low, GetParam().high);
    EXPECT_EQ(range.low, GetParam().snapped.low);
    EXPECT_EQ(range.high, GetParam().snapped.high);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SnapTest,
                         testing::Values(SnapCase{"Inside", -3.1, -0.9, {-3.0, -1.0}},
                                         SnapCase{"Reversed", -0.9, -3.1, {-3.0, -1.0}},
                                         SnapCase{"NoPointInside", -3.2, -3.1, {-3.2, -3.1}},
                                         SnapCase{"Everything", -9.0, 9.0, {-4.0, 0.5}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ApplyCase {
    const char* name;
    std::string permittivity;
    std::string area;
    bool differ;
};

class ApplyPlanTest : public testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyPlanTest, ConstantsGoAlongOnlyWhenTheyDiffer) {
    AnalysisSession session = Loaded(PicofaradFile());
    FitAutomatically(session);
    const ParameterTexts main{"5", GetParam().permittivity, "0.1", "14", GetParam().area};
    const ApplyPlan plan = session.PlanApply(main, {});
    EXPECT_EQ(plan.constantsDiffer, GetParam().differ);
    EXPECT_EQ(plan.texts.donorDensity, "1");
    EXPECT_EQ(plan.texts.densityExponent, "16");
    EXPECT_EQ(plan.texts.diffusionPotential, "0.8");
    EXPECT_EQ(plan.texts.permittivity, GetParam().differ ? "11.9" : GetParam().permittivity);
    EXPECT_EQ(plan.texts.electrodeArea, GetParam().differ ? "1" : GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ApplyPlanTest,
                         testing::Values(ApplyCase{"Same", "11.9", "1", false},
                                         ApplyCase{"SameWrittenOtherwise", "11.90", "1e0", false},
                                         ApplyCase{"OtherArea", "11.9", "57", true},
                                         ApplyCase{"NoNumber", "x", "1", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The main window models one density, in its N_D field: a p-type fit's N_A goes there only
// after the user is told so, whether or not ε_r and S differ; an n-type one with the same
// constants goes without a question.
TEST(ApplyPlanTest, PTypeIsAskedAndNamedAsNA) {
    std::string rising = "V,C (pF)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
        rising += Number(-point.voltage) + "," + Number(point.capacitance * 1e12) + "\n";
    }
    AnalysisSession session = Loaded(rising);
    FitAutomatically(session);
    ParameterTexts main{"5", "11.9", "0.1", "14", "1"};
    ApplyPlan plan = session.PlanApply(main, {});
    EXPECT_EQ(plan.polarity, Polarity::P);
    EXPECT_FALSE(plan.constantsDiffer);
    EXPECT_TRUE(plan.NeedsConfirmation());
    EXPECT_EQ(plan.texts.donorDensity, "1");
    EXPECT_EQ(ApplyQuestion(plan, main),
              "この曲線は p 型です: アクセプタ密度 N_A 1 × 10^16 cm⁻³ をメインウィンドウの N_D "
              "の欄に書きます (メインウィンドウの片側階段接合の式は N_D でも N_A でも同じです)。"
              "反映しますか?");
    EXPECT_EQ(AppliedMessage(plan, main),
              "アクセプタ密度 N_A 1 × 10^16 cm⁻³ を N_D の欄に、拡散電位 0.8 V をメインウィンドウに"
              "反映しました");
    main.electrodeArea = "57";
    plan = session.PlanApply(main, {});
    EXPECT_EQ(ApplyQuestion(plan, main),
              "この曲線は p 型です: アクセプタ密度 N_A 1 × 10^16 cm⁻³ をメインウィンドウの N_D "
              "の欄に書きます (メインウィンドウの片側階段接合の式は N_D でも N_A でも同じです)。"
              "当てはめに使った ε_r 11.9、S 1 mm² は、メインウィンドウの値 (ε_r 11.9、S 57 mm²) "
              "と違います。N_A と V_d と一緒に、これらも反映しますか?");
    EXPECT_EQ(AppliedMessage(plan, main),
              "アクセプタ密度 N_A 1 × 10^16 cm⁻³ を N_D の欄に、拡散電位 0.8 V、比誘電率 11.9、"
              "電極面積 1 mm² をメインウィンドウに反映しました");

    AnalysisSession falling = Loaded(PicofaradFile());
    FitAutomatically(falling);
    main.electrodeArea = "1";
    plan = falling.PlanApply(main, {});
    EXPECT_EQ(plan.polarity, Polarity::N);
    EXPECT_FALSE(plan.NeedsConfirmation());
    EXPECT_EQ(AppliedMessage(plan, main),
              "ドナー密度 N_D 1 × 10^16 cm⁻³ と拡散電位 0.8 V をメインウィンドウに反映しました");
}

// The import's electrode convention, reference and pH reach every curve of it, and the plots'
// voltage axis names them.
TEST(AnalysisSessionTest, ElectrodeChoicesReachTheCurvesAndTheAxis) {
    AnalysisSession session;
    session.SetConstants(kSilicon.Constants());
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "V (V)");
    session.Add(ReadImport(PicofaradFile(), "device.csv"));
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "V (V)");
    MeasuredImport electrode = ReadImport(PicofaradFile(), "electrode.csv");
    electrode.convention = VoltageConvention::Electrode;
    electrode.reference = "SCE";
    electrode.ph = 7.0;
    session.Add(electrode);
    const AnalysedCurve& added = session.Curves().back();
    EXPECT_EQ(added.reference, "SCE");
    EXPECT_EQ(added.ph, 7.0);
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "V、E (V)");
    session.SetVisible(0, false);
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "E (V vs SCE)");
    electrode.reference = "RHE";
    session.Add(electrode);
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "E (V、参照電極は曲線ごとに違います)");
    session.Remove(0);
    session.Remove(0);
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "E (V vs RHE)");
    electrode.reference.clear();
    session.Clear();
    session.Add(electrode);
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "E (V、参照電極は指定されていません)");
    electrode.reference = "Li/Li+";
    session.Clear();
    session.Add(electrode);
    EXPECT_EQ(VoltageAxisTitle(session.Curves()), "E (V vs Li/Li+)");
}

} // namespace
