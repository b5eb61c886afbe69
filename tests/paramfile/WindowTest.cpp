// Save and Open through the real window: the user types into the fields, picks 保存 or 開く, and
// the file dialog is answered by the test. The last tests drive the real QFileDialog.

#include "chart/TChart.h"
#include "chart/TChartSeries.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/WindowTestCase.h"
#include "ui/QtUserDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QtTest>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

const std::string kExampleFile = "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n";
const QString kOpenFailure = QStringLiteral("ファイルのオープンに失敗しました!!");
const QString kWriteFailure = QStringLiteral("ファイルの書き込みに失敗しました!!");

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The first line of the notice after a file that did not give all five values.
QString ReadValues(int count) {
    return QStringLiteral("ファイルから読めた数値は 5 個のうち %1 個です。次の値は前のままです:\n")
        .arg(count);
}

const QString kAllKept = ReadValues(0) + "ドナー密度 N_D の仮数、比誘電率 ε、拡散電位 V_d、"
                                         "ドナー密度 N_D の指数、電極面積 S";

} // namespace

class ParameterFileWindowTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveThenOpenRoundTrip();
    void savingTwiceLeavesFiveLines();
    void nameWithoutExtensionStaysWithoutOne();
    void fieldNotANumberLeavesTheFileByteIdentical();
    void openExampleFileShowsFieldsPanelsAndCurves();
    void openingTwiceDoublesEveryBias();
    void shortFileRightAfterStartShowsTheDivision();
    void cancelDoesNothing_data();
    void cancelDoesNothing();
    void fileThatCannotBeOpenedGivesTheMessageAndTheWindowStays_data();
    void fileThatCannotBeOpenedGivesTheMessageAndTheWindowStays();
    void writeFailureKeepsTheOldFileAndSaysSo_data();
    void writeFailureKeepsTheOldFileAndSaysSo();
    void badContentsEndInAResult_data();
    void badContentsEndInAResult();
    void dialogsKeepTheirEntryAndShareTheFolder();

    void realDialogShowsTheTwoCaptionsFirstSelected();
    void realDialogAllFilesEntryListsEveryFile();
    void realDialogTakesATypedNameAsTyped();

private:
    std::string Path(const std::string& name) const { return folder->Path(name); }
    void Answer(const std::string& path, int filter = 0) {
        driver->Dialogs().Queue(ChooseName(Q(path), filter));
    }
    void CancelNext() { driver->Dialogs().Queue(Cancel()); }
    void SaveAs(const std::string& path) {
        Answer(path);
        driver->Window().Save1->trigger();
    }
    void OpenFile(const std::string& path) {
        Answer(path);
        driver->Window().Open1->trigger();
    }
    TChartSeries& CvSeries() const { return *driver->Window().Chart1->SeriesList().at(0); }
    TChartSeries& InvC2Series() const { return *driver->Window().Chart2->SeriesList().at(0); }
    QStringList MessageTexts() const {
        QStringList texts;
        for (const ShownMessage& message : driver->Dialogs().messages) {
            texts.append(message.text);
        }
        return texts;
    }
    // The window goes on after a message: it is shown, and a command button still computes.
    void VerifyWindowStaysUsable() {
        QVERIFY(driver->Window().isVisible());
        driver->TypeParameters(kFirstExample);
        Click(driver->Window().Button1);
        QCOMPARE(driver->Window().Edit11->text(), QString("9.52"));
    }
    std::optional<TemporaryFolder> folder;
    QtUserDialogs realDialogs;
};

void ParameterFileWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    umask(022);
}

void ParameterFileWindowTest::init() {
    folder.emplace();
    QVERIFY(OpenWindow());
}

void ParameterFileWindowTest::cleanup() {
    driver.reset();
    folder.reset();
}

void ParameterFileWindowTest::saveThenOpenRoundTrip() {
    driver->TypeParameters({.mantissa = "1.23456789",
                            .exponent = "16.5",
                            .permittivity = "11.9",
                            .potential = "-0.5",
                            .area = "0.00001"});
    SaveAs(Path("params.cpp"));
    QCOMPARE(Q(FileContent(Path("params.cpp"))),
             QString("1.23457\r\n11.9\r\n-0.5\r\n16.5\r\n1e-05\r\n"));
    QCOMPARE(driver->FormulaFields(),
             QStringList({"", "", "", "", "", ""})); // Save computes nothing

    driver->TypeParameters(
        {.mantissa = "7", .exponent = "7", .permittivity = "7", .potential = "7", .area = "7"});
    OpenFile(Path("params.cpp"));
    QCOMPARE(driver->InputFields(),
             QStringList({"1.2346", "11.9000", "-0.5000", "16.5000", "0.0000"}));
    QVERIFY(driver->Dialogs().messages.empty());
}

