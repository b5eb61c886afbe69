#include "ui/FileMenuKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

void AddFileMenuKeys(QWidget& window, QMenuBar& menuBar, QMenu& fileMenu, QAction& open,
                     QAction& save, QAction& exit) {
    // Fixed keys rather than the platform's standard ones, which differ between desktops.
    open.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    exit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    auto* dropDown = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), &window);
    dropDown->setObjectName("File1DropDown");
    QObject::connect(dropDown, &QShortcut::activated, &menuBar,
                     [&menuBar, &fileMenu] { menuBar.setActiveAction(fileMenu.menuAction()); });
}
