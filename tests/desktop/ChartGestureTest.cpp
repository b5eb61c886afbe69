// The mouse on a panel of the real window, its events sent through the window system as a
// user's are (Qt's offscreen platform, which, like X11 and Wayland, asks for the context menu at
// the right button's press): a right drag scrolls and opens no menu, a right click opens the
// menu at its release, and however the menu closes, the next left drag zooms.

#include "chart/TChart.h"
#include "tests/support/ContextMenuDriver.h"
#include "tests/support/WindowTestCase.h"

#include <QMenu>
#include <QTest>
#include <QWindow>

enum class MenuEnd { Escape, EntryChosen, ClickElsewhere, WindowDeactivated };
Q_DECLARE_METATYPE(MenuEnd)

namespace {

const QString kCopy = QStringLiteral("画像をコピー");

double Width(const ValueRange& range) {
    return range.high - range.low;
}

QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class ChartGestureTest : public WindowTestCase {
    Q_OBJECT

private:
    TChart* Chart() { return Form().Chart1; }
    QWindow* Handle() { return Form().windowHandle(); }

    ValueRange XRange() { return Chart()->Layout().ranges->x; }

    // A point of the plot area, given as fractions of its width and height, in the window.
    QPoint At(double across, double down) {
        const QRectF plot = Chart()->Layout().plot;
        const QPointF inChart(plot.left() + across * plot.width(),
                              plot.top() + down * plot.height());
        return Chart()->mapTo(&Form(), inChart.toPoint());
    }

    void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(Handle(), button, {}, at); }
    void Release(Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(Handle(), button, {}, at);
    }
    void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
        Press(button, from);
        QTest::mouseMove(Handle(), (from + to) / 2);
        QTest::mouseMove(Handle(), to);
        Release(button, to);
    }
    void Zoom(QPoint from, QPoint to) { Drag(Qt::LeftButton, from, to); }

    void Close(QMenu* menu, MenuEnd end) {
        switch (end) {
        case MenuEnd::Escape:
            QTest::keyClick(menu, Qt::Key_Escape);
            break;
        case MenuEnd::EntryChosen:
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(Entry(menu, kCopy)).center());
            break;
        case MenuEnd::ClickElsewhere: // on the empty window left of Button2
            QTest::mouseClick(Handle(), Qt::LeftButton, {},
                              Form().Button2->mapTo(&Form(), QPoint(-40, 5)));
            break;
        case MenuEnd::WindowDeactivated: {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            Form().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&Form()));
            break;
        }
        }
    }

private slots:
    void init() {
        QVERIFY(OpenWindow());
        driver->TypeParameters(kFirstExample);
        Click(Form().Button1);
        QVERIFY(Chart()->AutomaticView());
    }

    void cleanup() {
        if (QMenu* menu = OpenMenu()) {
            menu->close();
        }
        driver.reset();
    }

    void rightDragScrollsWithoutAMenu() {
        const ChartLayout before = Chart()->Layout();
        const QPoint from = At(0.5, 0.5);
        Press(Qt::RightButton, from);
        QVERIFY(!OpenMenu());
        QTest::mouseMove(Handle(), from + QPoint(20, 0));
        QTest::mouseMove(Handle(), from + QPoint(40, 0));
        Release(Qt::RightButton, from + QPoint(40, 0));
        QVERIFY(!OpenMenu());

        QVERIFY(!Chart()->AutomaticView());
        const double shift = 40 * Width(before.ranges->x) / before.plot.width();
        QVERIFY(std::abs(XRange().low - (before.ranges->x.low - shift)) < 1e-9);
        QVERIFY(std::abs(Width(XRange()) - Width(before.ranges->x)) < 1e-9);
        QCOMPARE(Chart()->Layout().ranges->y.low, before.ranges->y.low);
    }

    void rightClickOpensTheMenuAtTheRelease() {
        const QPoint at = At(0.3, 0.2);
        Press(Qt::RightButton, at);
        QVERIFY(!OpenMenu());
        Release(Qt::RightButton, at + QPoint(1, 1)); // a hand's tremor is still a click
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString("ChartContextMenu"));
        QCOMPARE(menu->pos(), Form().mapToGlobal(at + QPoint(1, 1)));
        QVERIFY(Chart()->AutomaticView());
        // A window system that asks for the menu at the release (Windows) opens no second one.
        QContextMenuEvent request(QContextMenuEvent::Mouse, Chart()->mapFrom(&Form(), at),
                                  Form().mapToGlobal(at));
        QApplication::sendEvent(Chart(), &request);
        QCOMPARE(Chart()->findChildren<QMenu*>("ChartContextMenu").size(), 1);
    }

    void afterTheMenuALeftDragZoomsAndUndoes_data() {
        QTest::addColumn<MenuEnd>("end");
        QTest::newRow("Esc") << MenuEnd::Escape;
        QTest::newRow("entry chosen") << MenuEnd::EntryChosen;
        QTest::newRow("click elsewhere") << MenuEnd::ClickElsewhere;
        QTest::newRow("window deactivated") << MenuEnd::WindowDeactivated;
    }

    void afterTheMenuALeftDragZoomsAndUndoes() {
        QFETCH(MenuEnd, end);
        Zoom(At(0.1, 0.1), At(0.9, 0.9));
        const double zoomed = Width(XRange());
        QVERIFY(zoomed < 0.75 * 0.9);

        Press(Qt::RightButton, At(0.5, 0.5));
        Release(Qt::RightButton, At(0.5, 0.5));
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        Close(menu, end);
        QTRY_VERIFY(!OpenMenu());
        QCOMPARE(Width(XRange()), zoomed);

        Zoom(At(0.2, 0.2), At(0.6, 0.6));
        QVERIFY(Width(XRange()) < zoomed * 0.5);
        Zoom(At(0.6, 0.6), At(0.2, 0.2));
        QVERIFY(Chart()->AutomaticView());
    }

    // The menu key opens the field's own menu, which takes the mouse: the release of a left drag
    // then goes to that menu, and the panel drops the drag at the next press. X11 turns the key
    // into this request to the focus widget; the offscreen platform does not, so it is sent here.
    void menuKeyDuringADragLeavesNoDrag() {
        Form().Edit1->setFocus();
        Press(Qt::LeftButton, At(0.2, 0.2));
        QTest::mouseMove(Handle(), At(0.4, 0.4));
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  Form().Edit1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Form().Edit1, &menuKey);
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        Release(Qt::LeftButton, At(0.4, 0.4));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!OpenMenu());

        Zoom(At(0.6, 0.6), At(0.8, 0.8));
        QVERIFY(!Chart()->AutomaticView());
        QVERIFY(XRange().low > 0.75 * 0.55);
    }
};

QTEST_MAIN(ChartGestureTest)
#include "ChartGestureTest.moc"
