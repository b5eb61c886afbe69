// The session with several curves: imports that add, the range rule of all or of one curve, the
// work that leaves the session and comes back, the results table, the trend and the main
// window's model.

#include "analysis/AnalysisSession.h"

#include "analysis/fit/FitError.h"
#include "analysis/measured/MeasuredDataError.h"
#include "batch/BatchFit.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <charconv>
#include <future>
#include <string>

namespace {

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Three sweeps by temperature, each of its own junction (N_D 1, 2 and 3 × 10¹⁶ cm⁻³) with 0.3 %
// noise, 1 mm² in the metadata.
std::string TemperatureSeries() {
    std::string text = "電極面積 (mm²): 1\n\nV,C (pF),T (K)\n";
    int sweep = 0;
    for (const char* temperature : {"350", "300", "400"}) {
        ++sweep;
        const TrueJunction junction{1e16 * sweep, 0.8, 11.9, 1.0};
        for (const MeasuredPoint& point :
             WithNoise(SyntheticCurve(junction, -4.0, 0.5, 31), 0.003, sweep)) {
            text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "," +
                    temperature + "\n";
        }
    }
    return text;
}

// One exact silicon curve in F, without metadata.
std::string PlainCurve(double low = -4.0) {
    std::string text = "V,C\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, low, 0.5, 19)) {
        text += Number(point.voltage) + "," + Number(point.capacitance) + "\n";
    }
    return text;
}

// Two sweeps told apart only by V starting again.
std::string TwoSweeps() {
    return PlainCurve() + PlainCurve().substr(4);
}

class SeveralCurvesTest : public testing::Test {
protected:
    AnalysisSession session;

    void SetUp() override { session.SetConstants(kSilicon.Constants()); }

    void Add(const std::string& text, const std::string& source) {
        session.Add(ReadImport(text, source));
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const AnalysedCurve& curve : session.Curves()) {
            names.push_back(LegendName(curve));
        }
        return names;
    }

    std::vector<int> Styles() const {
        std::vector<int> styles;
        for (const AnalysedCurve& curve : session.Curves()) {
            styles.push_back(curve.style);
        }
        return styles;
    }

    const AnalysedCurve& Curve(std::size_t index) const { return session.Curves().at(index); }
};

