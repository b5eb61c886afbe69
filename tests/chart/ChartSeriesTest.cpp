// The series behind the panels, filled by the real commands: ordering of repeated and merged
// sweeps, the insertion index, points added together, deferred painting, and the points of the
// math-error cases.

#include "tests/chart/ChartPanels.h"
#include "tests/chart/PaintRecorder.h"

#include <QEvent>
#include <QTest>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The first example's biases: V_0 = 0 and then repeated additions of 0.05.
std::vector<double> Biases(int count) {
    std::vector<double> biases;
    for (double bias = 0; static_cast<int>(biases.size()) < count; bias += 0.05) {
        biases.push_back(bias);
    }
    return biases;
}

} // namespace

class ChartSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void repeatedCommandGivesEveryXTwice();
    void smallerSweepMergesAfterTheEqualXs();
    void addPointReturnsTheInsertionIndex_data();
    void addPointReturnsTheInsertionIndex();
    void oneCommandPaintsOnceAfterItEnds();
    void addPointsPutsEachWhereAddPointDoes();
    void mathErrorPointsAreKeptButLeftOutOfTheAxes();
};

void ChartSeriesTest::repeatedCommandGivesEveryXTwice() {
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    QCOMPARE(panels.Series2->Count(), 16);
    QCOMPARE(panels.Series2->XValue(0), 0.0);
    QCOMPARE(panels.Series2->YValue(0), 0.10908712114635714);
    QCOMPARE(panels.Series2->XValue(15), 0.7500000000000001);
    QCOMPARE(panels.Series1->Count(), 0); // the C-V command leaves Chart2 alone

    panels.CvCommand(kFirstExampleTexts);
    const TChartSeries& series = *panels.Series2;
    QCOMPARE(series.Count(), 32);
    const std::vector<double> biases = Biases(16);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(series.XValue(2 * i), biases[static_cast<std::size_t>(i)]);
        QCOMPARE(series.XValue(2 * i + 1), biases[static_cast<std::size_t>(i)]);
        QCOMPARE(series.YValue(2 * i + 1), series.YValue(2 * i));
    }
    for (int i = 0; i < series.Count(); ++i) {
        QCOMPARE(series.ValueColor(i), kUseSeriesColour);
        QVERIFY(series.Label(i).empty());
    }
    QCOMPARE(series.XValues().Name(), std::string("X"));
    QCOMPARE(series.XValues().Order(), loAscending);
    QCOMPARE(series.YValues().Name(), std::string("Y"));
    QCOMPARE(series.YValues().Order(), loNone);
}

void ChartSeriesTest::smallerSweepMergesAfterTheEqualXs() {
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    std::vector<double> earlier;
    for (int i = 0; i < 16; ++i) {
        earlier.push_back(panels.Series2->YValue(i));
    }
    ParameterTexts lower = kFirstExampleTexts;
    lower.diffusionPotential = "0.4";
    panels.CvCommand(lower);

    const TChartSeries& series = *panels.Series2;
    QCOMPARE(series.Count(), 25);
    const std::vector<double> biases = Biases(16);
    for (int k = 0; k < 9; ++k) {
        const auto index = static_cast<std::size_t>(k);
        QCOMPARE(series.XValue(2 * k), biases[index]);
        QCOMPARE(series.YValue(2 * k), earlier[index]);
        QCOMPARE(series.XValue(2 * k + 1), biases[index]);
        QVERIFY(series.YValue(2 * k + 1) > earlier[index]); // V_d 0.4 gives the larger C
    }
    QCOMPARE(series.XValue(17), 0.39999999999999997);
    QCOMPARE(series.XValue(18), 0.44999999999999996);
    for (int k = 9; k < 16; ++k) {
        QCOMPARE(series.YValue(k + 9), earlier[static_cast<std::size_t>(k)]);
    }
}

void ChartSeriesTest::addPointReturnsTheInsertionIndex_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("index");
    // After the first example's sweep: X 0, 0.05, ..., 0.7500000000000001.
    QTest::newRow("smaller than every X") << -0.05 << 0;
    QTest::newRow("equal to the first") << 0.0 << 1;
    QTest::newRow("equal to one in the middle") << 0.39999999999999997 << 9;
    QTest::newRow("between two") << 0.42 << 9;
    QTest::newRow("equal to the last") << 0.7500000000000001 << 16;
    QTest::newRow("larger than every X") << 3.0 << 16;
}

