// The analysis window's session files, offscreen through the real main window: an analysis saved
// and opened again shows the same table and the same plots, also once its files are gone; a
// damaged file changes nothing; a changed file is offered to be read again; an analysis not saved
// is asked about before it would go, and no file is written over without a word. The report of
// what the window shows, as PDF, HTML and on a printer.

#include "analysis/session/SessionFile.h"
#include "chart/TChart.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/WindowTestCase.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/ImportDialog.h"
#include "ui/analysis/MeasuredDataAnalysis.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <optional>

namespace {

QByteArray Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, static_cast<int>(result.ptr - buffer));
}

// A junction measured at two frequencies in pF, with a little noise and a metadata block.
QByteArray TwoFrequencies(double density) {
    QByteArray text = "Area (mm2): 0.785\nV,C (pF),f (Hz)\n";
    for (const double frequency : {1e3, 1e6}) {
        const TrueJunction junction{density, 0.75, 11.9, 0.785};
        for (const MeasuredPoint& point :
             WithNoise(SyntheticCurve(junction, -3.0, 0.4, 29), 2e-3, 11)) {
            text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "," +
                    Number(frequency) + "\n";
        }
    }
    return text;
}

QByteArray OneCurve() {
    QByteArray text;
    for (const MeasuredPoint& point : SyntheticCurve({4e15, 0.6, 12.9, 1.0}, -5.0, 0.3, 41)) {
        text += Number(point.voltage) + "\t" + Number(point.capacitance) + "\n";
    }
    return text;
}

bool Settled(AnalysisWindow* window) {
    return QTest::qWaitFor([window] { return !window->Working(); });
}

std::vector<QImage> Plots(AnalysisWindow* window) {
    std::vector<QImage> images;
    for (TChart* chart :
         {window->CvChart, window->InvC2Chart, window->ResidualChart, window->ProfileChart,
          window->DensityTrendChart, window->PotentialTrendChart}) {
        images.push_back(chart->grab().toImage());
    }
    return images;
}

} // namespace

class SessionWindowTest : public WindowTestCase {
    Q_OBJECT

private:
    std::optional<QTemporaryDir> folder; // one for each test function

    QString Path(const QString& name) { return folder->filePath(name); }

    QString WriteFile(const QString& name, const QByteArray& content) {
        WriteFileContent(QFile::encodeName(Path(name)).toStdString(), content.toStdString());
        return Path(name);
    }

    AnalysisWindow* Analysis() { return Form().findChild<AnalysisWindow*>(); }

    // ε_r 11.9 and S 1 typed in the main window, the analysis opened with Ctrl+M.
    AnalysisWindow* Open() {
        Type(Form().Edit2, "11.9");
        Type(Form().Edit5, "1");
        QTest::keyClick(&Form(), Qt::Key_M, Qt::ControlModifier);
        return Analysis();
    }

    // Two files read at once, then a third through the import dialog; 自動 for all, an own
    // range for one, one hidden, the C–V plot zoomed, the model drawn.
    AnalysisWindow* Afternoon() {
        AnalysisWindow* window = Open();
        if (!window) {
            return nullptr;
        }
        Dialogs().QueueFiles({WriteFile("lot7/a.csv", TwoFrequencies(1e16)),
                              WriteFile("lot7/b.csv", TwoFrequencies(2e16))});
        Click(window->ImportFileButton);
        if (!Settled(window)) {
            return nullptr;
        }
        Dialogs().Queue(ChooseName(WriteFile("lot7/gaas.txt", OneCurve()), 0));
        Click(window->ImportFileButton);
        if (!window->OpenImport()) {
            return nullptr;
        }
        Click(window->OpenImport()->LoadButton);
        Click(window->AutoButton);
        if (!Settled(window)) {
            return nullptr;
        }
        window->CurveList->setCurrentRow(1);
        window->OwnRangeBox->setChecked(true);
        Type(window->LowEdit, "-2");
        Type(window->HighEdit, "0");
        Click(window->FitButton);
        window->CurveList->item(2)->setCheckState(Qt::Unchecked);
        Type(window->ModelLowEdit, "-3");
        Type(window->ModelHighEdit, "0.3");
        Form().Edit1->setText("1");
        Form().Edit4->setText("16");
        Form().Edit3->setText("0.8");
        Click(window->ModelButton);
        window->CvChart->SetUserView({{-2.5, 0.2}, {20, 90}});
        return Settled(window) ? window : nullptr;
    }

