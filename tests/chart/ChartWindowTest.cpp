// The chart panels inside the real main window, driven as a user drives it: type the
// parameters, click the buttons, read the series and look at the panels.

#include "chart/TFastLineSeries.h"
#include "tests/chart/PaintCounter.h"
#include "tests/chart/PanelPixels.h"
#include "tests/chart/WindowDialogs.h"
#include "ui/Unit3.h"

#include <QEvent>
#include <QTest>

#include <memory>

class ChartWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelsAsTheLayoutSetsThem();
    void repeatedCvCommandGivesEveryXTwice();
    void smallerSweepMergesAfterTheEqualXs();
    void largerSweepAppendsBeyondTheLastX();
    void commandPaintsItsPanelOnceWithTheLegend();
    void labelsFollowTheWindowsNumberSettings();

private:
    void Type(QLineEdit* field, const QString& text);
    // N, e, ε, V_d, S of the first example, with another V_d if given.
    void TypeExample(const QString& potential = "0.8");

    WindowDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void ChartWindowTest::init() {
    form = std::make_unique<TForm1>(dialogs, ProgramIdentity{"Junction-cv", "junction-cv"});
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void ChartWindowTest::cleanup() {
    form.reset();
}

void ChartWindowTest::Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void ChartWindowTest::TypeExample(const QString& potential) {
    Type(form->Edit1, "1");
    Type(form->Edit4, "16");
    Type(form->Edit2, "11.9");
    Type(form->Edit3, potential);
    Type(form->Edit5, "1");
}

void ChartWindowTest::panelsAsTheLayoutSetsThem() {
    QVERIFY(!form->Chart1->View3D());
    QVERIFY(form->Chart2->View3D());
    QCOMPARE(form->Chart1->SeriesList().size(), 1);
    QCOMPARE(form->Chart1->SeriesList().at(0), form->Series2);
    QCOMPARE(form->Chart2->SeriesList().at(0), form->Series1);
    QCOMPARE(form->Chart1->size(), QSize(400, 250));
}

void ChartWindowTest::repeatedCvCommandGivesEveryXTwice() {
    TypeExample();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const TChartSeries& series = *form->Series2;
    QCOMPARE(series.Count(), 32);
    QCOMPARE(series.XValue(0), 0.0);
    QCOMPARE(series.YValue(0), 0.10908712114635714);
    for (int i = 0; i < 32; i += 2) {
        QCOMPARE(series.XValue(i + 1), series.XValue(i));
        QCOMPARE(series.YValue(i + 1), series.YValue(i));
    }
    QCOMPARE(series.XValue(31), 0.7500000000000001);
    QCOMPARE(form->Series1->Count(), 0);
}

void ChartWindowTest::smallerSweepMergesAfterTheEqualXs() {
    TypeExample();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    std::vector<double> earlier;
    for (int i = 0; i < 16; ++i) {
        earlier.push_back(form->Series2->YValue(i));
    }
    TypeExample("0.4");
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const TChartSeries& series = *form->Series2;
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
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    TypeExample("1");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const TChartSeries& series = *form->Series1;
    QCOMPARE(series.Count(), 36);
    QCOMPARE(series.XValue(31), 0.7500000000000001);
    QCOMPARE(series.XValue(32), 0.8000000000000002);
    QCOMPARE(series.XValue(35), 0.9500000000000003);
    QCOMPARE(form->Series2->Count(), 0);
}

void ChartWindowTest::commandPaintsItsPanelOnceWithTheLegend() {
    QTest::qWait(20);
    PaintCounter chart1Paints(form->Chart1);
    TypeExample();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_COMPARE(chart1Paints.paints, 1);
    QTest::qWait(50);
    QCOMPARE(chart1Paints.paints, 1);

    const ChartLayout layout = form->Chart1->Layout();
    QCOMPARE(layout.legendRows.at(0).label.text, QString("0.109 "));
    QVERIFY(ShowsText(form->Chart1->grab().toImage(), layout.legendRows[0].label, kWhite));

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const ChartLayout invC2 = form->Chart2->Layout();
    QCOMPARE(invC2.legendRows.at(0).label.text, QString("84.034 "));
    QVERIFY(ShowsText(form->Chart2->grab().toImage(), invC2.legendRows[0].label, kWhite));
}

// A comma-decimal locale reaches both panels: the window passes its separators on.
void ChartWindowTest::labelsFollowTheWindowsNumberSettings() {
    form->setLocale(QLocale(QLocale::German, QLocale::Germany));
    Type(form->Edit1, "1");
    Type(form->Edit4, "16");
    Type(form->Edit2, "11,9");
    Type(form->Edit3, "0,8");
    Type(form->Edit5, "1");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(form->Series2->Count(), 16);
    QCOMPARE(form->Chart1->Layout().legendRows.at(0).label.text, QString("0,109 "));
    QCOMPARE(form->Chart2->Layout().legendRows.at(0).label.text, QString("84,034 "));
    QStringList bottom;
    for (const AxisLabel& label : form->Chart1->Layout().bottomLabels) {
        bottom << label.label.text;
    }
    QVERIFY2(bottom.contains("0,2"), qPrintable(bottom.join(' ')));
}

QTEST_MAIN(ChartWindowTest)
#include "ChartWindowTest.moc"