void ChartSeriesTest::addPointReturnsTheInsertionIndex() {
    QFETCH(double, x);
    QFETCH(int, index);
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    QCOMPARE(panels.Series2->AddPoint(x, -1, "", kUseSeriesColour), index);
    QCOMPARE(panels.Series2->XValue(index), x);
    QCOMPARE(panels.Series2->YValue(index), -1.0);
    for (int i = 1; i < panels.Series2->Count(); ++i) {
        QVERIFY(panels.Series2->XValue(i - 1) <= panels.Series2->XValue(i));
    }
}

void ChartSeriesTest::oneCommandPaintsOnceAfterItEnds() {
    ChartPanels panels;
    panels.Chart1->show();
    QVERIFY(QTest::qWaitForWindowExposed(panels.Chart1.get()));
    PaintRecorder counter(panels.Chart1.get(), [&] { return panels.Series2->Count(); });

    panels.CvCommand(kFirstExampleTexts);
    QVERIFY(counter.PaintedOnlyWith(0, 0)); // nothing new while the command ran
    QTRY_VERIFY(counter.PaintedWith(16));
    QVERIFY(counter.PaintedOnlyWith(0, 16));
}

// Points given together land where each would one by one: after equal X, before NaN, across
// the chunks a long series is kept in.
void ChartSeriesTest::addPointsPutsEachWhereAddPointDoes() {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 3000; ++i) {
        points.emplace_back(i % 7 == 0 ? std::nan("") : static_cast<double>((i * 37) % 500), i);
    }
    TChart chart;
    auto* together = new TFastLineSeries(&chart);
    auto* oneByOne = new TFastLineSeries(&chart);
    together->AddPoint(250, -1, "", kUseSeriesColour);
    oneByOne->AddPoint(250, -1, "", kUseSeriesColour);
    together->AddPoints(points);
    for (const auto& [x, y] : points) {
        oneByOne->AddPoint(x, y, "", kUseSeriesColour);
    }
    QCOMPARE(together->Count(), oneByOne->Count());
    for (int i = 0; i < together->Count(); ++i) {
        const double x = together->XValue(i);
        QVERIFY(x == oneByOne->XValue(i) || (std::isnan(x) && std::isnan(oneByOne->XValue(i))));
        QCOMPARE(together->YValue(i), oneByOne->YValue(i));
        QCOMPARE(together->ValueColor(i), kUseSeriesColour);
        QVERIFY(together->Label(i).empty());
    }
}

// ε −11.9 makes every radicand negative: the square root reports each point and gives NaN.
void ChartSeriesTest::mathErrorPointsAreKeptButLeftOutOfTheAxes() {
    ChartPanels panels;
    ParameterTexts negative = kFirstExampleTexts;
    negative.permittivity = "-11.9";
    panels.CvCommand(negative);
    QCOMPARE(panels.Series2->Count(), 16);
    QCOMPARE(panels.reporter.messages.size(), std::size_t{16});
    QVERIFY(std::isnan(panels.Series2->YValue(0)));
    const ChartLayout onlyNaN = panels.Chart1->Layout();
    QVERIFY(!onlyNaN.ranges.has_value());
    QVERIFY(onlyNaN.leftLabels.empty());
    QCOMPARE(onlyNaN.legendRows.at(0).label.text, QString("NAN "));

    panels.CvCommand(kFirstExampleTexts);
    const ChartLayout mixed = panels.Chart1->Layout();
    QVERIFY(mixed.ranges.has_value());
    QCOMPARE(mixed.ranges->x.low, 0.0);
    QCOMPARE(mixed.ranges->x.high, 0.7500000000000001);
    QCOMPARE(mixed.ranges->y.low, 0.10908712114635714);
    QCOMPARE(mixed.ranges->y.high, panels.Series2->YValue(31));
}

QTEST_MAIN(ChartSeriesTest)
#include "ChartSeriesTest.moc"
