// The analysis window through the real main window, offscreen: opened from a chart panel's
// context menu or Ctrl+M, fed from a file or the clipboard, fitted, applied and exported.

#include "ui/analysis/AnalysisWindow.h"
#include "analysis/results/ResultsTable.h"
#include "chart/TChart.h"
#include "chart/TChartSeries.h"
#include "chart/TReferenceLineSeries.h"
#include "tests/support/ContextMenuDriver.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/WindowTestCase.h"
#include "ui/analysis/DevicePanel.h"
#include "ui/analysis/ElidedLabel.h"
#include "ui/analysis/ImportDialog.h"
#include "ui/analysis/MeasuredDataAnalysis.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

QString Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// The silicon junction's curve in pF with a header, 19 points from −4 to 0.5 V.
QByteArray PicofaradFile() {
    QByteArray text = "V (V),C (pF)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
        text += (Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "\n").toUtf8();
    }
    return text;
}

// An impedance analyser's export of a junction of 57 mm² (0.57 cm²): a metadata block, an empty
// line, three columns with a trailing tab, CR LF.
QByteArray InstrumentExport() {
    const TrueJunction junction{1e16, 0.8, 11.9, 57.0};
    QByteArray text = "Sample name:\r\nCell Area (cm²)\t0.57\r\nFrequency [Hz]:\t1.0E5\r\n"
                      "Temperature [K]:\t293\r\n\r\nVoltage\tCapacitance\tRp [Ohm]\r\n";
    for (const MeasuredPoint& point : SyntheticCurve(junction, -2.5, 0.46, 75)) {
        text += (Number(point.voltage) + "\t" + Number(point.capacitance) + "\t2673.381\t\r\n")
                    .toUtf8();
    }
    return text;
}

// Three sweeps one after the other, told apart by their frequency column.
QByteArray ThreeSweeps() {
    QByteArray text = "VBias,C,G,Freq\n";
    for (const char* frequency : {"1000000", "200000", "100000"}) {
        for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -3.0, 0.0, 13)) {
            text += (Number(point.voltage) + "," + Number(point.capacitance) + ",1e-6," +
                     frequency + "\n")
                        .toUtf8();
        }
    }
    return text;
}

// A junction of N_D (1, 2 or 3) × 10¹⁶ cm⁻³ measured at a temperature, in pF on 1 mm².
QByteArray TemperatureFile(int temperature, double density, int count = 19) {
    const TrueJunction junction{density, 0.8, 11.9, 1.0};
    QByteArray text =
        "Temperature [K]: " + QByteArray::number(temperature) + "\nArea (mm2): 1\n\nV (V),C (pF)\n";
    for (const MeasuredPoint& point : SyntheticCurve(junction, -4.0, 0.5, count)) {
        text += (Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "\n").toUtf8();
    }
    return text;
}

// The silicon junction measured from its other terminal: 1/C² rises with V; with a time
// column first when asked.
QByteArray RisingFile(const QByteArray& heading, bool timed = false) {
    QByteArray text = (timed ? "time/s," : "") + heading + ",C (pF)\n";
    int second = 0;
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
        text += ((timed ? QString::number(second += 2) + "," : QString()) + Number(-point.voltage) +
                 "," + Number(point.capacitance * 1e12) + "\n")
                    .toUtf8();
    }
    return text;
}

int PointsOfSeries(TChart* chart, int index) {
    return index < chart->SeriesList().size() ? chart->SeriesList().at(index)->Count() : -1;
}

// Until the fits and profiles are computed (they run beside the window).
bool Settled(AnalysisWindow* window) {
    return QTest::qWaitFor([window] { return !window->Working(); });
}

} // namespace

class AnalysisWindowTest : public WindowTestCase {
    Q_OBJECT

private:
    QTemporaryDir folder;

    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        WriteFileContent(QFile::encodeName(path).toStdString(), content.toStdString());
        return path;
    }

    AnalysisWindow* Analysis() { return Form().findChild<AnalysisWindow*>(); }

    // A right click on the panel, then a click on the menu's entry.
    AnalysisWindow* OpenFromContextMenu(TChart* chart) {
        return Choose(OpenContextMenu(chart, chart->rect().center()), "測定データの解析...")
                   ? Analysis()
                   : nullptr;
    }

    // Opens the analysis with ε_r 11.9 and S 1 and proposes the file; the import dialog waits.
    AnalysisWindow* ProposeFile(const QByteArray& content, const QString& name = "curve.csv") {
        Type(Form().Edit2, "11.9");
        Type(Form().Edit5, "1");
        AnalysisWindow* window = Analysis() ? Analysis() : OpenFromContextMenu(Form().Chart1);
        if (window) {
            Dialogs().Queue(ChooseName(WriteFile(name, content), 0));
            Click(window->ImportFileButton);
        }
        return window;
    }

    // The file proposed and its import confirmed as the dialog proposes it.
    AnalysisWindow* OpenWithFile(const QByteArray& content, const QString& name = "curve.csv") {
        AnalysisWindow* window = ProposeFile(content, name);
        if (window && window->OpenImport()) {
            Click(window->OpenImport()->LoadButton);
        }
        return window;
    }

