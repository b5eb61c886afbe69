// The analysis window through the real main window, offscreen: opened from a chart panel's
// context menu or Ctrl+M, fed from a file or the clipboard, fitted, applied and exported.

#include "ui/analysis/AnalysisWindow.h"
#include "chart/TChart.h"
#include "chart/TChartSeries.h"
#include "tests/analysis/SyntheticCurves.h"
#include "tests/ui/RecordingDialogs.h"
#include "ui/Unit3.h"
#include "ui/analysis/MeasuredDataAnalysis.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <memory>

namespace {

const ProgramIdentity kIdentity{"Junction-cv", "Junction-CV.bin"};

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

void Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

int PointsOfSeries(TChart* chart, int index) {
    return index < chart->SeriesList().size() ? chart->SeriesList().at(index)->Count() : -1;
}

} // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;

    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the test file");
        }
        return path;
    }

    AnalysisWindow* Analysis() const { return form->findChild<AnalysisWindow*>(); }

    // A right click on the panel, then a click on the menu's entry.
    AnalysisWindow* OpenFromContextMenu(TChart* chart) {
        const QPoint place = chart->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, place, chart->mapToGlobal(place));
        QApplication::sendEvent(chart, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return nullptr;
        }
        for (QAction* entry : menu->actions()) {
            if (entry->text() == "測定データの解析...") {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                return Analysis();
            }
        }
        return nullptr;
    }

    AnalysisWindow* OpenWithFile(const QByteArray& content) {
        Type(form->Edit2, "11.9");
        Type(form->Edit5, "1");
        AnalysisWindow* window = OpenFromContextMenu(form->Chart1);
        if (window) {
            dialogs.answers.push_back(FileDialogChoice{WriteFile("curve.csv", content), 0});
            Click(window->ImportFileButton);
        }
        return window;
    }

    static void ChoosePicofarad(AnalysisWindow* window) {
        window->UnitBox->setFocus();
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(window->UnitBox, Qt::Key_Down);
        }
    }

