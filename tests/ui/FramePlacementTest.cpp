// Where the window opens on screens of every size: the frame at 227,184 when it fits there,
// moved just enough when it fits elsewhere, at the top-left corner and cut when it is larger.

#include "ui/FramePlacement.h"
#include "tests/support/WindowDriver.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>

class FramePlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fittedFrame_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        const QSize frame(830, 477);
        QTest::newRow("room to spare") << QRect(0, 0, 1280, 1024) << QRect({227, 184}, frame);
        QTest::newRow("exactly room") << QRect(0, 0, 1057, 661) << QRect({227, 184}, frame);
        QTest::newRow("too narrow there") << QRect(0, 0, 853, 683) << QRect({23, 184}, frame);
        QTest::newRow("too low there") << QRect(0, 0, 1024, 600) << QRect({194, 123}, frame);
        QTest::newRow("beside a panel on the left")
            << QRect(300, 0, 980, 1024) << QRect({300, 184}, frame);
        QTest::newRow("narrower than the frame") << QRect(0, 0, 640, 512) << QRect(0, 0, 640, 477);
        QTest::newRow("lower than the frame, under a top panel")
            << QRect(0, 30, 1280, 400) << QRect(0, 30, 830, 400);
        QTest::newRow("second screen to the right")
            << QRect(1280, 0, 1920, 1080) << QRect({1280, 184}, frame);
    }

    void fittedFrame() {
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(FittedFrame(QRect(227, 184, 830, 477), available), fitted);
    }

    // Also run at QT_SCALE_FACTOR 2, where the offscreen screen of 800 x 600 pixels has room
    // for 400 x 300: the window takes the whole area and scrolls its controls.
    void windowLiesOnItsScreen() {
        WindowDriver window;
        QVERIFY(window.Show());
        const TForm1& form = window.Window();
        const QRect available = form.screen()->availableGeometry();
        QCOMPARE(form.frameGeometry(), FittedFrame(QRect(227, 184, 830, 477), available));
        QVERIFY(available.contains(form.frameGeometry()));
        const QSize client = form.ClientArea->viewport()->size();
        QCOMPARE(form.ClientArea->horizontalScrollBar()->isVisible(), client.width() < 784);
        QCOMPARE(form.ClientArea->verticalScrollBar()->isVisible(), client.height() < 434);
    }
};

QTEST_MAIN(FramePlacementTest)
#include "FramePlacementTest.moc"