void ParameterFileWindowTest::savingTwiceLeavesFiveLines() {
    driver->TypeParameters(kFirstExample);
    SaveAs(Path("twice"));
    driver->TypeParameters({.mantissa = "2",
                            .exponent = "15",
                            .permittivity = "12.9",
                            .potential = "1.2",
                            .area = "0.5"});
    SaveAs(Path("twice"));
    QCOMPARE(Q(FileContent(Path("twice"))), QString("2\r\n12.9\r\n1.2\r\n15\r\n0.5\r\n"));
}

void ParameterFileWindowTest::nameWithoutExtensionStaysWithoutOne() {
    driver->TypeParameters(kFirstExample);
    SaveAs(Path("params")); // the first entry, source files, is still selected
    QCOMPARE(driver->Dialogs().requests.back().selectedFilter, 0);
    QCOMPARE(Q(FolderListing(folder->Root())), QString("params"));
    QCOMPARE(Q(FileContent(Path("params"))), Q(kExampleFile));
}

void ParameterFileWindowTest::fieldNotANumberLeavesTheFileByteIdentical() {
    WriteFileContent(Path("kept"), kExampleFile);
    driver->TypeParameters({.mantissa = "2",
                            .exponent = "16",
                            .permittivity = "11.9",
                            .potential = "abc",
                            .area = "1"});
    SaveAs(Path("kept"));
    QCOMPARE(MessageTexts(), QStringList({"'abc' は浮動小数点数ではありません."}));
    QCOMPARE(driver->Dialogs().messages.front().kind, MessageKind::Exception);
    QCOMPARE(Q(FileContent(Path("kept"))), Q(kExampleFile));
    QCOMPARE(Q(FolderListing(folder->Root())), QString("kept"));
}

void ParameterFileWindowTest::openExampleFileShowsFieldsPanelsAndCurves() {
    WriteFileContent(Path("example.cpp"), kExampleFile);
    OpenFile(Path("example.cpp"));
    QCOMPARE(driver->InputFields(),
             QStringList({"1.0000", "11.9000", "0.8000", "16.0000", "1.0000"}));
    QCOMPARE(driver->FormulaFields(),
             QStringList({"9.52", "0.8", "-3", "0.105042016806723", "0.8", "3"}));
    QCOMPARE(CvSeries().Count(), 16);
    QCOMPARE(InvC2Series().Count(), 16);
    for (int point = 0; point < 16; ++point) {
        QCOMPARE(CvSeries().XValue(point), InvC2Series().XValue(point));
    }
    QVERIFY(driver->Dialogs().messages.empty());
}

void ParameterFileWindowTest::openingTwiceDoublesEveryBias() {
    WriteFileContent(Path("example"), kExampleFile);
    OpenFile(Path("example"));
    OpenFile(Path("example"));
    QCOMPARE(driver->InputFields(),
             QStringList({"1.0000", "11.9000", "0.8000", "16.0000", "1.0000"}));
    QCOMPARE(CvSeries().Count(), 32);
    QCOMPARE(InvC2Series().Count(), 32);
    // Points are kept in ascending bias, so each bias now stands twice in a row.
    for (int point = 0; point < 32; point += 2) {
        QCOMPARE(CvSeries().XValue(point), CvSeries().XValue(point + 1));
        QCOMPARE(InvC2Series().YValue(point), InvC2Series().YValue(point + 1));
    }
}

void ParameterFileWindowTest::shortFileRightAfterStartShowsTheDivision() {
    WriteFileContent(Path("short"), "2 12.9 1.2");
    QStringList formulasWhileShown;
    driver->Dialogs().whileShown = [&] {
        formulasWhileShown = driver->FormulaFields();
    };
    OpenFile(Path("short"));
    QCOMPARE(MessageTexts(), QStringList({"0 による浮動小数点数除算.",
                                          ReadValues(3) + "ドナー密度 N_D の指数、電極面積 S"}));
    QCOMPARE(driver->Dialogs().messages.back().kind, MessageKind::Notice);
    QCOMPARE(driver->InputFields(),
             QStringList({"2.0000", "12.9000", "1.2000", "0.0000", "0.0000"}));
    QCOMPARE(formulasWhileShown, QStringList({"0", "1.2", "-19", "", "", ""}));
    QCOMPARE(CvSeries().Count(), 0);
    QCOMPARE(InvC2Series().Count(), 0);
}

