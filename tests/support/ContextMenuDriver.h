#pragma once

// Opens a chart panel's context menu the way a right click without dragging does, and chooses
// its entries by caption with a click, as the user does.

#include "chart/TChart.h"

#include <QAction>
#include <QMenu>
#include <QString>

// The press and release of the right button, with no move between, then the request that the
// window system sends after them. Returns the menu that popped up, or null.
QMenu* OpenContextMenu(TChart* chart, QPoint at = QPoint(200, 120));

// The entry with this caption, or null.
QAction* Entry(QMenu* menu, const QString& caption);

// Clicks the entry, which must be there and enabled, and lets the menu go as a click does, so
// that the next request makes a new one. False when the entry is missing, disabled or the click
// did not trigger it.
bool Choose(QMenu* menu, const QString& caption);
