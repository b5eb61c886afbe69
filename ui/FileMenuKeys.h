#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Keyboard access to the File menu, leaving its captions as they are: Ctrl+O opens, Ctrl+S
// saves, Ctrl+Q exits, and Alt+F drops the menu down (its caption marks no accelerator).
void AddFileMenuKeys(QWidget& window, QMenuBar& menuBar, QMenu& fileMenu, QAction& open,
                     QAction& save, QAction& exit);
