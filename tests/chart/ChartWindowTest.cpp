// The chart panels inside the real main window, driven as a user drives it: type the
// parameters, click the buttons, read the series and look at the panels.

#include "chart/TFastLineSeries.h"
#include "tests/chart/PaintRecorder.h"
#include "tests/chart/PanelPixels.h"
#include "tests/support/WindowTestCase.h"

#include <QEvent>
#include <QTest>

class ChartWindowTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void panelsAsTheLayoutSetsThem();
    void repeatedCvCommandGivesEveryXTwice();
    void smallerSweepMergesAfterTheEqualXs();
    void largerSweepAppendsBeyondTheLastX();
    void commandPaintsItsPanelOnceWithTheLegend();
    void labelsFollowTheWindowsNumberSettings();

private:
    // The first example, with another V_d if given.
    void TypeExample(const QString& potential = "0.8") {
        TypedParameters example = kFirstExample;
        example.potential = potential;
        driver->TypeParameters(example);
    }
};

void ChartWindowTest::panelsAsTheLayoutSetsThem() {
    QVERIFY(!Form().Chart1->View3D());
    QVERIFY(Form().Chart2->View3D());
    QCOMPARE(Form().Chart1->SeriesList().size(), 1);
    QCOMPARE(Form().Chart1->SeriesList().at(0), Form().Series2);
    QCOMPARE(Form().Chart2->SeriesList().at(0), Form().Series1);
    QCOMPARE(Form().Chart1->size(), QSize(400, 250));
}

void ChartWindowTest::repeatedCvCommandGivesEveryXTwice() {
    TypeExample();
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    const TChartSeries& series = *Form().Series2;
    QCOMPARE(series.Count(), 32);
    QCOMPARE(series.XValue(0), 0.0);
    QCOMPARE(series.YValue(0), 0.10908712114635714);
    for (int i = 0; i < 32; i += 2) {
        QCOMPARE(series.XValue(i + 1), series.XValue(i));
        QCOMPARE(series.YValue(i + 1), series.YValue(i));
    }
    QCOMPARE(series.XValue(31), 0.7500000000000001);
    QCOMPARE(Form().Series1->Count(), 0);
}

void ChartWindowTest::smallerSweepMergesAfterTheEqualXs() {
    TypeExample();
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    std::vector<double> earlier;
    for (int i = 0; i < 16; ++i) {
        earlier.push_back(Form().Series2->YValue(i));
    }
    TypeExample("0.4");
    QTest::mouseClick(Form().Button1, Qt::LeftButton);

    const TChartSeries& series = *Form().Series2;
    QCOMPARE(series.Count(), 25);
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(series.XValue(2 * k + 1), series.XValue(2 * k));
        QCOMPARE(series.YValue(2 * k), earlier[static_cast<std::size_t>(k)]);
        QVERIFY(series.YValue(2 * k + 1) != earlier[static_cast<std::size_t>(k)]);
    }
    QCOMPARE(series.XValue(17), 0.39999999999999997);
    QCOMPARE(series.XValue(18), 0.44999999999999996);
    for (int k = 9; k < 16; ++k) {
        QCOMPARE(series.YValue(k + 9), earlier[static_cast<std::size_t>(k)]);
    }
}

// V_d 1 after V_d 0.8 on the 1/C² button: the biases up to 0.75 merge after their equals, the
// four beyond the last X (0.8 to 0.95) go to the end.
void ChartWindowTest::largerSweepAppendsBeyondTheLastX() {
    TypeExample();
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    TypeExample("1");
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    const TChartSeries& series = *Form().Series1;
    QCOMPARE(series.Count(), 36);
    QCOMPARE(series.XValue(31), 0.7500000000000001);
    QCOMPARE(series.XValue(32), 0.8000000000000002);
    QCOMPARE(series.XValue(35), 0.9500000000000003);
    QCOMPARE(Form().Series2->Count(), 0);
}

void ChartWindowTest::commandPaintsItsPanelOnceWithTheLegend() {
    PaintRecorder chart1Paints(Form().Chart1, [this] { return Form().Series2->Count(); });
    TypeExample();
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    QVERIFY(chart1Paints.PaintedOnlyWith(0, 0)); // nothing new while the command ran
    QTRY_VERIFY(chart1Paints.PaintedWith(16));
    QVERIFY(chart1Paints.PaintedOnlyWith(0, 16));

    const ChartLayout layout = Form().Chart1->Layout();
    QCOMPARE(layout.legendRows.at(0).label.text, QString("0.109 "));
    QVERIFY(ShowsText(Form().Chart1->grab().toImage(), layout.legendRows[0].label, kWhite));

    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    const ChartLayout invC2 = Form().Chart2->Layout();
    QCOMPARE(invC2.legendRows.at(0).label.text, QString("84.034 "));
    QVERIFY(ShowsText(Form().Chart2->grab().toImage(), invC2.legendRows[0].label, kWhite));
}

// A comma-decimal locale reaches both panels: the window passes its separators on.
void ChartWindowTest::labelsFollowTheWindowsNumberSettings() {
    Form().setLocale(QLocale(QLocale::German, QLocale::Germany));
    driver->TypeParameters({.mantissa = "1",
                            .exponent = "16",
                            .permittivity = "11,9",
                            .potential = "0,8",
                            .area = "1"});
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    QCOMPARE(Form().Series2->Count(), 16);
    QCOMPARE(Form().Chart1->Layout().legendRows.at(0).label.text, QString("0,109 "));
    QCOMPARE(Form().Chart2->Layout().legendRows.at(0).label.text, QString("84,034 "));
    QStringList bottom;
    for (const AxisLabel& label : Form().Chart1->Layout().bottomLabels) {
        bottom << label.label.text;
    }
    QVERIFY2(bottom.contains("0,2"), qPrintable(bottom.join(' ')));
}

QTEST_MAIN(ChartWindowTest)
#include "ChartWindowTest.moc"
