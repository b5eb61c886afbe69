#pragma once

#include <QStringList>

struct MainWindowLink;

// Adds the measured-data analysis to the main window: the entry "測定データの解析..." in the
// context menu of both chart panels, and Ctrl+M. The analysis window is made on first use, is
// owned by the main window and keeps its data until the program ends; when the main window is
// closed with an analysis not saved, the user is asked to save it, leave it or stay. Its dialogs
// and its exception display go through the main window's seam. Files given (the command line's) are
// read once the program's event loop runs, each as the import dialog proposes it, in a window
// opened for them; one that cannot be read is named in a message and the others load.
void AttachMeasuredDataAnalysis(const MainWindowLink& mainWindow, const QStringList& files = {});