    QByteArray ExportedCsv(AnalysisWindow* window, const QString& name) {
        Dialogs().Queue(ChooseName(Path(name), 0));
        Click(window->ExportResultsButton);
        return QByteArray::fromStdString(FileContent(QFile::encodeName(Path(name)).toStdString()));
    }

    // The keys go where the user's would: to the widget with the focus in the active window.
    static void PressInWindow(AnalysisWindow* window, Qt::Key key) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }

    void SaveWithKeys(AnalysisWindow* window, const QString& name) {
        Dialogs().Queue(ChooseName(Path(name), 0));
        PressInWindow(window, Qt::Key_S);
    }

    // Over an analysis not saved, with its question answered.
    void OpenWithKeys(AnalysisWindow* window, const QString& name,
                      std::optional<int> unsavedAnswer = {}) {
        if (unsavedAnswer) {
            Dialogs().QueueAnswer(unsavedAnswer);
        }
        Dialogs().Queue(ChooseName(Path(name), 0));
        PressInWindow(window, Qt::Key_O);
    }

    QByteArray Bytes(const QString& name) {
        return QByteArray::fromStdString(FileContent(QFile::encodeName(Path(name)).toStdString()));
    }

private slots:
    void init() {
        folder.emplace();
        QVERIFY(folder->isValid());
        QVERIFY(QDir(folder->path()).mkpath("lot7"));
        driver.emplace();
        AttachMeasuredDataAnalysis(Form().Link());
        QVERIFY(driver->Show());
    }

    // The whole afternoon kept: after the files moved away, the same CSV and the same pixels.
    void reopenedAnalysisShowsTheSameTableAndPlotsWithoutItsFiles() {
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        const QByteArray before = ExportedCsv(window, "before.csv");
        QCOMPARE(before.count('\n'), 6);
        QVERIFY2(before.contains("\na.csv,1 MHz,,1e+06,16,-2,0,"), before.constData());
        const std::vector<QImage> plotsBefore = Plots(window);
        SaveWithKeys(window, "afternoon");
        QVERIFY(QFile::exists(Path("afternoon.json")));
        QVERIFY(Dialogs().messages.empty());
        QCOMPARE(window->windowTitle(), "測定データの解析 — afternoon.json");
        QVERIFY(QDir(folder->path()).rename("lot7", "archived"));

        Click(window->RemoveAllButton);
        window->CvChart->UndoZoom();
        OpenWithKeys(window, "afternoon.json");
        QVERIFY(Settled(window));
        QVERIFY(Dialogs().messages.empty());
        QCOMPARE(ExportedCsv(window, "after.csv"), before);
        const std::vector<QImage> plotsAfter = Plots(window);
        for (std::size_t index = 0; index < plotsBefore.size(); ++index) {
            QVERIFY2(plotsAfter[index] == plotsBefore[index], std::to_string(index).c_str());
        }
        QCOMPARE(window->CurveList->item(2)->checkState(), Qt::Unchecked);
        QVERIFY(window->ReimportPanel->isHidden());
        QVERIFY(window->SourceNoteLabel->isVisible());
        QCOMPARE(window->SourceNoteLabel->text(),
                 "元の場所にないファイルは、保存した点を使っています: a.csv、b.csv、gaas.txt");
        // Opening can be undone, as removing was.
        PressInWindow(window, Qt::Key_Z);
        QVERIFY(!window->Session().HasData());
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window->Session().Curves().size(), 5u);
    }

    void refusedFileLeavesTheAnalysis_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated")
            << QByteArray(R"({"format": "junction-cv-session", "version": 1, "curves": [)")
            << "JSON として読めません (1 行 60 列): unexpected end of input; expected '[', '{', "
               "or a literal.";
        QTest::newRow("future")
            << QByteArray(R"({"format": "junction-cv-session", "version": 7})")
            << "この解析ファイルは版 7 で、このプログラムが読めるのは版 1 までです.";
        QTest::newRow("deep") << QByteArray(200, '[') << "入れ子が深すぎます (16 段まで)";
        QTest::newRow("wrongType")
            << QByteArray(R"({"format": "junction-cv-session", "version": 1, "selected": "x"})")
            << "selected は範囲内の整数ではありません.";
    }

    void refusedFileLeavesTheAnalysis() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        const QByteArray before = ExportedCsv(window, "before.csv");
        const QString path = WriteFile("bad.json", content);
        OpenWithKeys(window, "bad.json", 1); // 保存しない
        QCOMPARE(Dialogs().questions.size(), 1u);
        QCOMPARE(Dialogs().messages.size(), 1u);
        QCOMPARE(Dialogs().messages[0].kind, MessageKind::Exception);
        QCOMPARE(Dialogs().messages[0].text,
                 QStringLiteral("解析ファイル「%1」を開けません: %2").arg(path, reason));
        QVERIFY(Settled(window));
        QCOMPARE(ExportedCsv(window, "after.csv"), before);
        QCOMPARE(window->windowTitle(), "測定データの解析");
    }

    void changedFileIsOfferedToBeReadAgain_data() {
        QTest::addColumn<bool>("reimport");
        QTest::newRow("keep") << false;
        QTest::newRow("reimport") << true;
    }

    void changedFileIsOfferedToBeReadAgain() {
        QFETCH(bool, reimport);
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        const QByteArray before = ExportedCsv(window, "before.csv");
        SaveWithKeys(window, "kept.json");
        WriteFile("lot7/b.csv", TwoFrequencies(3e16));
        OpenWithKeys(window, "kept.json");
        QVERIFY(Settled(window));
        QVERIFY(window->ReimportPanel->isVisible());
        QVERIFY(
            window->ReimportLabel->text().startsWith("「b.csv」は保存したときから変わっています"));
        Click(reimport ? window->ReimportButton : window->KeepPointsButton);
        QVERIFY(Settled(window));
        QVERIFY(window->ReimportPanel->isHidden());
        const QList<QByteArray> rows = before.split('\n');
        const QList<QByteArray> rowsAfter = ExportedCsv(window, "after.csv").split('\n');
        QCOMPARE(rowsAfter.size(), rows.size());
        for (qsizetype row = 0; row < rows.size(); ++row) {
            // Only b.csv's rows change, and only when it is read again.
            QCOMPARE(rowsAfter[row] == rows[row], !reimport || !rows[row].startsWith("b.csv"));
        }
        QCOMPARE(window->CurveList->item(2)->checkState(), Qt::Unchecked);
    }

    // The main window closed with an analysis not saved: 保存 saves it (asking for a name) and
    // the program ends, 保存しない ends it, キャンセル and a box closed otherwise keep it.
    void quittingAsksAboutAnAnalysisNotSaved_data() {
        QTest::addColumn<int>("answer"); // the button; -1: the box closed
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << 0 << true << true;
        QTest::newRow("discard") << 1 << true << false;
        QTest::newRow("cancel") << 2 << false << false;
        QTest::newRow("closed") << -1 << false << false;
    }

    void quittingAsksAboutAnAnalysisNotSaved() {
        QFETCH(int, answer);
        QFETCH(bool, quits);
        QFETCH(bool, saved);
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        Dialogs().QueueAnswer(answer < 0 ? std::nullopt : std::optional(answer));
        Dialogs().Queue(ChooseName(Path("quit"), 0));
        QCOMPARE(Form().close(), quits);
        QCOMPARE(Dialogs().questions.size(), 1u);
        QCOMPARE(Dialogs().questions[0].caption, "Junction-cv");
        QCOMPARE(Dialogs().questions[0].text,
                 "この解析 (曲線 5 本) はまだ保存していません。保存しますか?\n"
                 "保存しなければ、この解析は失われます。");
        QCOMPARE(Dialogs().questions[0].buttons, (QStringList{"保存", "保存しない", "キャンセル"}));
        QCOMPARE(QFile::exists(Path("quit.json")), saved);
        QVERIFY(Dialogs().messages.empty());
    }

    // Saved, then opened: nothing to ask until something changes; a change is asked about by
    // the file's name, and an empty analysis never.
    void onlyWhatChangedSinceItWasSavedIsAskedAbout() {
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        SaveWithKeys(window, "kept.json");
        QVERIFY(window->MayDiscard());
        OpenWithKeys(window, "kept.json");
        QVERIFY(Settled(window));
        QVERIFY(window->MayDiscard());
        QVERIFY(Dialogs().questions.empty());
        window->CurveList->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!window->MayDiscard()); // unanswered: the box closed
        QCOMPARE(Dialogs().questions.back().text,
                 "解析「kept.json」は保存したあとで変わっています。変更を保存しますか?\n"
                 "保存しなければ、保存したあとの変更は失われます。");
        Click(window->RemoveAllButton);
        QVERIFY(window->MayDiscard());
        QCOMPARE(Dialogs().questions.size(), 1u);
        QCOMPARE(window->windowTitle(), "測定データの解析"); // the next save asks for a name
    }

    // Ctrl+S writes to the file last saved or opened, without a dialog; 名前を付けて解析を保存
    // asks before it writes over another file; a write that fails says why, and the analysis
    // stays with the file it had.
    void savesGoWhereTheUserSaid() {
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        SaveWithKeys(window, "mine.json");
        const QByteArray first = Bytes("mine.json");
        QVERIFY(first.startsWith("{\n  \"format\": \"junction-cv-session\",\n  \"version\": 1,"));
        window->CurveList->item(0)->setCheckState(Qt::Unchecked);
        const std::size_t dialogs = Dialogs().requests.size();
        PressInWindow(window, Qt::Key_S);
        QCOMPARE(Dialogs().requests.size(), dialogs);
        QVERIFY(Bytes("mine.json") != first);
        QVERIFY(window->MayDiscard());

        WriteFile("other.json", "the user's own");
        Dialogs().QueueAnswer(1); // キャンセル
        Dialogs().Queue(ChooseName(Path("other.json"), 0));
        window->SaveSessionAsAction->trigger();
        QCOMPARE(Dialogs().questions.back().text,
                 QStringLiteral("「%1」はもうあります。置き換えますか?").arg(Path("other.json")));
        QCOMPARE(Bytes("other.json"), "the user's own");

        Dialogs().Queue(ChooseName(Path("gone/x.json"), 0));
        window->SaveSessionAsAction->trigger();
        QCOMPARE(Dialogs().messages.size(), 1u);
        QVERIFY2(Dialogs().messages[0].text.startsWith(
                     QStringLiteral("ファイル「%1」に書き出せません: ").arg(Path("gone/x.json"))),
                 qPrintable(Dialogs().messages[0].text));
        QCOMPARE(window->SessionFile(), Path("mine.json"));
        QCOMPARE(window->windowTitle(), "測定データの解析 — mine.json");
    }

    // レポートを書き出す by the chosen type (a name without suffix takes it) and 印刷 on the
    // printer the print dialog set up: the same pages; the HTML holds its six plots.
    void reportIsWrittenAndPrinted() {
        AnalysisWindow* window = Afternoon();
        QVERIFY(window);
        Dialogs().Queue(ChooseName(Path("lot7-report"), 0));
        window->ReportAction->trigger();
        const QByteArray pdf = Bytes("lot7-report.pdf");
        QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(20).constData());
        Dialogs().Queue(ChooseName(Path("lot7-report"), 1));
        window->ReportAction->trigger();
        const QByteArray html = Bytes("lot7-report.html");
        QCOMPARE(html.count("<svg"), 6);
        QVERIFY(html.contains("<td>a.csv 1 kHz</td><td>0.785</td><td>11.9</td><td>自動</td>"));
        QVERIFY(html.contains(
            "<td>a.csv 1 MHz</td><td>0.785</td><td>11.9</td><td>-2 〜 0 V (この曲線だけ)</td>"));
        Dialogs().QueuePrinter([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path("printed.pdf"));
            return true;
        });
        window->PrintAction->trigger();
        QVERIFY(Bytes("printed.pdf").startsWith("%PDF-"));
        QVERIFY(Dialogs().messages.empty());
        window->PrintAction->trigger(); // the print dialog cancelled: nothing
        QCOMPARE(Dialogs().Unanswered(), 1);
        QVERIFY(Dialogs().messages.empty());
    }
};

QTEST_MAIN(SessionWindowTest)
#include "SessionWindowTest.moc"