private slots:
    void init() {
        QVERIFY(folder.isValid());
        dialogs = RecordingDialogs();
        form = std::make_unique<TForm1>(dialogs, kIdentity);
        AttachMeasuredDataAnalysis(form->Link());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    void opensFromEitherChartPanel_data() {
        QTest::addColumn<bool>("second");
        QTest::newRow("Chart1") << false;
        QTest::newRow("Chart2") << true;
    }

    void opensFromEitherChartPanel() {
        QFETCH(bool, second);
        Type(form->Edit2, "12.9");
        Type(form->Edit5, "0.785");
        AnalysisWindow* window = OpenFromContextMenu(second ? form->Chart2 : form->Chart1);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), "測定データの解析");
        QCOMPARE(window->PermittivityEdit->text(), "12.9");
        QCOMPARE(window->AreaEdit->text(), "0.785");
        QVERIFY(dialogs.messages.empty());
    }

    void opensWithCtrlM() {
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Analysis());
        QVERIFY(Analysis()->isVisible());
    }

    void permittivityThatIsNoNumberIsShown() {
        Type(form->Edit2, "abc");
        AnalysisWindow* window = OpenFromContextMenu(form->Chart1);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(dialogs.messages.size(), 1u);
        QCOMPARE(dialogs.messages[0].kind, MessageKind::Exception);
        QCOMPARE(dialogs.messages[0].caption, "Junction-cv");
        QCOMPARE(dialogs.messages[0].text, "'abc' は浮動小数点数ではありません.");
        QCOMPARE(window->PermittivityEdit->text(), "");
    }

    // The whole road: import in pF, 自動, パラメータに反映, C-V特性 in the main window.
    void fittedValuesReachTheMainWindowFormula() {
        Type(form->Edit2, "11.9");
        Type(form->Edit5, "1");
        AnalysisWindow* window = OpenFromContextMenu(form->Chart1);
        QVERIFY(window);
        ChoosePicofarad(window);
        QCOMPARE(window->UnitBox->currentText(), "pF");
        dialogs.answers.push_back(FileDialogChoice{WriteFile("curve.csv", PicofaradFile()), 0});
        Click(window->ImportFileButton);
        QCOMPARE(window->DataStatusLabel->text(), "curve.csv: 19 点\n見出し行: V (V),C (pF)");
        QCOMPARE(window->LowEdit->text(), "-4");
        QCOMPARE(window->HighEdit->text(), "0.5");

        Click(window->AutoButton);
        QCOMPARE(window->CountResult->text(), "19");
        QCOMPARE(window->RSquaredResult->text(), "1.000000");
        QVERIFY2(window->DensityResult->text().startsWith("(1.00000"),
                 qPrintable(window->DensityResult->text()));
        QVERIFY2(window->PotentialResult->text().startsWith("0.8000"),
                 qPrintable(window->PotentialResult->text()));
        QCOMPARE(PointsOfSeries(window->CvChart, 1), 19);  // the measured markers
        QVERIFY(PointsOfSeries(window->CvChart, 2) > 100); // the model's line
        QCOMPARE(PointsOfSeries(window->ResidualChart, 1), 19);

        Click(window->ApplyButton);
        QCOMPARE(form->Edit1->text(), "1");
        QCOMPARE(form->Edit4->text(), "16");
        QCOMPARE(form->Edit3->text(), "0.8");
        Click(form->Button1);
        QCOMPARE(form->Edit11->text(), "9.52");
        QCOMPARE(form->Edit6->text(), "0.8");
        QCOMPARE(form->Edit7->text(), "-3");
        QVERIFY(dialogs.messages.empty());
    }

    // Opened again with a new ε and an S that is no number: the ε is taken, the old fit goes
    // with it, and the S is shown as the failure it is.
    void reopeningWithNewConstantsDropsTheFit() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        Click(window->AutoButton);
        QVERIFY(window->ApplyButton->isEnabled());
        Type(form->Edit2, "12.9");
        Type(form->Edit5, "x");
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(window->PermittivityEdit->text(), "12.9");
        QCOMPARE(window->AreaEdit->text(), "1");
        QCOMPARE(window->DensityResult->text(), "—");
        QVERIFY(!window->ApplyButton->isEnabled());
        QCOMPARE(dialogs.messages.size(), 1u);
        QCOMPARE(dialogs.messages[0].text, "'x' は浮動小数点数ではありません.");
    }

    void typedRangeThatCannotBeFittedSaysWhy() {
        AnalysisWindow* window = OpenWithFile("-1,2e-10\n-0.5,2.2e-10\n0,2.5e-10\n");
        QVERIFY(window);
        Type(window->LowEdit, "-0.7");
        Type(window->HighEdit, "-0.2");
        Click(window->FitButton);
        QCOMPARE(window->FitMessageLabel->text(),
                 "範囲内の測定点が2点未満のため当てはめられません (1 点)");
        QCOMPARE(window->DensityResult->text(), "—");
        QVERIFY(!window->ApplyButton->isEnabled());
        QVERIFY(!window->ExportButton->isEnabled());

        Type(window->HighEdit, "x");
        Click(window->FitButton);
        QCOMPARE(window->FitMessageLabel->text(), "'x' は浮動小数点数ではありません");
        QVERIFY(dialogs.messages.empty());
    }

    void rejectedRowsWaitForTheUser_data() {
        QTest::addColumn<bool>("skip");
        QTest::newRow("skipped") << true;
        QTest::newRow("cancelled") << false;
    }

    void rejectedRowsWaitForTheUser() {
        QFETCH(bool, skip);
        AnalysisWindow* window = OpenWithFile("V,C\n-1,2e-10\nbad\n0,3e-10\n1;2;3\n");
        QVERIFY(window);
        QVERIFY(window->RejectedRowsPanel->isVisible());
        QVERIFY(window->RejectedRowsLabel->text().contains("  3行目: bad\n  5行目: 1;2;3\n"));
        QCOMPARE(window->DataStatusLabel->text(), "測定データがありません");
        Click(skip ? window->SkipRowsButton : window->CancelImportButton);
        QVERIFY(!window->RejectedRowsPanel->isVisible());
        QCOMPARE(window->DataStatusLabel->text(),
                 skip ? "curve.csv: 2 点\n見出し行: V,C\n飛ばした行: 2 行"
                      : "測定データがありません");
    }

    void emptyFileIsShown() {
        AnalysisWindow* window = OpenWithFile("");
        QVERIFY(window);
        QCOMPARE(dialogs.messages.size(), 1u);
        QCOMPARE(dialogs.messages[0].text,
                 "測定点がありません (空のデータか、コメントと見出しだけです)");
    }

    void pastedBlock() {
        AnalysisWindow* window = OpenFromContextMenu(form->Chart2);
        QVERIFY(window);
        QGuiApplication::clipboard()->setText("-2\t1.5e-10\r\n-1\t2e-10\r\n0\t3e-10");
        Click(window->PasteButton);
        QCOMPARE(window->DataStatusLabel->text(), "クリップボード: 3 点");
        QCOMPARE(PointsOfSeries(window->InvC2Chart, 1), 3);
    }

    // Per cm², the C of the file is multiplied by S in cm² (1 mm² = 0.01 cm²), and again when S
    // changes.
    void perSquareCentimetreAppliesTheArea() {
        AnalysisWindow* window = OpenWithFile("-1,1e-8\n0,2e-8\n");
        QVERIFY(window);
        window->BasisBox->setFocus();
        QTest::keyClick(window->BasisBox, Qt::Key_Down);
        QCOMPARE(window->CvChart->SeriesList().at(1)->YValue(0), 1e-10);
        Type(window->AreaEdit, "2");
        QTest::keyClick(window->AreaEdit, Qt::Key_Return);
        QCOMPARE(window->CvChart->SeriesList().at(1)->YValue(0), 2e-10);
        QCOMPARE(window->CvChart->SeriesList().at(1)->YValue(1), 4e-10);

        // An S that is no number changes neither the points nor, on a new import, the data.
        Type(window->AreaEdit, "x");
        QTest::keyClick(window->AreaEdit, Qt::Key_Return);
        dialogs.answers.push_back(FileDialogChoice{WriteFile("other.csv", "-2,1e-8\n"), 0});
        Click(window->ImportFileButton);
        QCOMPARE(dialogs.messages.size(), 2u);
        QCOMPARE(dialogs.messages[1].text, "'x' は浮動小数点数ではありません.");
        QCOMPARE(window->CvChart->SeriesList().at(1)->YValue(0), 2e-10);
        QCOMPARE(window->DataStatusLabel->text(), "curve.csv: 2 点");
    }

    // A drag across the 1/C² panel from −3.1 V to −0.9 V takes the points from −3 to −1 V.
    void dragOnTheInverseSquarePanelChoosesTheRange() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        ChoosePicofarad(window);
        TChart* chart = window->InvC2Chart;
        const ChartLayout layout = chart->Layout();
        QVERIFY(layout.ranges);
        const int y = static_cast<int>(layout.plot.center().y());
        const QPoint from(static_cast<int>(layout.xMap.ToPixel(-3.1)), y);
        const QPoint to(static_cast<int>(layout.xMap.ToPixel(-0.9)), y);
        QTest::mousePress(chart, Qt::LeftButton, {}, from);
        QTest::mouseMove(chart, to);
        QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
        QCOMPARE(window->LowEdit->text(), "-3");
        QCOMPARE(window->HighEdit->text(), "-1");
        QCOMPARE(window->CountResult->text(), "9");
        QVERIFY(chart->AutomaticView()); // the drag chose a range, it did not zoom
    }

    void exportWritesTheFitAsCsv() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        ChoosePicofarad(window);
        Click(window->AutoButton);
        dialogs.answers.push_back(FileDialogChoice{folder.filePath("fit"), 0});
        Click(window->ExportButton);
        QFile written(folder.filePath("fit.csv"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray content = written.readAll();
        QVERIFY(content.startsWith("\xEF\xBB\xBF項目,値,標準誤差\r\nN_D (cm⁻³),"));
        QCOMPARE(content.count("\r\n"), 11 + 19);
        QCOMPARE(window->FitMessageLabel->text(), "「fit.csv」に書き出しました");
    }

    void exportToAFolderThatIsMissingIsShown() {
        AnalysisWindow* window = OpenWithFile(PicofaradFile());
        QVERIFY(window);
        ChoosePicofarad(window);
        Click(window->AutoButton);
        const QString target = folder.filePath("missing/fit.csv");
        dialogs.answers.push_back(FileDialogChoice{target, 0});
        Click(window->ExportButton);
        QCOMPARE(dialogs.messages.size(), 1u);
        QVERIFY2(
            dialogs.messages[0].text.startsWith("ファイル「" + target + "」に書き出せません: "),
            qPrintable(dialogs.messages[0].text));
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
