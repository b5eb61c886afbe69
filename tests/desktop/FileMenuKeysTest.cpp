// Keyboard access to the File menu: Ctrl+O, Ctrl+S, Ctrl+Q and Alt+F, with the captions as laid
// out.

#include "tests/support/WindowTestCase.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class FileMenuKeysTest : public WindowTestCase {
    Q_OBJECT

private slots:

    void captionsStayAsLaidOut() {
        QCOMPARE(Form().File1->title(), QStringLiteral("ファイル"));
        QCOMPARE(Form().Open1->text(), QStringLiteral("開く"));
        QCOMPARE(Form().Save1->text(), QStringLiteral("保存"));
        QCOMPARE(Form().Exit1->text(), QStringLiteral("終了"));
    }

    void keysOpenTheFileDialogs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<FileDialogMode>("mode");
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << FileDialogMode::Open;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << FileDialogMode::Save;
    }

    void keysOpenTheFileDialogs() {
        QFETCH(int, key);
        QFETCH(FileDialogMode, mode);
        QTest::keyClick(Form().Edit1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(driver->Dialogs().requests.size(), std::size_t{1});
        QCOMPARE(driver->Dialogs().requests.front().mode, mode);
    }

    void ctrlQClosesTheWindow() {
        QTest::keyClick(Form().Edit1, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!Form().isVisible());
    }

    void altFDropsTheMenuDown() {
        QVERIFY(!Form().File1->isVisible());
        QTest::keyClick(Form().Edit1, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(Form().File1->isVisible());
        QCOMPARE(Form().MainMenu2->activeAction(), Form().File1->menuAction());
        QCOMPARE(Form().File1->actions(),
                 QList<QAction*>({Form().Open1, Form().Save1, Form().Exit1}));
        QTest::keyClick(Form().File1, Qt::Key_Escape);
        QTRY_VERIFY(!Form().File1->isVisible());
        QVERIFY(driver->Dialogs().requests.empty());
    }
};

QTEST_MAIN(FileMenuKeysTest)
#include "FileMenuKeysTest.moc"
