// File failures through the real window: a write that fails in the middle of a save, a full
// device, a folder or a file that disappears between the dialog and the command, and a read
// error. Each must leave the old file intact, show the simple message box, change nothing on
// screen and leave the window usable.

#include "chart/TFastLineSeries.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/WindowTestCase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kOpenFailure = QStringLiteral("ファイルのオープンに失敗しました!!");
const QString kWriteFailure = QStringLiteral("ファイルの書き込みに失敗しました!!");
const QByteArray kExampleFile("1\r\n11.9\r\n0.8\r\n16\r\n1\r\n");

} // namespace

class FileFaultTest : public WindowTestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder;

    QString Path(const QString& name) const { return folder->filePath(name); }

    // The one message the command showed: the simple message box with this text.
    void ExpectNotice(const QString& text) {
        const std::vector<ShownMessage> messages = driver->Dialogs().TakeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages.front().kind, MessageKind::Notice);
        QCOMPARE(messages.front().caption, kTestIdentity.title);
        QCOMPARE(messages.front().text, text);
    }

    // After the failure the window still computes: the C-V button adds the 16 points of the
    // example to Chart1 and shows its coefficient.
    void ExpectUsable() {
        QVERIFY(driver->IsAlive());
        driver->TypeParameters(kFirstExample);
        const int before = driver->Window().Series2->Count();
        Click(driver->Window().Button1);
        QCOMPARE(driver->Window().Series2->Count(), before + 16);
        QCOMPARE(driver->Window().Edit11->text(), QStringLiteral("9.52"));
        QVERIFY(driver->Dialogs().TakeMessages().empty());
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(OpenWindow());
    }

    void cleanup() {
        QCOMPARE(driver->Dialogs().Unanswered(), 0);
        driver.reset();
        folder.reset();
    }

    void writeFailureInTheMiddleKeepsTheOldFile_data() {
        QTest::addColumn<int>("limit");
        QTest::newRow("first byte") << 0;
        QTest::newRow("after the first line") << 3;
        QTest::newRow("in the third number") << 14;
        QTest::newRow("all but the last byte") << 25;
    }

    // The new content "1.23457\r\n11.9\r\n0.8\r\n16\r\n1\r\n" is 27 bytes; the limit stops the
    // write after `limit` of them.
    void writeFailureInTheMiddleKeepsTheOldFile() {
        QFETCH(int, limit);
        const QString name = Path("params");
        driver->TypeParameters(kFirstExample);
        driver->Save(ChooseName(name));
        QVERIFY(driver->Dialogs().TakeMessages().empty());
        QCOMPARE(FileBytes(name), kExampleFile);

        Type(driver->Window().Edit1, "1.23456789");
        const WindowSnapshot before = driver->Snapshot();
        {
            const FileSizeLimit full(static_cast<std::size_t>(limit));
            driver->Save(ChooseName(name));
        }
        ExpectNotice(kWriteFailure);
        QCOMPARE(FileBytes(name), kExampleFile);
        // Nothing of the failed attempt is left beside the file.
        QCOMPARE(
            QDir(folder->path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"params"});
        QCOMPARE(driver->Snapshot(), before);

        driver->Save(ChooseName(name));
        QVERIFY(driver->Dialogs().TakeMessages().empty());
        QCOMPARE(FileBytes(name), QByteArray("1.23457\r\n11.9\r\n0.8\r\n16\r\n1\r\n"));
        ExpectUsable();
    }

    void fullDeviceReportsTheWriteFailure() {
        driver->TypeParameters(kFirstExample);
        const WindowSnapshot before = driver->Snapshot();
        driver->Save(ChooseName("/dev/full"));
        ExpectNotice(kWriteFailure);
        QCOMPARE(driver->Snapshot(), before);
        ExpectUsable();
    }

    // The folder chosen in the dialog is removed before the command writes into it.
    void folderRemovedBeforeTheSave() {
        driver->TypeParameters(kFirstExample);
        QVERIFY(QDir(folder->path()).mkdir("chosen"));
        const QString name = Path("chosen/params");
        const WindowSnapshot before = driver->Snapshot();
        driver->Save([&](const FileDialogRequest& request) {
            QDir(Path("chosen")).removeRecursively();
            return ChooseName(name)(request);
        });
        ExpectNotice(kOpenFailure);
        QVERIFY(!QFile::exists(name));
        QCOMPARE(driver->Snapshot(), before);
        ExpectUsable();
    }

    // The file chosen in the dialog is deleted before the command reads it.
    void fileRemovedBeforeTheOpen() {
        const QString name = Path("params");
        driver->TypeParameters({.mantissa = "2",
                                .exponent = "17",
                                .permittivity = "12.9",
                                .potential = "1.2",
                                .area = "3.14"});
        driver->Save(ChooseName(name));
        driver->TypeParameters(kFirstExample);
        Click(driver->Window().Button1);
        Click(driver->Window().Button2);
        QVERIFY(driver->Dialogs().TakeMessages().empty());
        const WindowSnapshot before = driver->Snapshot();

        driver->Open([&](const FileDialogRequest& request) {
            QFile::remove(name);
            return ChooseName(name)(request);
        });
        ExpectNotice(kOpenFailure);
        QCOMPARE(driver->Snapshot(), before);
        ExpectUsable();
    }

    // The kernel fails the very first read of this file with EIO: it opens, but cannot be read.
    void readErrorChangesNothing() {
        driver->TypeParameters(kFirstExample);
        Click(driver->Window().Button1);
        QVERIFY(driver->Dialogs().TakeMessages().empty());
        const WindowSnapshot before = driver->Snapshot();

        driver->Open(ChooseName("/proc/self/mem"));
        ExpectNotice(kOpenFailure);
        QCOMPARE(driver->Snapshot(), before);
        ExpectUsable();
    }
};

QTEST_MAIN(FileFaultTest)
#include "FileFaultTest.moc"
