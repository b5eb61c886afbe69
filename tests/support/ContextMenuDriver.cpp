#include "tests/support/ContextMenuDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>

QMenu* OpenContextMenu(TChart* chart, QPoint at) {
    QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, chart->mapToGlobal(at));
    QApplication::sendEvent(chart, &request);
    return chart->findChild<QMenu*>("ChartContextMenu");
}

QAction* Entry(QMenu* menu, const QString& caption) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            return action;
        }
    }
    return nullptr;
}

bool Choose(QMenu* menu, const QString& caption) {
    QAction* action = Entry(menu, caption);
    if (action == nullptr || !action->isEnabled()) {
        return false;
    }
    bool triggered = false;
    const QMetaObject::Connection noted =
        QObject::connect(action, &QAction::triggered, [&triggered] { triggered = true; });
    const QPointer<QMenu> shown = menu;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QObject::disconnect(noted);
    if (shown) {
        shown->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return triggered;
}