void ParameterFileWindowTest::cancelDoesNothing_data() {
    QTest::addColumn<bool>("confirmedBefore");
    QTest::newRow("first use") << false;
    QTest::newRow("after a confirmed use") << true;
}

// Neither dialog reads or writes anything when cancelled, not even the file of an earlier use.
void ParameterFileWindowTest::cancelDoesNothing() {
    QFETCH(bool, confirmedBefore);
    driver->TypeParameters(kFirstExample);
    WriteFileContent(Path("opened"), kExampleFile);
    if (confirmedBefore) {
        SaveAs(Path("saved"));
        OpenFile(Path("opened"));
    }
    const QString listing = Q(FolderListing(folder->Root()));
    const int points = CvSeries().Count();

    driver->TypeParameters({.mantissa = "2",
                            .exponent = "15",
                            .permittivity = "12.9",
                            .potential = "1.2",
                            .area = "0.5"});
    CancelNext();
    driver->Window().Save1->trigger();
    CancelNext();
    driver->Window().Open1->trigger();

    QVERIFY(driver->Dialogs().messages.empty());
    QCOMPARE(Q(FolderListing(folder->Root())), listing);
    if (confirmedBefore) {
        QCOMPARE(Q(FileContent(Path("saved"))), Q(kExampleFile));
    }
    QCOMPARE(CvSeries().Count(), points);
    QCOMPARE(driver->InputFields(), QStringList({"2", "12.9", "1.2", "15", "0.5"}));
    QVERIFY(driver->Window().isVisible());
}

void ParameterFileWindowTest::fileThatCannotBeOpenedGivesTheMessageAndTheWindowStays_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("permissionsEnforced");
    QTest::newRow("open a missing file") << false << "missing" << false;
    QTest::newRow("open a folder") << false << "folder" << false;
    QTest::newRow("open /dev/zero") << false << "/dev/zero" << false;
    QTest::newRow("open a symbolic link loop") << false << "loop" << false;
    QTest::newRow("open an unreadable file") << false << "unreadable" << true;
    QTest::newRow("save into a read-only folder") << true << "read-only/params" << true;
    QTest::newRow("save into a missing folder") << true << "missing/params" << false;
    QTest::newRow("save onto a folder") << true << "folder" << false;
    QTest::newRow("save onto a symbolic link loop") << true << "loop" << false;
}

void ParameterFileWindowTest::fileThatCannotBeOpenedGivesTheMessageAndTheWindowStays() {
    QFETCH(bool, save);
    QFETCH(QString, name);
    QFETCH(bool, permissionsEnforced);
    std::filesystem::create_directory(Path("folder"));
    std::filesystem::create_directory(Path("read-only"));
    chmod(Path("read-only").c_str(), 0555);
    std::filesystem::create_symlink("loop", Path("loop"));
    WriteFileContent(Path("unreadable"), kExampleFile);
    chmod(Path("unreadable").c_str(), 0200);
    const std::string path = name.startsWith('/') ? name.toStdString() : Path(name.toStdString());

    driver->TypeParameters(kFirstExample);
    const QString listing = Q(FolderListing(folder->Root()));
    {
        std::optional<FilePermissionsEnforced> enforced;
        if (permissionsEnforced) {
            enforced.emplace();
        }
        save ? SaveAs(path) : OpenFile(path);
    }
    QCOMPARE(MessageTexts(), QStringList({kOpenFailure}));
    const ShownMessage& message = driver->Dialogs().messages.front();
    QCOMPARE(message.kind, MessageKind::Notice);
    QCOMPARE(message.caption, kTestIdentity.title);
    QCOMPARE(Q(FolderListing(folder->Root())), listing);
    QCOMPARE(Q(FolderListing(Path("read-only"))), QString());
    QCOMPARE(driver->InputFields(), QStringList({"1", "11.9", "0.8", "16", "1"}));
    QCOMPARE(CvSeries().Count(), 0);
    VerifyWindowStaysUsable();
}

void ParameterFileWindowTest::writeFailureKeepsTheOldFileAndSaysSo_data() {
    QTest::addColumn<bool>("fullDevice");
    QTest::newRow("/dev/full") << true;
    QTest::newRow("a full disk under an existing file") << false;
}

void ParameterFileWindowTest::writeFailureKeepsTheOldFileAndSaysSo() {
    QFETCH(bool, fullDevice);
    WriteFileContent(Path("old"), "old content");
    driver->TypeParameters(kFirstExample);
    if (fullDevice) {
        SaveAs("/dev/full");
    } else {
        const FileSizeLimit fullDisk(8);
        SaveAs(Path("old"));
    }
    QCOMPARE(MessageTexts(), QStringList({kWriteFailure}));
    QCOMPARE(driver->Dialogs().messages.front().kind, MessageKind::Notice);
    QCOMPARE(Q(FileContent(Path("old"))), QString("old content"));
    QCOMPARE(Q(FolderListing(folder->Root())), QString("old"));
    VerifyWindowStaysUsable();
}