TEST_F(SeveralCurvesTest, ImportsAddCurvesThatKeepTheirStyleWhenOthersGo) {
    Add(TemperatureSeries(), "series.csv");
    Add(PlainCurve(), "plain.csv");
    Add(TwoSweeps(), "sweeps.csv");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"series.csv 350 K", "series.csv 300 K", "series.csv 400 K",
                                        "plain.csv", "sweeps.csv 1", "sweeps.csv 2"}));
    session.Select(4);
    session.Remove(1);
    session.Remove(0);
    EXPECT_EQ(Styles(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(session.SelectedIndex(), 2u);
    EXPECT_EQ(LegendName(session.Selected()), "sweeps.csv 1");
    Add(PlainCurve(), "again.csv");
    EXPECT_EQ(Curve(4).style, 6);
}

// S belongs to a file: from its metadata, or the default set before the first curve came; a new
// S changes the selected curve's file only.
TEST_F(SeveralCurvesTest, AreaBelongsToTheFile) {
    session.SetConstants({11.9, 57.0});
    Add(PlainCurve(), "plain.csv");
    Add(TemperatureSeries(), "series.csv");
    Add(PlainCurve(), "other.csv");
    EXPECT_EQ(Curve(0).areaMm2, 57.0);
    EXPECT_EQ(Curve(1).areaMm2, 1.0);
    EXPECT_EQ(Curve(4).areaMm2, 57.0); // the default
    session.Select(2);
    session.SetConstants({11.9, 2.0});
    EXPECT_EQ(Curve(0).areaMm2, 57.0);
    EXPECT_EQ(Curve(1).areaMm2, 2.0);
    EXPECT_EQ(Curve(3).areaMm2, 2.0);
    EXPECT_EQ(Curve(4).areaMm2, 57.0);
    EXPECT_EQ(session.Constants().areaMm2, 2.0);
}

// After the curves are removed, a file without an area gets the default S, never the S of a file
// that has gone (the window passes the S field, which showed that file's S, before each import);
// without a default it has no S: V_d, but no N_D and no profile, and it says so, until an S is
// typed for it.
TEST_F(SeveralCurvesTest, AreaOfARemovedFileIsNotCarriedOver) {
    AnalysisSession fresh;
    fresh.SetConstants({11.9, 0.0});
    fresh.Add(ReadImport("Area (mm2): 57\n" + PlainCurve(), "a.csv"));
    EXPECT_EQ(fresh.Selected().areaMm2, 57.0);
    fresh.SetConstants({11.9, 57.0}); // the field as shown
    fresh.Clear();
    fresh.SetConstants({11.9, fresh.Constants().areaMm2}); // what the field shows then
    fresh.Add(ReadImport(PlainCurve(), "b.csv"));
    EXPECT_FALSE(HasArea(fresh.Selected()));
    fresh.SetCommonRule({});
    fresh.AnalysePending();
    std::vector<ResultRow> rows = fresh.Results({});
    EXPECT_FALSE(rows[0].values.donorDensity);
    EXPECT_FALSE(rows[0].values.areaMm2);
    EXPECT_NEAR(*rows[0].values.diffusionPotential, 0.8, 1e-9);
    EXPECT_EQ(rows[0].values.warnings.at(0),
              "S がないため N_D を求めません (電極面積 S を入力してください)");
    EXPECT_FALSE(fresh.Selected().profile);
    EXPECT_EQ(fresh.Selected().profileError,
              "S がないためプロファイルを求めません (電極面積 S を入力してください)");
    EXPECT_EQ(fresh.Selected().fitConstants.areaMm2, 0.0); // the report leaves N_D empty
    EXPECT_EQ(ThrownMessage([&] { fresh.PlanApply({}, {}); }),
              "S がないため N_D を主画面に反映できません: 電極面積 S を入力してください");

    fresh.SetConstants({11.9, 1.0}); // typed for it
    fresh.AnalysePending();
    rows = fresh.Results({});
    EXPECT_NEAR(*rows[0].values.donorDensity / 1e16, 1.0, 1e-9);
    EXPECT_EQ(rows[0].values.areaMm2, 1.0);
    EXPECT_TRUE(fresh.Selected().profile);

    AnalysisSession withDefault;
    withDefault.SetConstants({11.9, 2.0}); // typed before any curve: the default
    withDefault.Add(ReadImport(PlainCurve(), "c.csv"));
    EXPECT_EQ(withDefault.Selected().areaMm2, 2.0);
}

TEST_F(SeveralCurvesTest, CommonRuleFitsEveryCurveAndAnOwnRuleOnlyItsCurve) {
    Add(TemperatureSeries(), "series.csv");
    Add(PlainCurve(), "plain.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    for (const AnalysedCurve& curve : session.Curves()) {
        ASSERT_TRUE(curve.fit) << LegendName(curve);
    }
    EXPECT_NEAR(Curve(1).fit->values.donorDensity / 1e16, 2.0, 0.02);

    const int untouched = Curve(0).revision;
    session.SetOwnRule(1, RangeRule{VoltageRange{-3.0, -1.0}});
    EXPECT_EQ(Curve(0).revision, untouched);
    EXPECT_FALSE(Curve(1).fit);
    session.AnalysePending();
    EXPECT_EQ(Curve(1).fit->range.low, -3.0);
    EXPECT_EQ(Curve(1).fit->pointCount, 14);

    session.SetCommonRule({VoltageRange{-2.0, 0.0}});
    session.AnalysePending();
    EXPECT_EQ(Curve(0).fit->pointCount, 13);
    EXPECT_EQ(Curve(3).fit->pointCount, 9);
    EXPECT_EQ(Curve(1).fit->range.low, -3.0);

    session.SetOwnRule(1, std::nullopt);
    session.AnalysePending();
    EXPECT_EQ(Curve(1).fit->range.low, -2.0);

    Add(PlainCurve(-3.0), "later.csv");
    EXPECT_TRUE(session.Busy());
    session.AnalysePending();
    EXPECT_EQ(Curve(4).fit->range.high, 0.0);
}

// What the window's range controls ask: a rule for all or for the selected curve, fitted with the
// constants as typed; checking "own" keeps the curve's rule, unchecking returns it to the common.
TEST_F(SeveralCurvesTest, RuleFromTheWindowTakesTheTypedConstants) {
    AnalysisSession empty;
    EXPECT_EQ(ThrownMessage([&] {
                  empty.SetRule({}, false, {"11.9", "1"}, {});
              }),
              "先に測定データを読み込んでください");
    Add(TemperatureSeries(), "series.csv");
    EXPECT_EQ(ThrownMessage([&] {
                  session.SetRule({}, false, {"11.9", "x"}, {});
              }),
              "'x' は浮動小数点数ではありません");
    EXPECT_FALSE(Curve(0).fitDue);

    session.Select(1);
    session.SetRule({VoltageRange{-3.0, -1.0}}, true, {"11.9", "2"}, {});
    EXPECT_EQ(session.Constants().areaMm2, 2.0);
    session.AnalysePending();
    EXPECT_EQ(Curve(1).fit->range.low, -3.0);
    EXPECT_FALSE(Curve(0).fit);
    EXPECT_EQ(ShownRange(Curve(0), session.RuleOf(Curve(0)))->low, -4.0);
    EXPECT_EQ(ShownRange(Curve(1), session.RuleOf(Curve(1)))->high, -1.0);

    session.SetRule({}, false, {"11.9", "2"}, {});
    session.KeepOwnRule(false);
    session.AnalysePending();
    EXPECT_FALSE(Curve(1).ownRule);
    EXPECT_NE(Curve(1).fit->range.low, -3.0);
    session.KeepOwnRule(true);
    EXPECT_TRUE(Curve(1).ownRule && !Curve(1).ownRule->range);

    EXPECT_FALSE(TypedConstants({"", "1"}, {}));
    EXPECT_EQ(TypedConstants({"12.9", "0.5"}, {})->relativePermittivity, 12.9);
    EXPECT_EQ(TypedConstants({"12.9", ""}, {})->areaMm2, 0.0); // none
}

// A constant that is no number drops every fit, and its message names exactly the field.
TEST_F(SeveralCurvesTest, WhatIsMissingIsNamed) {
    Add(TemperatureSeries(), "series.csv");
    const std::pair<ConstantTexts, const char*> cases[] = {
        {{"", "1"}, "比誘電率 ε_r を数で入力してください"},
        {{"11.9", "x"}, "電極面積 S を数で入力してください"},
        {{"", "x"}, "比誘電率 ε_r と電極面積 S を数で入力してください"}};
    for (const auto& [texts, message] : cases) {
        session.TakeConstants(texts, {});
        EXPECT_EQ(Curve(0).fitError, message);
        EXPECT_EQ(Curve(0).profileError, message);
        EXPECT_EQ(MissingConstantsMessage(texts, {}), message);
    }
}

// The table's order: a heading sorts by its column, the same heading again the other way, and
// the rows shown are those that are copied and exported.
TEST_F(SeveralCurvesTest, ResultsAreShownInTheChosenOrder) {
    Add(TemperatureSeries(), "series.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    const auto temperatures = [this] {
        std::vector<double> shown;
        for (const ResultRow& row : session.ShownResults({})) {
            shown.push_back(*row.values.temperatureK);
        }
        return shown;
    };
    EXPECT_EQ(temperatures(), (std::vector<double>{350, 300, 400}));
    session.SortResultsBy(ResultColumn::Temperature);
    EXPECT_EQ(temperatures(), (std::vector<double>{300, 350, 400}));
    session.SortResultsBy(ResultColumn::Temperature);
    EXPECT_EQ(temperatures(), (std::vector<double>{400, 350, 300}));
    EXPECT_FALSE(session.Order().ascending);
}

// Jobs run on other threads; an outcome whose curve changed or went meanwhile is refused.
TEST_F(SeveralCurvesTest, WorkComesBackOnlyWhileItsCurveIsUnchanged) {
    Add(TemperatureSeries(), "series.csv");
    session.SetCommonRule({});
    const std::vector<CurveJob> jobs = session.PendingJobs();
    ASSERT_EQ(jobs.size(), 3u);
    std::vector<std::future<CurveOutcome>> running;
    for (const CurveJob& job : jobs) {
        running.push_back(std::async(std::launch::async, RunCurveJob, job));
    }
    session.SetOwnRule(0, RangeRule{VoltageRange{-1.0, 0.0}});
    session.Remove(2);
    std::vector<bool> taken;
    for (auto& outcome : running) {
        taken.push_back(session.Accept(outcome.get()));
    }
    EXPECT_EQ(taken, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Curve(0).fit);
    EXPECT_TRUE(Curve(1).fit);
    EXPECT_TRUE(Curve(1).profile);
    EXPECT_EQ(session.PendingJobs().size(), 1u);
}

TEST_F(SeveralCurvesTest, FailedFitLeavesItsMessageInsteadOfTheOldFit) {
    Add(PlainCurve(), "plain.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    session.SetCommonRule({VoltageRange{2.0, 3.0}});
    session.AnalysePending();
    EXPECT_FALSE(Curve(0).fit);
    const std::string message = "範囲内の測定点が2点未満のため当てはめられません (0 点)";
    EXPECT_EQ(Curve(0).fitError, message);
    EXPECT_EQ(session.Warnings({}), std::vector<std::string>{message});
    const ResultRow row = session.Results({}).at(0);
    EXPECT_FALSE(row.values.points);
    EXPECT_EQ(row.values.warnings, std::vector<std::string>{message});
}

TEST_F(SeveralCurvesTest, ProfileWindowRedoesTheProfilesOnly) {
    Add(PlainCurve(), "plain.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    ASSERT_EQ(Curve(0).profile->window, 5);
    EXPECT_EQ(Curve(0).profile->points.size(), 15u);
    session.SetProfileWindow(9);
    EXPECT_TRUE(Curve(0).fit);
    EXPECT_FALSE(Curve(0).profile);
    const std::vector<CurveJob> jobs = session.PendingJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_FALSE(jobs[0].rule);
    session.AnalysePending();
    EXPECT_EQ(Curve(0).profile->points.size(), 11u);
    EXPECT_THROW(session.SetProfileWindow(8), EFitError);
    EXPECT_EQ(session.ProfileWindow(), 9);
}

TEST_F(SeveralCurvesTest, ConstantsThatAreNoNumberLeaveNothingToShow) {
    Add(PlainCurve(), "plain.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    EXPECT_TRUE(session.DropFits());
    EXPECT_FALSE(Curve(0).fit);
    EXPECT_FALSE(Curve(0).profile);
    EXPECT_TRUE(session.PendingJobs().empty());
    EXPECT_EQ(Curve(0).fitError, "比誘電率 ε_r と電極面積 S を数で入力してください");
    session.SetConstants(kSilicon.Constants());
    session.AnalysePending();
    EXPECT_TRUE(Curve(0).fit);
    EXPECT_TRUE(Curve(0).profile);
}

// The table's CSV is what "junction-cv fit" writes for the same files with the same S.
TEST_F(SeveralCurvesTest, ResultsCsvIsTheBatchCommandsOutput) {
    const std::string series = TemperatureSeries();
    const std::string plain = PlainCurve();
    Add(series, "series.csv");
    Add(plain, "plain.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    std::string batch = std::string(kCurveResultHeader) + "\n";
    BatchOptions options;
    options.relativePermittivity = 11.9;
    options.areaMm2 = 1.0;
    for (const auto& [name, text] : {std::pair{"series.csv", series}, {"plain.csv", plain}}) {
        for (const CurveResult& row : FitMeasuredBytes(name, text, options)) {
            batch += CurveResultCsvLine(row) + "\n";
        }
    }
    EXPECT_EQ(ResultsCsv(session.Results({})), batch);
}

TEST_F(SeveralCurvesTest, TrendFollowsWhatTheCurvesCarry) {
    Add(TemperatureSeries(), "series.csv");
    Add(PlainCurve(), "plain.csv");
    EXPECT_FALSE(session.Trend()); // nothing fitted yet
    session.SetCommonRule({});
    session.AnalysePending();
    const std::optional<FitTrend> trend = session.Trend();
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->quantity, TrendQuantity::Temperature);
    ASSERT_EQ(trend->points.size(), 3u); // the plain curve carries no temperature
    std::vector<double> x;
    std::vector<std::size_t> curves;
    for (const TrendPoint& point : trend->points) {
        x.push_back(point.x);
        curves.push_back(point.curve);
        ASSERT_TRUE(point.errors);
        EXPECT_GT(point.errors->donorDensity, 0.0);
    }
    EXPECT_EQ(x, (std::vector<double>{300, 350, 400}));
    EXPECT_EQ(curves, (std::vector<std::size_t>{1, 0, 2}));
    EXPECT_EQ(trend->points[0].values.donorDensity, Curve(1).fit->values.donorDensity);
}

TEST_F(SeveralCurvesTest, ModelOfTheMainWindowCoversTheMeasuredRange) {
    EXPECT_THROW(session.SetModel({"1", "11.9", "0.8", "16", "1"}, {}, std::nullopt),
                 EMeasuredDataError);
    Add(PlainCurve(-4.0), "plain.csv");
    Add(PlainCurve(-6.0), "wide.csv");
    session.SetVisible(1, false);
    session.SetModel({"1", "11.9", "0.8", "16", "1"}, {}, std::nullopt);
    const MainWindowJunction& model = *session.Model();
    EXPECT_EQ(model.range.low, -4.0);
    EXPECT_EQ(model.range.high, 0.5);
    ASSERT_EQ(model.points.size(), 200u);
    EXPECT_NEAR(model.points.front().capacitance / TrueCapacitance(kSilicon, -4.0), 1.0, 1e-14);
    session.SetModel({"1", "11.9", "0.8", "16", "1"}, {}, VoltageRange{2.0, -10.0});
    EXPECT_EQ(session.Model()->range.low, -10.0);
    EXPECT_LT(session.Model()->points.back().voltage, 0.8);
}

} // namespace

// The range fields show the rule in force; a typed range with fewer than two of the selected
// curve's points is refused and that rule stays, through a new import too.
TEST_F(SeveralCurvesTest, RangeWithoutTwoPointsIsRefusedAndTheRuleInForceStays) {
    Add(PlainCurve(), "plain.csv");
    session.SetRule({VoltageRange{-3.0, -1.0}}, false, {"11.9", "1"}, {});
    session.AnalysePending();
    ASSERT_TRUE(Curve(0).fit);
    EXPECT_EQ(ThrownMessage([&] {
                  session.SetRule({VoltageRange{3.0, 1.0}}, false, {"11.9", "1"}, {});
              }),
              "範囲 1 〜 3 V には選んだ曲線の測定点が 0 点しかありません (2 点以上が必要です)。"
              "範囲は元のままです");
    EXPECT_EQ(ThrownMessage([&] {
                  session.SetRule({VoltageRange{0.1, 0.3}}, true, {"11.9", "1"}, {});
              }),
              "範囲 0.1 〜 0.3 V には選んだ曲線の測定点が 1 点しかありません (2 点以上が必要です)。"
              "範囲は元のままです");
    EXPECT_TRUE(Curve(0).fit);
    EXPECT_FALSE(Curve(0).ownRule);
    EXPECT_EQ(session.RuleOf(Curve(0))->range->low, -3.0);

    // A curve the common range misses shows that range, not its own span, beside its message.
    Add(PlainCurve(0.0), "short.csv");
    session.AnalysePending();
    EXPECT_FALSE(Curve(1).fit);
    const std::optional<VoltageRange> shown = ShownRange(Curve(1), session.RuleOf(Curve(1)));
    EXPECT_EQ(shown->low, -3.0);
    EXPECT_EQ(shown->high, -1.0);
    EXPECT_EQ(ShownRange(Curve(1), std::nullopt)->low, 0.0);
}

// Removing every curve ends what was made for them: the common rule and the main window's model.
TEST_F(SeveralCurvesTest, RemovingEveryCurveEndsTheRuleAndTheModel) {
    Add(PlainCurve(), "plain.csv");
    session.SetCommonRule({VoltageRange{-3.0, -1.0}});
    session.SetModel({"1", "11.9", "0.8", "16", "1"}, {}, std::nullopt);
    ASSERT_TRUE(session.Model());
    session.Clear();
    EXPECT_FALSE(session.Model());
    Add(PlainCurve(-2.0), "new.csv");
    EXPECT_FALSE(session.RuleOf(Curve(0)));
    EXPECT_FALSE(Curve(0).fitDue);
}

TEST_F(SeveralCurvesTest, HiddenCurvesLeaveTheTrend) {
    Add(TemperatureSeries(), "series.csv");
    session.SetCommonRule({});
    session.AnalysePending();
    ASSERT_EQ(session.Trend()->points.size(), 3u);
    session.SetVisible(2, false); // 400 K
    const std::optional<FitTrend> trend = session.Trend();
    ASSERT_EQ(trend->points.size(), 2u);
    EXPECT_EQ(trend->points.back().x, 350.0);
    session.SetVisible(0, false);
    session.SetVisible(1, false);
    EXPECT_FALSE(session.Trend());
}

// A series is coloured in order of T when it is added, and each curve keeps its colour while
// loaded; curves without T or f take their style.
TEST_F(SeveralCurvesTest, CurvesAreColouredByTheirPlaceInTheSeriesOnce) {
    std::vector<MeasuredImport> files;
    for (const char* temperature : {"300", "100", "200"}) {
        files.push_back(ReadImport("T (K): " + std::string(temperature) + "\n" + PlainCurve(),
                                   std::string(temperature) + "K.csv"));
    }
    MeasuredImport unchosen = ReadImport(PlainCurve(), "unchosen.csv");
    unchosen.columns.capacitance = 9; // a column no row has: no curve
    files.push_back(unchosen);
    const std::vector<std::string> failures = session.AddEach(files);
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0], "");
    EXPECT_NE(failures[3], "");
    ASSERT_EQ(session.Curves().size(), 3u);
    EXPECT_EQ(Curve(0).colourShare, 1.0);
    EXPECT_EQ(Curve(1).colourShare, 0.0);
    EXPECT_EQ(Curve(2).colourShare, 0.5);

    session.Remove(1);
    Add("T (K): 400\n" + PlainCurve(), "400K.csv");
    EXPECT_EQ(Curve(0).colourShare, 1.0); // kept, though 300 K is now in the middle
    EXPECT_EQ(Curve(2).colourShare, 1.0);
    Add(PlainCurve(), "plain.csv");
    EXPECT_FALSE(Curve(3).colourShare);
}

// A sentinel row is set apart, so that the plots' automatic view need not reach for it.
TEST_F(SeveralCurvesTest, OutlyingPointsAreSetApartForThePlots) {
    Add(PlainCurve() + "-9999,1e-12\n", "sentinel.csv");
    ASSERT_EQ(Curve(0).outlying.size(), 1u);
    EXPECT_EQ(Curve(0).outlying.front().voltage, -9999.0);
    Add(PlainCurve(), "plain.csv");
    EXPECT_TRUE(Curve(1).outlying.empty());
}
