// The tab アドミッタンス on its own, offscreen: C–f files read through the dialogs, the curves,
// the peaks edited through the −f dC/df plot's menu and the peak list's Delete key, the levels
// table, N_t from a C–V junction matched by file name, and a file that cannot be read.

#include "ui/analysis/admittance/AdmittanceTab.h"

#include "chart/TChart.h"
#include "chart/TChartSeries.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/SyntheticAdmittance.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const TrueAdmittance kTwoLevels{kTrueHighFrequencyCapacitance, {kShallowLevel, kDeepLevel}};

int ShownSeries(const TChart* chart) {
    int shown = 0;
    for (const TChartSeries* series : chart->SeriesList()) {
        shown += series->Visible() && series->Count() > 0 ? 1 : 0;
    }
    return shown;
}

} // namespace

class AdmittanceTabTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    RecordingDialogs dialogs;
    NumberSettings settings;

    AdmittanceTabLink Link() {
        return {&dialogs, QStringLiteral("junction-cv"), [this]() -> const NumberSettings& {
                    return settings;
                }};
    }

    // The two-level series of 60–320 K, every 10 K, one file each: S7_cf_<T>K.txt.
    QStringList WriteSeries() {
        QStringList names;
        unsigned seed = 1;
        for (int temperature = 60; temperature <= 320; temperature += 10) {
            const QString name = folder.filePath(QStringLiteral("S7_cf_%1K.txt").arg(temperature));
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray::fromStdString(
                CfExportText(kTwoLevels, temperature, seed++, temperature % 20 == 0)));
            names << name;
        }
        return names;
    }

    std::size_t CurveAt(const AdmittanceTab& tab, double temperature) {
        for (std::size_t index = 0; index < tab.Session().Curves().size(); ++index) {
            if (std::fabs(*tab.Session().Curves()[index].measured.temperatureK - temperature) < 1) {
                return index;
            }
        }
        return 0;
    }

private slots:
    void ReadsTheSeriesAndShowsTheLevels() {
        AdmittanceTab tab(Link(), nullptr);
        dialogs.QueueFiles(WriteSeries());
        QTest::mouseClick(tab.ReadFilesButton, Qt::LeftButton);
        QCOMPARE(tab.CurveList->count(), 27);
        QCOMPARE(tab.Session().Levels().size(), std::size_t{2});
        QCOMPARE(tab.LevelTable->model()->rowCount(), 2);
        const QString energy = tab.LevelTable->model()->index(0, 2).data().toString();
        QVERIFY2(energy.startsWith(QStringLiteral("0.1")), qPrintable(energy));
        QCOMPARE(ShownSeries(tab.CapacitanceChart), 27);
        // the curves and the found peaks
        QCOMPARE(ShownSeries(tab.DerivativeChart), 28);
        QCOMPARE(ShownSeries(tab.ArrheniusChart), 4); // two levels, each points and line
        QCOMPARE(tab.CurveList->item(0)->text(), QStringLiteral("S7_cf_60K.txt 60 K  ピーク 0"));
        QCOMPARE(tab.LevelBox->count(), 2);
        // Hiding a curve takes it off the plots.
        tab.CurveList->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(ShownSeries(tab.CapacitanceChart), 26);
        QVERIFY(dialogs.TakeMessages().empty());
        tab.CopyLevelsButton->click();
        QVERIFY(QApplication::clipboard()->text().startsWith(
            QStringLiteral("準位\t温度の数\tE_a (eV)")));
    }

    void PeaksEditedFromTheMenuAndTheKeyboard() {
        AdmittanceTab tab(Link(), nullptr);
        tab.ReadFiles(WriteSeries());
        const std::size_t flat = CurveAt(tab, 300);
        tab.CurveList->setCurrentRow(static_cast<int>(flat));
        QCOMPARE(tab.PeakList->count(), 0);
        QMenu menu;
        tab.AddPeakEntries(&menu, 2000.0);
        QCOMPARE(menu.actions().at(0)->text(), QStringLiteral("ここにピークを置く (2 kHz)"));
        menu.actions().at(0)->trigger();
        QCOMPARE(tab.PeakList->count(), 1);
        QCOMPARE(tab.PeakList->item(0)->text(), QStringLiteral("2000 Hz (手で置いた)"));
        QMenu second;
        tab.AddPeakEntries(&second, 5000.0);
        QCOMPARE(second.actions().at(1)->text(), QStringLiteral("近いピークをここへ移す"));
        second.actions().at(1)->trigger();
        QCOMPARE(tab.Session().Curves()[flat].analysis.peaks.at(0).frequencyHz, 5000.0);
        tab.show();
        tab.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tab));
        tab.PeakList->setFocus();
        tab.PeakList->setCurrentRow(0);
        QTest::keyClick(tab.PeakList, Qt::Key_Delete);
        QCOMPARE(tab.PeakList->count(), 0);
        // A window that the session refuses never reaches it: the box goes in odd steps.
        tab.WindowBox->setValue(7);
        QCOMPARE(tab.Session().Window(), 7);
    }

    void DensityFromAMatchingCvFit() {
        AdmittanceTab tab(Link(), nullptr);
        tab.ReadFiles(WriteSeries());
        tab.SetJunctions({{"S6_cv.txt", {"S6_cv.txt", {1e16, 0.8}, {11.9, 1.0}}},
                          {"S7_cv.txt", {"S7_cv.txt", {2e16, 0.7}, {11.9, 1.0}}}});
        QCOMPARE(tab.JunctionBox->currentText(), QStringLiteral("S7_cv.txt"));
        QVERIFY(tab.DensityChart->Title().contains(QStringLiteral("バイアス")));
        tab.BiasEdit->setText(QStringLiteral("0"));
        QTest::keyClick(tab.BiasEdit, Qt::Key_0); // "00", still 0 V
        QVERIFY(ShownSeries(tab.DensityChart) > 10);
        QVERIFY2(tab.DensityChart->Title().contains(QStringLiteral("準位 1 の ξ₀、S7_cv.txt")),
                 qPrintable(tab.DensityChart->Title()));
        tab.JunctionBox->setCurrentIndex(0);
        emit tab.JunctionBox->activated(0);
        QCOMPARE(ShownSeries(tab.DensityChart), 0);
    }

    void AFileThatCannotBeReadIsNamed() {
        AdmittanceTab tab(Link(), nullptr);
        const QString cv = folder.filePath(QStringLiteral("cv.csv"));
        QFile file(cv);
        file.open(QIODevice::WriteOnly);
        file.write("V,C\n-1,1e-9\n0,2e-9\n");
        file.close();
        dialogs.QueueFiles({cv});
        QTest::mouseClick(tab.ReadFilesButton, Qt::LeftButton);
        const std::vector<ShownMessage> shown = dialogs.TakeMessages();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(
            shown[0].text,
            QStringLiteral("読み込めなかったファイルがあります:\ncv.csv: 周波数の列がありません "
                           "(見出しに Frequency, freq, f, 周波数 など)"));
        QCOMPARE(tab.CurveList->count(), 0);
    }
};

QTEST_MAIN(AdmittanceTabTest)
#include "AdmittanceTabTest.moc"