void ParameterFileWindowTest::badContentsEndInAResult_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sparseSize");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("points"); // in each chart: 16 of the example file, and the new ones
    QTest::addColumn<QStringList>("messages");
    const QStringList kept = {"1.0000", "11.9000", "0.8000", "16.0000", "1.0000"};
    QTest::newRow("empty file") << "empty" << QByteArray() << qint64(0) << kept << 32
                                << QStringList{kAllKept};
    QTest::newRow("binary file") << "binary"
                                 << QByteArray("\x7F"
                                               "ELF\x02\x01\x01\0\0\0",
                                               10)
                                 << qint64(0) << kept << 32 << QStringList{kAllKept};
    QTest::newRow("PNG image") << "chart.png" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                               << qint64(0) << kept << 32 << QStringList{kAllKept};
    QTest::newRow("NUL bytes") << "nul" << QByteArray(64, '\0') << qint64(0) << kept << 32
                               << QStringList{kAllKept};
    QTest::newRow("gigabyte file")
        << "huge" << QByteArray() << (qint64(1) << 30) << kept << 32 << QStringList{kAllKept};
    QTest::newRow("a word third") << "word" << QByteArray("1 11.9 abc 16 1") << qint64(0) << kept
                                  << 32
                                  << QStringList{ReadValues(2) +
                                                 "拡散電位 V_d、ドナー密度 N_D の指数、電極面積 S"};
    QTest::newRow("non-ASCII name")
        << "パラメータ.txt" << QByteArray("2 12.9 1.2 15 0.5") << qint64(0)
        << QStringList({"2.0000", "12.9000", "1.2000", "15.0000", "0.5000"}) << 16 + 24
        << QStringList();
}

// After the example file, a file that gives fewer values keeps the others, shows the same again
// and says which were kept, in the simple message box after the command.
void ParameterFileWindowTest::badContentsEndInAResult() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(qint64, sparseSize);
    QFETCH(QStringList, fields);
    QFETCH(int, points);
    QFETCH(QStringList, messages);
    WriteFileContent(Path("example"), kExampleFile);
    OpenFile(Path("example"));
    const std::string path = Path(name.toStdString());
    WriteFileContent(path, content.toStdString());
    if (sparseSize > 0) {
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(sparseSize));
    }
    QStringList fieldsWhileShown;
    driver->Dialogs().whileShown = [&] {
        fieldsWhileShown = driver->InputFields();
    };
    OpenFile(path);
    QCOMPARE(MessageTexts(), messages);
    for (const ShownMessage& message : driver->Dialogs().messages) {
        QCOMPARE(message.kind, MessageKind::Notice);
        QCOMPARE(message.caption, kTestIdentity.title);
    }
    QCOMPARE(driver->InputFields(), fields);
    if (!messages.isEmpty()) {
        QCOMPARE(fieldsWhileShown, fields); // the box comes after the fields were written
    }
    QCOMPARE(CvSeries().Count(), points);
    QCOMPARE(InvC2Series().Count(), points);
}

void ParameterFileWindowTest::dialogsKeepTheirEntryAndShareTheFolder() {
    std::filesystem::create_directory(Path("sub"));
    driver->TypeParameters(kFirstExample);
    Answer(Path("sub/saved"), 1);
    driver->Window().Save1->trigger();
    CancelNext();
    driver->Window().Save1->trigger();
    WriteFileContent(Path("opened"), kExampleFile);
    Answer(Path("opened"), 0);
    driver->Window().Open1->trigger();
    driver->Window().Save1->trigger(); // cancelled: the queue is empty
    driver->Window().Open1->trigger();

    const std::vector<FileDialogRequest>& requests = driver->Dialogs().requests;
    QCOMPARE(requests.size(), std::size_t(5));
    const FileDialogRequest& first = requests[0];
    QCOMPARE(first.mode, FileDialogMode::Save);
    QCOMPARE(first.filters.size(), std::size_t(2));
    QCOMPARE(first.filters[0].caption, QString("ソースファイル(*.cpp,*.c,*.h)"));
    QCOMPARE(first.filters[0].patterns, QStringList({"*.cpp", "*.c", "*.h"}));
    QCOMPARE(first.filters[1].caption, QString("すべてのファイル(*,*)"));
    QCOMPARE(first.filters[1].patterns, QStringList({"*"}));
    QCOMPARE(first.selectedFilter, 0);
    QCOMPARE(first.folder, QString());

    const QString sub = QDir(Q(Path("sub"))).absolutePath();
    QCOMPARE(requests[1].selectedFilter, 1); // after the confirmed Save
    QCOMPARE(requests[1].folder, sub);
    // The first Open starts where Save saved, with its own entry; then Save starts where Open
    // opened, and a cancelled dialog changes neither.
    const QString root = QDir(Q(folder->Root())).absolutePath();
    QCOMPARE(requests[2].mode, FileDialogMode::Open);
    QCOMPARE(requests[2].selectedFilter, 0);
    QCOMPARE(requests[2].folder, sub);
    QCOMPARE(requests[3].selectedFilter, 1);
    QCOMPARE(requests[3].folder, root);
    QCOMPARE(requests[4].selectedFilter, 0);
    QCOMPARE(requests[4].folder, root);
}

