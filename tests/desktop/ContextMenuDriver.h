#pragma once

// Opens a chart panel's context menu the way a right click without dragging does, and finds its
// entries by caption.

#include "chart/TChart.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// The press and release of the right button, with no move between, then the request that the
// window system sends after them. Returns the menu that popped up, or null.
inline QMenu* OpenContextMenu(TChart* chart, QPoint at = QPoint(200, 120)) {
    QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, chart->mapToGlobal(at));
    QApplication::sendEvent(chart, &request);
    return chart->findChild<QMenu*>("ChartContextMenu");
}

inline QAction* Entry(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            return action;
        }
    }
    return nullptr;
}

// Triggers the entry, which must be there and enabled, and closes the menu as a click does, so
// that the next request makes a new one.
inline bool Choose(QMenu* menu, const QString& caption) {
    QAction* action = Entry(menu, caption);
    if (!action || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}
