// Keyboard access to the File menu: Ctrl+O, Ctrl+S, Ctrl+Q and Alt+F, with the captions as laid
// out.

#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <optional>

class FileMenuKeysTest : public QObject {
    Q_OBJECT

    std::optional<WindowDriver> window;

    TForm1& Form() { return window->Window(); }

private slots:
    void init() {
        window.emplace();
        QVERIFY(window->Show());
    }
    void cleanup() { window.reset(); }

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
        QCOMPARE(window->Dialogs().requests.size(), std::size_t{1});
        QCOMPARE(window->Dialogs().requests.front().mode, mode);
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
        QVERIFY(window->Dialogs().requests.empty());
    }
};

QTEST_MAIN(FileMenuKeysTest)
#include "FileMenuKeysTest.moc"