private slots:
    void init() {
        QVERIFY(folder.isValid());
        driver.emplace();
        AttachMeasuredDataAnalysis(Form().Link());
        QVERIFY(driver->Show());
    }

    void opensFromEitherChartPanel_data() {
        QTest::addColumn<bool>("second");
        QTest::newRow("Chart1") << false;
        QTest::newRow("Chart2") << true;
    }

    void opensFromEitherChartPanel() {
        QFETCH(bool, second);
        Type(Form().Edit2, "12.9");
        Type(Form().Edit5, "0.785");
        AnalysisWindow* window = OpenFromContextMenu(second ? Form().Chart2 : Form().Chart1);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), "測定データの解析");
        QCOMPARE(window->PermittivityEdit->text(), "12.9");
        QCOMPARE(window->AreaEdit->text(), "0.785");
        QVERIFY(window->AutomaticRuleLabel->text().startsWith("自動: "));
        QVERIFY(window->ConstantsStatementLabel->text().contains("1.602176634 × 10⁻¹⁹ C"));
        QVERIFY(Dialogs().messages.empty());
    }

    // Straight after the start every field of the main window is empty: nothing to take, and
    // nothing to complain about.
    void opensWithCtrlM() {
        QTest::keyClick(&Form(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Analysis());
        QVERIFY(Analysis()->isVisible());
        QVERIFY(Dialogs().messages.empty());
        QCOMPARE(Analysis()->PermittivityEdit->text(), "");
        QCOMPARE(Analysis()->AreaEdit->text(), "");
    }

    void permittivityThatIsNoNumberIsShown() {
        Type(Form().Edit2, "abc");
        AnalysisWindow* window = OpenFromContextMenu(Form().Chart1);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(Dialogs().messages.size(), 1u);
        QCOMPARE(Dialogs().messages[0].kind, MessageKind::Exception);
        QCOMPARE(Dialogs().messages[0].caption, "Junction-cv");
        QCOMPARE(Dialogs().messages[0].text, "'abc' は浮動小数点数ではありません.");
        QCOMPARE(window->PermittivityEdit->text(), "");
    }

    // The whole road: a file in pF by its header, 自動, パラメータに反映, C-V特性.
    void fittedValuesReachTheMainWindowFormula() {
        AnalysisWindow* window = ProposeFile(PicofaradFile());
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QCOMPARE(dialog->CapacitanceUnitBox->currentText(), "pF");
        QCOMPARE(dialog->Preview->horizontalHeaderItem(0)->text(), "V ▶ V (V)");
        QCOMPARE(dialog->Preview->horizontalHeaderItem(1)->text(), "C ▶ C (pF)");
        QCOMPARE(dialog->Preview->rowCount(), 12);
        QCOMPARE(window->DataStatusLabel->text(), "測定データがありません");
        Click(dialog->LoadButton);
        QCOMPARE(window->UnitBox->currentText(), "pF");
        QCOMPARE(window->DataStatusLabel->text(), "曲線 1 本。選んだ曲線: curve.csv、19 点");
        QCOMPARE(window->LowEdit->text(), "-4");
        QCOMPARE(window->HighEdit->text(), "0.5");

        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->CountResult->text(), "19");
        QCOMPARE(window->RSquaredResult->text(), "1.000000");
        QVERIFY2(window->DensityResult->text().startsWith("(1.00000"),
                 qPrintable(window->DensityResult->text()));
        QVERIFY2(window->PotentialResult->text().startsWith("0.8000"),
                 qPrintable(window->PotentialResult->text()));
        QVERIFY(!window->WarningLabel->isVisible());
        QCOMPARE(PointsOfSeries(window->CvChart, 0), 19);  // the measured markers
        QVERIFY(PointsOfSeries(window->CvChart, 1) > 100); // the model's line
        QCOMPARE(PointsOfSeries(window->ResidualChart, 0), 19);

        Click(window->ApplyButton);
        QVERIFY(!window->ApplyConfirmPanel->isVisible()); // ε_r and S are the main window's
        QCOMPARE(Form().Edit1->text(), "1");
        QCOMPARE(Form().Edit4->text(), "16");
        QCOMPARE(Form().Edit3->text(), "0.8");
        Click(Form().Button1);
        QCOMPARE(Form().Edit11->text(), "9.52");
        QCOMPARE(Form().Edit6->text(), "0.8");
        QCOMPARE(Form().Edit7->text(), "-3");
        QVERIFY(Dialogs().messages.empty());
    }

    // The metadata's area is proposed for S; applied, it goes to the main window with ε_r only
    // after the user says so, or nothing goes at all.
    void instrumentExportProposesTheAreaAndAppliesItAfterAsking_data() {
        QTest::addColumn<bool>("agree");
        QTest::newRow("agreed") << true;
        QTest::newRow("declined") << false;
    }

    void instrumentExportProposesTheAreaAndAppliesItAfterAsking() {
        QFETCH(bool, agree);
        AnalysisWindow* window = ProposeFile(InstrumentExport(), "export.txt");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QCOMPARE(dialog->RejectedLabel->text(), "読めない行はありません");
        QCOMPARE(dialog->AreaEdit->text(), "57");
        QVERIFY(dialog->UseAreaBox->isChecked());
        QCOMPARE(dialog->FrequencyEdit->text(), "100000");
        QCOMPARE(dialog->TemperatureEdit->text(), "293");
        QVERIFY(dialog->MetadataLabel->text().contains("2行目: Cell Area (cm²) = 0.57"));
        QCOMPARE(dialog->Preview->columnCount(), 3);
        Click(dialog->LoadButton);
        QCOMPARE(window->AreaEdit->text(), "57");
        QCOMPARE(window->DataStatusLabel->text(),
                 "曲線 1 本。選んだ曲線: export.txt 293 K、75 点、100 kHz");

        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->CountResult->text(), "75");
        Type(Form().Edit1, "5");
        Click(window->ApplyButton);
        QVERIFY(window->ApplyConfirmPanel->isVisible());
        QVERIFY2(window->ApplyConfirmLabel->text().contains("S 57 mm²"),
                 qPrintable(window->ApplyConfirmLabel->text()));
        QCOMPARE(Form().Edit1->text(), "5"); // nothing yet
        Click(agree ? window->ApplyAllButton : window->ApplyCancelButton);
        QVERIFY(!window->ApplyConfirmPanel->isVisible());
        QCOMPARE(Form().Edit1->text(), agree ? "1" : "5");
        QCOMPARE(Form().Edit4->text(), agree ? "16" : "");
        QCOMPARE(Form().Edit5->text(), agree ? "57" : "1");
        QCOMPARE(Form().Edit2->text(), "11.9");
    }

    // The S of a file that has gone is not carried over: after すべて外す the field shows the
    // default (the main window's S here), and a file without an area gets it; with the field
    // emptied, a file without an area has V_d and says that S is missing.
    void areaOfARemovedFileIsNotCarriedOver() {
        AnalysisWindow* window = OpenWithFile(InstrumentExport(), "export.txt");
        QVERIFY(window);
        QCOMPARE(window->AreaEdit->text(), "57");
        Click(window->RemoveAllButton);
        QCOMPARE(window->AreaEdit->text(), "1");
        OpenWithFile(PicofaradFile());
        QCOMPARE(window->Session().Selected().areaMm2, 1.0);

        Click(window->RemoveAllButton);
        Type(window->AreaEdit, "");
        OpenWithFile(PicofaradFile());
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->DensityResult->text(), "—");
        QVERIFY(window->PotentialResult->text().startsWith("0.8"));
        QVERIFY2(window->WarningLabel->text().contains("S がないため N_D を求めません"),
                 qPrintable(window->WarningLabel->text()));
        const QAbstractItemModel* table = window->ResultsTable->model();
        QVERIFY(table->index(0, 6).data().toString().isEmpty());
        QVERIFY(table->index(0, 9).data().toString().isEmpty()); // S: none
        QCOMPARE(table->index(0, 10).data().toString(), "11.9");
        QVERIFY(table->index(0, 11).data(Qt::ToolTipRole).toString().contains("S がないため"));
    }

    // A value to many digits (a tiny σ) is shown whole, its exponent too, in the panel's width.
    void longValuesAreShownWhole() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        window->resize(1366, 720);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QVERIFY2(window->DensityResult->text().size() > 30,
                 qPrintable(window->DensityResult->text()));
        QVERIFY(window->DensityResult->text().endsWith(QStringLiteral("×\u00A010¹⁶")));
        QLabel* value = window->DensityResult;
        QVERIFY(QTest::qWaitFor([value] {
            const QRect needed = value->fontMetrics().boundingRect(
                QRect(0, 0, value->width(), 1000), Qt::TextWordWrap, value->text());
            return needed.width() <= value->width() && needed.height() <= value->height();
        }));
    }

    void severalSweepsBecomeCurvesToChooseFrom() {
        AnalysisWindow* window = OpenWithFile(ThreeSweeps(), "sweeps.csv");
        QVERIFY(window);
        QCOMPARE(window->CurveList->count(), 3);
        QCOMPARE(window->CurveList->item(1)->text(), "sweeps.csv 200 kHz (13 点)");
        window->CurveList->setFocus();
        QTest::keyClick(window->CurveList, Qt::Key_Down);
        QCOMPARE(window->DataStatusLabel->text(),
                 "曲線 3 本。選んだ曲線: sweeps.csv 200 kHz、13 点、200 kHz");
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->CountResult->text(), "13");
        QCOMPARE(window->ResultsTable->model()->rowCount(), 3);
        QCOMPARE(PointsOfSeries(window->InvC2Chart, 0), 13);
    }

    void rejectedLinesAreShownInTheDialog_data() {
        QTest::addColumn<bool>("load");
        QTest::newRow("loaded") << true;
        QTest::newRow("cancelled") << false;
    }

    void rejectedLinesAreShownInTheDialog() {
        QFETCH(bool, load);
        AnalysisWindow* window = ProposeFile("V,C\n-1,2e-10\nbad\x01\n0,3e-10\n1;2;3\n");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QVERIFY2(dialog->RejectedLabel->text().contains("  3行目: bad\\x01\n  5行目: 1;2;3\n"),
                 qPrintable(dialog->RejectedLabel->text()));
        QCOMPARE(dialog->LoadButton->text(), "飛ばして読み込む");
        if (load) {
            Click(dialog->LoadButton);
        } else {
            dialog->reject();
        }
        QCOMPARE(window->DataStatusLabel->text(),
                 load ? "曲線 1 本。選んだ曲線: curve.csv、2 点" : "測定データがありません");
    }

    // Each gives one message and leaves the curve loaded before as it was.
    void unreadableFilesLeaveTheDataAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "bad.dat: 測定点がありません (ファイルが空です)";
        QTest::newRow("no rows") << QByteArray("# a comment\nV\tC\n")
                                 << "bad.dat: 測定点がありません (数値の行が1行もありません。"
                                    "区切りはタブ、小数点は「.」として読みました)";
        QTest::newRow("NUL") << QByteArray("V,C\n-1,2e-10\0\n", 15)
                             << "bad.dat: テキストの測定データではありません (13 バイト目に NUL "
                                "があります。バイナリファイルのようです)";
    }

    void unreadableFilesLeaveTheDataAlone() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        ProposeFile(content, "bad.dat");
        QCOMPARE(Dialogs().messages.size(), 1u);
        QCOMPARE(Dialogs().messages[0].text, message);
        QVERIFY(!window->OpenImport());
        QCOMPARE(window->DataStatusLabel->text(), "曲線 1 本。選んだ曲線: curve.csv、19 点");
    }

    void folderIsRefused() {
        Type(Form().Edit2, "11.9");
        Type(Form().Edit5, "1");
        AnalysisWindow* window = OpenFromContextMenu(Form().Chart1);
        QVERIFY(window);
        Dialogs().Queue(ChooseName(folder.path(), 0));
        Click(window->ImportFileButton);
        QCOMPARE(Dialogs().messages.size(), 1u);
        QCOMPARE(Dialogs().messages[0].text,
                 "ファイル「" + folder.path() + "」を読めません: フォルダです.");
    }

    // The header names the columns: swapped, they are still V and C; ";" with "," decimals is
    // offered as detected.
    void columnsBySeparatorsAndNames() {
        AnalysisWindow* window = ProposeFile("C(pF);V\n200,5;-1,5\n250;-0,5\n");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QCOMPARE(dialog->SeparatorBox->currentIndex(), 1);
        QCOMPARE(dialog->DecimalBox->currentIndex(), 1);
        QCOMPARE(dialog->VoltageColumnBox->currentIndex(), 1);
        QCOMPARE(dialog->CapacitanceColumnBox->currentIndex(), 0);
        QCOMPARE(dialog->Preview->item(0, 1)->text(), "-1.5");
        Click(dialog->LoadButton);
        QCOMPARE(window->LowEdit->text(), "-1.5");
        QCOMPARE(window->HighEdit->text(), "-0.5");
    }

    // pF values under a header without a unit are F: the window says so in words.
    void implausibleDataIsWarnedAbout() {
        QByteArray file = "V,C\n";
        for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
            file +=
                (Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "\n").toUtf8();
        }
        file += "0.6,-1\n";
        AnalysisWindow* window = OpenWithFile(file);
        QVERIFY(window);
        QVERIFY(window->WarningLabel->isVisible());
        QVERIFY2(
            window->WarningLabel->text().contains("注意: C ≤ 0 の行を 1 行除きました (21 行目)"),
            qPrintable(window->WarningLabel->text()));
        QVERIFY(window->WarningLabel->text().contains("C の単位 (F, µF, nF, pF) か列を確かめて"));
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QVERIFY2(window->WarningLabel->text().contains("cm⁻³ は 10¹⁰〜10²² cm⁻³ の外です"),
                 qPrintable(window->WarningLabel->text()));
        QVERIFY(window->ApplyButton->isEnabled()); // a warning never blocks
    }

    // Opened again with a new ε and an S that is no number: the ε is taken, the curve is fitted
    // again with it under the same rule, and the S is shown as the failure it is.
    void reopeningWithNewConstantsFitsAgain() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QVERIFY(window->ApplyButton->isEnabled());
        Type(Form().Edit2, "12.9");
        Type(Form().Edit5, "x");
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        QTest::keyClick(&Form(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Settled(window));
        QCOMPARE(window->PermittivityEdit->text(), "12.9");
        QCOMPARE(window->AreaEdit->text(), "1");
        QVERIFY2(window->DensityResult->text().startsWith("(9.22480620155039"), // 10¹⁶ × 11.9/12.9
                 qPrintable(window->DensityResult->text()));
        QVERIFY(window->ApplyButton->isEnabled());
        QCOMPARE(Dialogs().messages.size(), 1u);
        QCOMPARE(Dialogs().messages[0].text, "'x' は浮動小数点数ではありません.");
    }

    // A range without two points is refused: the fields go back to the rule in force (here
    // none: the curve's span) and the message stays until the next rule.
    void typedRangeThatCannotBeFittedSaysWhy() {
        AnalysisWindow* window = OpenWithFile("-1,2e-10\n-0.5,2.2e-10\n0,2.5e-10\n");
        QVERIFY(window);
        Type(window->LowEdit, "-0.7");
        Type(window->HighEdit, "-0.2");
        Click(window->FitButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->FitMessageLabel->text(),
                 "範囲 -0.7 〜 -0.2 V には選んだ曲線の測定点が 1 点しかありません (2 点以上が"
                 "必要です)。範囲は元のままです");
        QCOMPARE(window->LowEdit->text(), "-1");
        QCOMPARE(window->HighEdit->text(), "0");
        QVERIFY(!window->Session().RuleOf(window->Session().Selected()));
        QCOMPARE(window->DensityResult->text(), "—");
        QVERIFY(!window->ApplyButton->isEnabled());
        QVERIFY(!window->ExportButton->isEnabled());

        Type(window->HighEdit, "x");
        Click(window->FitButton);
        QCOMPARE(window->FitMessageLabel->text(), "'x' は浮動小数点数ではありません");
        QVERIFY(Dialogs().messages.empty());
    }

    // The other terminal's sweep: 1/C² rises with V, 自動 takes it as p-type, the result names
    // N_A; a potential column makes it an electrode, n-type, with its flat band.
    void bothPolaritiesAreNamed() {
        QByteArray rising = "V (V),C (pF)\n";
        for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.5, 19)) {
            rising +=
                (Number(-point.voltage) + "," + Number(point.capacitance * 1e12) + "\n").toUtf8();
        }
        AnalysisWindow* window = OpenWithFile(rising, "other-terminal.csv");
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->DensityCaption->text(), "N_A (cm⁻³)、p 型");
        QVERIFY2(window->DensityResult->text().startsWith("(1.000"),
                 qPrintable(window->DensityResult->text()));
        Click(window->RemoveAllButton);
        QByteArray electrode = rising;
        electrode.replace("V (V)", "Ewe/V");
        window = OpenWithFile(electrode, "electrode.csv");
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->DensityCaption->text(), "N_D (cm⁻³)、n 型");
        QVERIFY2(window->FitMessageLabel->text().contains("E_fb = "),
                 qPrintable(window->FitMessageLabel->text()));
        QVERIFY(window->FitMessageLabel->text().contains("T = 298.15 K"));
    }

    // The dialog's polarity and electrode choices reach the fit, the axes and the flat band:
    // a potential column is proposed as an electrode's, the reference and pH chosen give E_fb
    // against SCE and on the RHE scale.
    void electrodeChoicesReachTheFitAndTheAxes() {
        AnalysisWindow* window = ProposeFile(RisingFile("Ewe/V", true), "electrode.csv");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QVERIFY(dialog->ElectrochemicalBox->isChecked());
        QCOMPARE(dialog->ProposalLabel->text(),
                 "V の見出し「Ewe/V」は電極電位なので、電気化学として読みます");
        QCOMPARE(dialog->ReferenceBox->currentText(), "指定なし");
        QVERIFY(!dialog->ReferenceOffsetEdit->isVisibleTo(dialog));
        // The time column as V is no potential: proposed as a device; back to Ewe, again an
        // electrode.
        dialog->VoltageColumnBox->setFocus();
        QTest::keyClick(dialog->VoltageColumnBox, Qt::Key_Up);
        QCOMPARE(dialog->VoltageColumnBox->currentIndex(), 0);
        QVERIFY(!dialog->ElectrochemicalBox->isChecked());
        QVERIFY(!dialog->ReferenceBox->isEnabled());
        QTest::keyClick(dialog->VoltageColumnBox, Qt::Key_Down);
        QVERIFY(dialog->ElectrochemicalBox->isChecked());
        dialog->ReferenceBox->setCurrentIndex(dialog->ReferenceBox->findText("SCE"));
        Type(dialog->PhEdit, "7");
        Click(dialog->LoadButton);
        QVERIFY(!window->OpenImport());
        QCOMPARE(window->Session().Selected().reference, "SCE");
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->DensityCaption->text(), "N_D (cm⁻³)、n 型");
        for (TChart* chart : {window->CvChart, window->InvC2Chart, window->ResidualChart}) {
            QCOMPARE(chart->AxisTitle(ChartAxis::Bottom), "E (V vs SCE)");
        }
        const QString message = window->FitMessageLabel->text();
        // −0.8 − kT/q, and + 0.241 + ln 10 · kT/q · 7 = −0.170577… V vs RHE
        QVERIFY2(message.contains(QRegularExpression(
                     "\nE_fb = -0.825692579\\d* ± [\\d.]+ V vs SCE \\(V₀ − kT/q、T = 298.15 K\\)\n"
                     "E_fb = -0.170577\\d* ± [\\d.]+ V vs RHE \\(pH 7\\)$")),
                 qPrintable(message));
        Click(window->RemoveAllButton);
        QCOMPARE(window->InvC2Chart->AxisTitle(ChartAxis::Bottom), "V (V)");
    }

    // A pH or a typed reference that is no number keeps the dialog open and says which.
    void choiceThatIsNoNumberKeepsTheDialogOpen() {
        AnalysisWindow* window = ProposeFile(RisingFile("Ewe/V"), "electrode.csv");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        Type(dialog->PhEdit, "seven");
        Click(dialog->LoadButton);
        QVERIFY(window->OpenImport());
        QCOMPARE(dialog->ProblemLabel->text(), "pH: 'seven' は浮動小数点数ではありません");
        QVERIFY(dialog->ProblemLabel->isVisible());
        Type(dialog->PhEdit, "");
        dialog->ReferenceBox->setCurrentIndex(dialog->ReferenceBox->count() - 1);
        QVERIFY(dialog->ReferenceOffsetEdit->isEnabled());
        Click(dialog->LoadButton);
        QCOMPARE(dialog->ProblemLabel->text(), "参照電極の電位 (V vs SHE)を入力してください");
        Type(dialog->ReferenceOffsetEdit, "0.205");
        Click(dialog->LoadButton);
        QVERIFY(!window->OpenImport());
        QCOMPARE(window->Session().Selected().reference, "0.205");
        QCOMPARE(window->InvC2Chart->AxisTitle(ChartAxis::Bottom),
                 "E (V vs 参照電極 (0.205 V vs SHE))");
        QVERIFY(Dialogs().messages.empty());
    }

    // p-type chosen in the dialog for a device whose 1/C² rises; its N_A goes into the main
    // window's N_D field only after the user is told so. n-type on the same curve is refused.
    void pTypeFitIsAppliedAfterSayingWhereNAGoes() {
        AnalysisWindow* window = ProposeFile(RisingFile("V (V)"), "p-layer.csv");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QVERIFY(!dialog->ElectrochemicalBox->isChecked());
        QVERIFY(!dialog->ProposalLabel->isVisibleTo(dialog));
        dialog->PolarityBox->setCurrentIndex(1); // n 型
        Click(dialog->LoadButton);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->DensityResult->text(), "—");
        QCOMPARE(window->FitMessageLabel->text(),
                 "自動で選べる範囲がありません: C > 0 で 1/C² の傾きが負の、曲がりのない連続した"
                 "5点以上の範囲が見つかりません");
        Click(window->RemoveAllButton);

        window = ProposeFile(RisingFile("V (V)"), "p-layer.csv");
        dialog = window->OpenImport();
        QVERIFY(dialog);
        dialog->PolarityBox->setCurrentIndex(2); // p 型
        Click(dialog->LoadButton);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->DensityCaption->text(), "N_A (cm⁻³)、p 型");
        // The fitted line drawn as fitted, rising, through the measured 1/C².
        const QList<TChartSeries*>& inverse = window->InvC2Chart->SeriesList();
        const auto fitted = std::find_if(inverse.begin(), inverse.end(), [](TChartSeries* series) {
            return series->Title() == "p-layer.csv フィット";
        });
        QVERIFY(fitted != inverse.end());
        QVERIFY((*fitted)->Count() > 2);
        for (int index = 0; index < (*fitted)->Count(); ++index) {
            const double voltage = (*fitted)->XValue(index);
            const double expected = 1 / std::pow(TrueCapacitance(kSilicon, -voltage), 2);
            QVERIFY2(std::fabs((*fitted)->YValue(index) / expected - 1) < 1e-6,
                     qPrintable(QString::number(voltage)));
        }
        Click(window->ApplyButton);
        QVERIFY(window->ApplyConfirmPanel->isVisible());
        QVERIFY2(window->ApplyConfirmLabel->text().startsWith(
                     "この曲線は p 型です: アクセプタ密度 N_A 1 × 10^16 cm⁻³ をメインウィンドウの "
                     "N_D の欄に書きます"),
                 qPrintable(window->ApplyConfirmLabel->text()));
        QCOMPARE(window->ApplyAllButton->text(), "反映する");
        QCOMPARE(Form().Edit1->text(), ""); // nothing yet
        Click(window->ApplyAllButton);
        QCOMPARE(Form().Edit1->text(), "1");
        QCOMPARE(Form().Edit4->text(), "16");
        QCOMPARE(Form().Edit3->text(), "0.8");
        QCOMPARE(
            window->FitMessageLabel->text(),
            "アクセプタ密度 N_A 1 × 10^16 cm⁻³ を N_D の欄に、拡散電位 0.8 V をメインウィンドウに"
            "反映しました");
    }

    // Tab goes through the dialog's choices in the order of its layout; the set and measured
    // voltage, Cs and Cp are named beside the choice.
    void importDialogChoicesInTheOrderOfTheLayout() {
        AnalysisWindow* window =
            ProposeFile("# Nominal Voltage [V]\tMeasured Voltage [V]\tCs [F]\tCp [F]\n"
                        "-1\t-1.01\t2e-10\t2.1e-10\n0\t0.01\t3e-10\t3.1e-10\n",
                        "both.txt");
        QVERIFY(window);
        ImportDialog* dialog = window->OpenImport();
        QVERIFY(dialog);
        QCOMPARE(dialog->ColumnNotesLabel->text(),
                 "V は「Measured Voltage [V]」(測定値)、ほかに「Nominal Voltage [V]」(設定値)。"
                 "C は「Cp [F]」(並列モデル)、ほかに「Cs [F]」(直列モデル) (列の欄で選べます)");
        dialog->ElectrochemicalBox->setChecked(true);
        dialog->ReferenceBox->setCurrentIndex(dialog->ReferenceBox->count() - 1);
        const QList<QWidget*> layout{dialog->SeparatorBox,
                                     dialog->DecimalBox,
                                     dialog->VoltageColumnBox,
                                     dialog->VoltageUnitBox,
                                     dialog->CapacitanceColumnBox,
                                     dialog->CapacitanceUnitBox,
                                     dialog->BasisBox,
                                     dialog->PolarityBox,
                                     dialog->ElectrochemicalBox,
                                     dialog->ReferenceBox,
                                     dialog->ReferenceOffsetEdit,
                                     dialog->PhEdit,
                                     dialog->Preview,
                                     dialog->AreaEdit,
                                     dialog->UseAreaBox,
                                     dialog->FrequencyEdit,
                                     dialog->TemperatureEdit,
                                     dialog->LoadButton};
        QList<QWidget*> tabbed;
        QWidget* widget = dialog->SeparatorBox;
        for (int step = 0; step < 200 && tabbed.size() < layout.size(); ++step) {
            if (layout.contains(widget) && !tabbed.contains(widget)) {
                tabbed << widget;
            }
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(tabbed, layout);
        dialog->reject();
    }

    void pastedBlock() {
        AnalysisWindow* window = OpenFromContextMenu(Form().Chart2);
        QVERIFY(window);
        QGuiApplication::clipboard()->setText("-2\t1.5e-10\r\n-1\t2e-10\r\n0\t3e-10");
        Click(window->PasteButton);
        QVERIFY(window->OpenImport());
        Click(window->OpenImport()->LoadButton);
        QCOMPARE(window->DataStatusLabel->text(), "曲線 1 本。選んだ曲線: クリップボード、3 点");
        QCOMPARE(PointsOfSeries(window->InvC2Chart, 0), 3);
    }

    // Per cm² by the header, the C of the file is multiplied by S in cm² (1 mm² = 0.01 cm²), and
    // again when S changes.
    void perSquareCentimetreAppliesTheArea() {
        AnalysisWindow* window = OpenWithFile("V,C (F/cm2)\n-1,1e-8\n0,2e-8\n");
        QVERIFY(window);
        QCOMPARE(window->BasisBox->currentIndex(), 1);
        QCOMPARE(window->CvChart->SeriesList().at(0)->YValue(0), 100.0); // pF
        Type(window->AreaEdit, "2");
        QCOMPARE(window->CvChart->SeriesList().at(0)->YValue(0), 200.0);
        QCOMPARE(window->CvChart->SeriesList().at(0)->YValue(1), 400.0);
        Type(window->AreaEdit, "x"); // no number: the points stay
        QCOMPARE(window->CvChart->SeriesList().at(0)->YValue(0), 200.0);
    }

    // A drag across the 1/C² panel from −3.1 V to −0.9 V takes the points from −3 to −1 V.
    void dragOnTheInverseSquarePanelChoosesTheRange() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        TChart* chart = window->InvC2Chart;
        const ChartLayout layout = chart->Layout();
        QVERIFY(layout.ranges);
        const int y = static_cast<int>(layout.plot.center().y());
        const QPoint from(static_cast<int>(layout.xMap.ToPixel(-3.1)), y);
        const QPoint to(static_cast<int>(layout.xMap.ToPixel(-0.9)), y);
        QTest::mousePress(chart, Qt::LeftButton, {}, from);
        QTest::mouseMove(chart, to);
        QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
        QVERIFY(Settled(window));
        QCOMPARE(window->LowEdit->text(), "-3");
        QCOMPARE(window->HighEdit->text(), "-1");
        QCOMPARE(window->CountResult->text(), "9");
        QVERIFY(chart->AutomaticView()); // the drag chose a range, it did not zoom
    }

    void exportWritesTheFitAsCsv() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        Dialogs().Queue(ChooseName(folder.filePath("fit"), 0));
        Click(window->ExportButton);
        QFile written(folder.filePath("fit.csv"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray content = written.readAll();
        QVERIFY(content.startsWith("\xEF\xBB\xBF項目,値,標準誤差\r\nファイル,curve.csv,\r\n"));
        QVERIFY(content.contains("\r\n素電荷 q (C),1.602176634e-19,\r\n"));
        QVERIFY(
            content.contains("\r\n\r\nプロファイルの窓 (点),5,\r\nV (V),W (nm),N_CV (cm⁻³)\r\n"));
        QCOMPARE(content.count("\r\n"), 17 + 19 + 3 + 15);
        QCOMPARE(window->FitMessageLabel->text(), "「fit.csv」に書き出しました");
    }

    // Three files picked at once are read without the import dialog; 自動 fits them all, the
    // table can be sorted, copied and exported as the batch command writes it, and N_D follows
    // the temperature.
    void severalFilesFillTheResultsTable() {
        Type(Form().Edit2, "11.9");
        Type(Form().Edit5, "1");
        AnalysisWindow* window = OpenFromContextMenu(Form().Chart1);
        QVERIFY(window);
        Dialogs().QueueFiles({WriteFile("b.csv", TemperatureFile(350, 2e16)),
                              WriteFile("a.csv", TemperatureFile(400, 3e16)),
                              WriteFile("c.csv", TemperatureFile(300, 1e16))});
        Click(window->ImportFileButton);
        QVERIFY(!window->OpenImport());
        QVERIFY(Settled(window));
        QVERIFY2(Dialogs().messages.empty(),
                 qPrintable(Dialogs().messages.empty() ? QString() : Dialogs().messages[0].text));
        QCOMPARE(window->CurveList->count(), 3);
        QCOMPARE(window->CurveList->item(0)->text(), "b.csv 350 K (19 点)");
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->ResultsTable->model()->rowCount(), 3);
        QVERIFY(window->ResultsTable->model()->index(1, 6).data().toString().endsWith(") × 10¹⁶"));
        QVERIFY(std::fabs(window->Session().Curves()[1].fit->values.donorDensity / 3e16 - 1) <
                1e-6);

        QTest::mouseClick(
            window->ResultsTable->horizontalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(window->ResultsTable->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        QCOMPARE(window->ResultsTable->model()->index(0, 0).data().toString(), "c.csv");
        QCOMPARE(window->ResultsTable->model()->index(2, 0).data().toString(), "a.csv");
        Click(window->CopyResultsButton);
        const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.size(), 5); // the header, three rows and the last line end
        QVERIFY(copied[0].startsWith("file\tcurve\ttemperature_K\t"));
        QVERIFY(copied[1].startsWith("c.csv\t1\t300\t"));

        Dialogs().Queue(ChooseName(folder.filePath("table.csv"), 0));
        Click(window->ExportResultsButton);
        std::vector<ResultRow> rows = window->Session().Results({});
        SortResults(rows, ResultColumn::Temperature, true);
        QCOMPARE(FileBytes(folder.filePath("table.csv")),
                 QByteArray::fromStdString(ResultsCsv(rows)));

        QCOMPARE(PointsOfSeries(window->DensityTrendChart, 0), 3);
        QCOMPARE(window->DensityTrendChart->SeriesList().at(0)->XValue(0), 300.0);
        QVERIFY(PointsOfSeries(window->ProfileChart, 0) > 10);

        Click(window->ImportFileButton); // cancelled: the folder was offered
        QCOMPARE(Dialogs().requests.back().folder, folder.path());
    }

    // What a file manager passes: the files read as proposed, without the import dialog, in a
    // window that opens for them; a missing one is named and the others load.
    void filesOfTheCommandLineAreReadAsProposed_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("curves");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << QStringList{"c.csv"} << 1 << QString();
        QTest::newRow("one missing among three")
            << QStringList{"c.csv", "missing.csv", "d.csv"} << 2
            << "読み込めなかったファイルがあります:\nmissing.csv: ";
    }

    void filesOfTheCommandLineAreReadAsProposed() {
        QFETCH(QStringList, names);
        QFETCH(int, curves);
        QFETCH(QString, message);
        WriteFile("c.csv", TemperatureFile(300, 1e16));
        WriteFile("d.csv", TemperatureFile(320, 2e16));
        QStringList files;
        for (const QString& name : names) {
            files << folder.filePath(name);
        }
        Type(Form().Edit2, "11.9");
        Type(Form().Edit5, "1");
        delete Form().findChild<QObject*>("MeasuredDataAnalysisLauncher"); // init's, without files
        AttachMeasuredDataAnalysis(Form().Link(), files);
        QVERIFY(QTest::qWaitFor([this] { return Analysis() && Analysis()->isVisible(); }));
        AnalysisWindow* window = Analysis();
        QVERIFY(Settled(window));
        QVERIFY(!window->OpenImport());
        QCOMPARE(window->CurveList->count(), curves);
        QCOMPARE(window->CurveList->item(0)->text(), "c.csv 300 K (19 点)");
        QCOMPARE(window->AreaEdit->text(), "1");
        if (message.isEmpty()) {
            QVERIFY(Dialogs().messages.empty());
        } else {
            QCOMPARE(Dialogs().messages.size(), 1u);
            QVERIFY2(Dialogs().messages[0].text.startsWith(message),
                     qPrintable(Dialogs().messages[0].text));
        }
    }

    void droppedFilesAreRead() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(WriteFile("d.csv", TemperatureFile(300, 1e16))),
                      QUrl::fromLocalFile(WriteFile("e.csv", TemperatureFile(320, 1e16)))});
        const QPoint place = window->rect().center();
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        QVERIFY(Settled(window));
        QCOMPARE(window->CurveList->count(), 3);
        QCOMPARE(window->CurveList->item(2)->text(), "e.csv 320 K (19 点)");
    }

    // A curve unchecked leaves the plots and stays in the table; removed, it leaves both. One
    // curve's own range leaves the others on the common rule.
    void curvesAreHiddenRemovedAndFittedOnTheirOwn() {
        AnalysisWindow* window = OpenWithFile(ThreeSweeps(), "sweeps.csv");
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        const int shown = window->CvChart->SeriesList().size();
        window->CurveList->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(window->CvChart->SeriesList().size(), shown - 2); // markers and model
        QCOMPARE(window->ResultsTable->model()->rowCount(), 3);

        window->CurveList->setCurrentRow(1);
        window->OwnRangeBox->setChecked(true);
        Type(window->LowEdit, "-2");
        Type(window->HighEdit, "0");
        Click(window->FitButton);
        QVERIFY(Settled(window));
        QCOMPARE(window->Session().Curves()[1].fit->pointCount, 9);
        QCOMPARE(window->Session().Curves()[2].fit->pointCount, 13);
        QVERIFY(window->CurveResultCaption->text().endsWith("(この曲線だけの範囲)"));

        Click(window->RemoveCurveButton);
        QCOMPARE(window->CurveList->count(), 2);
        QCOMPARE(window->ResultsTable->model()->rowCount(), 2);
        QCOMPARE(window->Session().Selected().measured.name, "100 kHz");
    }

    // What a reader needs of the plots: each curve under its name in its own colour and marker,
    // the fitted lines over every marker and listed once, the residuals about a zero line, the
    // profile on a logarithmic axis with each fitted N_D, and the main window's when asked.
    void plotsShowEachCurveAndItsFit() {
        Type(Form().Edit1, "2");
        Type(Form().Edit4, "16");
        AnalysisWindow* window = OpenWithFile(ThreeSweeps(), "sweeps.csv");
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        const QList<TChartSeries*>& cv = window->CvChart->SeriesList();
        QCOMPARE(cv.size(), 6);
        QCOMPARE(cv[1]->Title(), "sweeps.csv 200 kHz");
        QCOMPARE(cv[1]->YValue(0), TrueCapacitance(kSilicon, -3.0) * 1e12);
        QVERIFY(cv[0]->SeriesColor() != cv[1]->SeriesColor() && cv[0]->Marker() != cv[1]->Marker());
        // Each fitted line in its curve's colour, named after it, over the markers, not listed
        // apart; the selected curve's (the first) larger and on top.
        for (int index = 3; index < 6; ++index) {
            QCOMPARE(cv[index]->Title(), cv[index - 3]->Title() + " フィット");
            QCOMPARE(cv[index]->SeriesColor(), cv[index - 3]->SeriesColor());
            QVERIFY(cv[index]->PaintLayer() > cv[index - 3]->PaintLayer());
            QVERIFY(!cv[index]->ShowInLegend());
        }
        QVERIFY(cv[0]->MarkerSize() > cv[1]->MarkerSize());
        QVERIFY(cv[3]->LineWidth() > cv[4]->LineWidth() &&
                cv[0]->PaintLayer() > cv[4]->PaintLayer());
        QCOMPARE(window->CvChart->AxisTitle(ChartAxis::Left), "C (pF)");

        TChartSeries* zero = window->ResidualChart->SeriesList().back();
        QVERIFY(qobject_cast<TReferenceLineSeries*>(zero));
        QCOMPARE(zero->YValue(0), 0.0);
        QVERIFY(!zero->ShowInLegend());

        QVERIFY(window->ProfileChart->AxisLogarithmic(ChartAxis::Left));
        QCOMPARE(window->ProfileChart->SeriesList().size(), 6); // three profiles, three N_D
        auto* level = qobject_cast<TReferenceLineSeries*>(window->ProfileChart->SeriesList()[1]);
        QVERIFY(level);
        QCOMPARE(level->YValue(0), window->Session().Curves()[0].fit->values.donorDensity);
        const double depthNm = window->ProfileChart->SeriesList()[0]->XValue(0);
        window->MainDensityLineBox->setChecked(true);
        TChartSeries* mainDensity = window->ProfileChart->SeriesList().back();
        QCOMPARE(mainDensity->Title(), "主画面の N_D");
        QCOMPARE(mainDensity->YValue(0), 2e16);
        window->DepthUnitBox->setCurrentIndex(1);
        emit window->DepthUnitBox->activated(1);
        QCOMPARE(window->ProfileChart->AxisTitle(ChartAxis::Bottom), "W (µm)");
        QCOMPARE(window->ProfileChart->SeriesList()[0]->XValue(0), depthNm / 1000);
    }

    void mainWindowModelIsDrawnBesideTheMeasurement() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        Type(Form().Edit1, "2");
        Type(Form().Edit4, "16");
        Type(Form().Edit3, "0.7");
        const int before = window->CvChart->SeriesList().size();
        Click(window->ModelButton);
        QCOMPARE(window->ModelStatusLabel->text(),
                 "主画面のモデル: N_D 2 × 10¹⁶ cm⁻³、ε_r 11.9、V_d 0.7 V、S 1 mm²、-4 〜 0.5 V");
        QCOMPARE(window->CvChart->SeriesList().size(), before + 1);
        TChartSeries* model = window->CvChart->SeriesList().back();
        QCOMPARE(model->Count(), 200);
        const TrueJunction junction{2e16, 0.7, 11.9, 1.0};
        QVERIFY(std::fabs(model->YValue(0) / (TrueCapacitance(junction, -4.0) * 1e12) - 1) < 1e-12);
        Type(Form().Edit3, "abc");
        Click(window->ModelButton);
        QCOMPARE(window->ModelStatusLabel->text(), "'abc' は浮動小数点数ではありません");
        Click(window->ModelHideButton);
        QCOMPARE(window->CvChart->SeriesList().size(), before);
        QCOMPARE(Form().Edit3->text(), "abc"); // the main window is only read
    }

    // A zoom and the main window's model go with the curves they were made for; a sentinel row
    // is drawn but does not stretch the automatic view, until asked for.
    void viewsGoWithTheirDataAndOutliersDoNotRuleThem() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile() + "-9999,1e-12\n");
        QVERIFY(window && Settled(window));
        const auto low = [window] {
            return window->CvChart->Layout().ranges->x.low;
        };
        QVERIFY2(low() > -5, qPrintable(QString::number(low())));
        const QList<TChartSeries*>& cv = window->CvChart->SeriesList();
        QCOMPARE(cv.size(), 2);
        QCOMPARE(cv[1]->Count(), 1);
        QVERIFY(!cv[1]->InAutomaticView() && !cv[1]->ShowInLegend());
        window->CvChart->ShowEveryPoint();
        QVERIFY(low() <= -9999);
        QVERIFY(!window->CvChart->AutomaticView());

        Type(Form().Edit1, "1");
        Type(Form().Edit4, "16");
        Type(Form().Edit3, "0.8");
        Click(window->ModelButton);
        QVERIFY(window->Session().Model());
        Click(window->RemoveAllButton);
        QVERIFY(window->CvChart->AutomaticView());
        QVERIFY(!window->Session().Model());
        QVERIFY(window->CvChart->SeriesList().isEmpty());
    }

    // The keyboard: Enter in a range field fits, Delete removes the selected curve, Ctrl+Z and
    // Ctrl+Shift+Z undo and redo removing and ranges, Tab leaves the results table.
    void keyboardFitsRemovesUndoesAndLeavesTheTable() {
        AnalysisWindow* window = OpenWithFile(ThreeSweeps(), "sweeps.csv");
        QVERIFY(window && Settled(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        Type(window->LowEdit, "-2");
        Type(window->HighEdit, "0");
        QTest::keyClick(window->HighEdit, Qt::Key_Return);
        QVERIFY(Settled(window));
        QCOMPARE(window->Session().Selected().fit->range.low, -2.0);

        window->CurveList->setFocus();
        QTest::keyClick(window->CurveList, Qt::Key_Delete);
        QCOMPARE(window->Session().Curves().size(), 2u);
        Click(window->RemoveAllButton);
        QVERIFY(!window->Session().HasData());
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->Session().Curves().size(), 2u);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->Session().Curves().size(), 3u);
        QCOMPARE(window->CurveList->count(), 3);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); // the range undone
        QVERIFY(!window->Session().RuleOf(window->Session().Selected()));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Settled(window));
        QCOMPARE(window->Session().Selected().fit->range.low, -2.0);
        QCOMPARE(window->LowEdit->text(), "-2");

        window->ResultsTable->setFocus();
        QTest::keyClick(window->ResultsTable, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != window->ResultsTable);
    }

    // Four curves of 10⁴ points: the window hands the work off and answers at once.
    void largeCurvesAreComputedBesideTheWindow() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QStringList files;
        for (int file = 0; file < 4; ++file) {
            files << WriteFile(QStringLiteral("big%1.csv").arg(file),
                               TemperatureFile(300 + file, 1e16, 10000));
        }
        window->ImportFiles(files);
        QVERIFY(window->Working());
        bool answered = false;
        QTimer::singleShot(0, window, [&answered] { answered = true; });
        QVERIFY(QTest::qWaitFor([&] { return answered; }));
        QVERIFY(QTest::qWaitFor([window] { return !window->Working(); }, 60000));
        QCOMPARE(window->ResultsTable->model()->rowCount(), 5);
        QVERIFY(window->Session().Curves().back().fit);
        QVERIFY(window->Session().Curves().back().profile);
    }

    // On the offscreen screen (800 × 800) the window takes the screen, no more.
    void windowFitsTheScreen() {
        QTest::keyClick(&Form(), Qt::Key_M, Qt::ControlModifier);
        AnalysisWindow* window = Analysis();
        QVERIFY(window);
        const QRect area = window->screen()->availableGeometry();
        QVERIFY(window->width() <= area.width() && window->height() <= area.height());
        QVERIFY(window->minimumSizeHint().width() <= area.width());
        QVERIFY(window->minimumSizeHint().height() <= area.height());
    }

    // At the client size of a 1366 × 768 screen every button is in sight without scrolling, and
    // a status that grows with a long file name moves no control.
    void controlsStayInSightAndInPlace() {
        Type(Form().Edit2, "11.9");
        Type(Form().Edit5, "1");
        AnalysisWindow* window = OpenFromContextMenu(Form().Chart1);
        QVERIFY(window);
        window->resize(1366, 720);
        QVERIFY(QTest::qWaitFor([window] { return window->height() == 720; }));
        const auto placeOf = [window](QWidget* widget) {
            return widget->mapTo(window, QPoint());
        };
        const QPoint permittivity = placeOf(window->PermittivityEdit);
        const QPoint apply = placeOf(window->ApplyButton);
        Dialogs().QueueFiles(
            {WriteFile("solarcell_CIGS_sample-A_run3_with_a_long_description_T120K.csv",
                       TemperatureFile(120, 1e16)),
             WriteFile("b.csv", TemperatureFile(300, 1e16))});
        Click(window->ImportFileButton);
        QVERIFY(Settled(window));
        window->CurveList->setCurrentRow(0);
        QVERIFY(window->DataStatusLabel->Elided());
        QVERIFY(window->DataStatusLabel->toolTip().contains("T120K.csv 120 K"));
        // Where the table cuts a name, it keeps its end, which carries T or f.
        QCOMPARE(window->ResultsTable->textElideMode(), Qt::ElideMiddle);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        QCOMPARE(placeOf(window->PermittivityEdit), permittivity);
        QCOMPARE(placeOf(window->ApplyButton), apply);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 window->ApplyButton, window->ExportButton, window->ModelButton,
                 window->ModelHideButton, window->AutoButton, window->RemoveAllButton}) {
            QVERIFY2(
                control->visibleRegion().boundingRect() == control->rect(),
                qPrintable(control->objectName() + qobject_cast<QPushButton*>(control)->text()));
        }
    }

    // A diode whose forward points are lossy: they are ringed under one entry that names the
    // threshold; with R_s typed, the fit takes the corrected points and the measured ones stand
    // beside them, grey, and the results count the lossy points.
    void lossyPointsAreMarkedAndTheMeasuredStandBesideTheCorrected() {
        constexpr double kOmega = 2 * std::numbers::pi * 1e5;
        QByteArray text = "Frequency [Hz]: 100000\n\nV [V]\tCp [F]\tG [uS]\n";
        int lossy = 0;
        for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -2.0, 0.4, 25)) {
            const double conductance = 1e-9 * std::exp(point.voltage / 0.025);
            lossy += conductance > kOmega * point.capacitance ? 1 : 0; // θ < 45°
            text += (Number(point.voltage) + "\t" + Number(point.capacitance) + "\t" +
                     Number(conductance * 1e6) + "\n")
                        .toUtf8();
        }
        QVERIFY(lossy > 0);
        AnalysisWindow* window = OpenWithFile(text, "lossy.txt");
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        const auto titled = [&](const QString& ending) -> TChartSeries* {
            for (TChartSeries* series : window->CvChart->SeriesList()) {
                if (series->Title().endsWith(ending)) {
                    return series;
                }
            }
            return nullptr;
        };
        QVERIFY(titled("損失の大きい点 (θ < 45°)"));
        QCOMPARE(titled("損失の大きい点 (θ < 45°)")->Count(), lossy);
        QVERIFY(!titled(" 測定値")); // C_p as measured is what is fitted
        QCOMPARE(window->Session().ResultOf(0, NumberSettings()).device.lossyPoints, lossy);

        Type(window->Device->SeriesResistanceEdit, "100");
        QVERIFY(Settled(window));
        QVERIFY(titled(" 測定値"));
        QCOMPARE(titled(" 測定値")->Count(), 25);
        QVERIFY(!titled(" 測定値")->InAutomaticView());
        QVERIFY(window->Session().Selected().prepared.seriesResistance == 100.0);
        // The fitted junction with its G behind the 100 Ω, as measured: at reverse bias, where
        // the file's diode is the model's, it meets the measured C_p.
        TChartSeries* model = titled(" 素子のモデル (R_s 100 Ω)");
        QVERIFY(model);
        QCOMPARE(model->Count(), 25);
        QCOMPARE(model->XValue(0), -2.0);
        const double measured = window->CvChart->SeriesList().at(0)->YValue(0);
        QVERIFY2(std::fabs(model->YValue(0) / measured - 1) < 1e-3,
                 qPrintable(QString::number(model->YValue(0) / measured - 1)));
    }

    void exportToAFolderThatIsMissingIsShown() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(Settled(window));
        const QString target = folder.filePath("missing/fit.csv");
        Dialogs().Queue(ChooseName(target, 0));
        Click(window->ExportButton);
        QCOMPARE(Dialogs().messages.size(), 1u);
        QVERIFY2(
            Dialogs().messages[0].text.startsWith("ファイル「" + target + "」に書き出せません: "),
            qPrintable(Dialogs().messages[0].text));
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