void ParameterFileWindowTest::realDialogShowsTheTwoCaptionsFirstSelected() {
    TForm1 form(realDialogs, kTestIdentity);
    form.show();
    QStringList captions;
    int selected = -1;
    QString defaultSuffix = "unset";
    WhenFileDialogShown([&](QFileDialog& dialog) {
        const auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
        for (int index = 0; combo != nullptr && index < combo->count(); ++index) {
            captions.append(combo->itemText(index));
        }
        selected = combo != nullptr ? combo->currentIndex() : -1;
        defaultSuffix = dialog.defaultSuffix();
        dialog.reject();
    });
    form.Save1->trigger();
    QCOMPARE(captions, QStringList({"ソースファイル(*.cpp,*.c,*.h)", "すべてのファイル(*,*)"}));
    QCOMPARE(selected, 0);
    QCOMPARE(defaultSuffix, QString());
}

void ParameterFileWindowTest::realDialogAllFilesEntryListsEveryFile() {
    for (const char* name : {"a.cpp", "b.h", "params", "with,comma", "パラメータ.txt"}) {
        WriteFileContent(Path(name), kExampleFile);
    }
    TForm1 form(realDialogs, kTestIdentity);
    form.show();
    const QString root = Q(folder->Root());
    QStringList sourceFiles;
    QStringList allFiles;
    bool listedInTime = false;
    WhenFileDialogShown([&](QFileDialog& dialog) {
        dialog.setDirectory(root);
        listedInTime = QTest::qWaitFor([&] { return ListedNames(dialog).size() == 2; }, 5000);
        sourceFiles = ListedNames(dialog);
        auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down); // as the user picks the second entry
        listedInTime =
            listedInTime && QTest::qWaitFor([&] { return ListedNames(dialog).size() == 5; }, 5000);
        allFiles = ListedNames(dialog);
        dialog.reject();
    });
    form.Open1->trigger();
    QVERIFY(listedInTime);
    QCOMPARE(sourceFiles, QStringList({"a.cpp", "b.h"}));
    QCOMPARE(allFiles, QStringList({"a.cpp", "b.h", "params", "with,comma", "パラメータ.txt"}));
}

// Typed into the real dialog while the source-file entry is selected, "params" is saved as
// "params". The next Save starts in the folder of that use; the one after it with the entry that
// the second use confirmed.
void ParameterFileWindowTest::realDialogTakesATypedNameAsTyped() {
    std::filesystem::create_directory(Path("first"));
    TForm1 form(realDialogs, kTestIdentity);
    form.show();
    TypeParameters(form, kFirstExample);
    const QString first = QDir(Q(Path("first"))).absolutePath();
    const auto typeName = [](QFileDialog& dialog, const QString& text) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setFocus();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    };
    WhenFileDialogShown([&](QFileDialog& dialog) {
        dialog.setDirectory(first);
        typeName(dialog, "params");
    });
    form.Save1->trigger();
    QCOMPARE(Q(FolderListing(Path("first"))), QString("params"));
    QCOMPARE(Q(FileContent(Path("first/params"))), Q(kExampleFile));

    QString shownFolder;
    WhenFileDialogShown([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down); // as the user picks the all-files entry
        typeName(dialog, "other");
    });
    form.Save1->trigger();
    QCOMPARE(shownFolder, first);
    QCOMPARE(Q(FolderListing(Path("first"))), QString("other params"));

    int selected = -1;
    WhenFileDialogShown([&](QFileDialog& dialog) {
        selected = dialog.findChild<QComboBox*>("fileTypeCombo")->currentIndex();
        dialog.reject();
    });
    form.Save1->trigger();
    QCOMPARE(selected, 1);
}

QTEST_MAIN(ParameterFileWindowTest)
#include "WindowTest.moc"
