// The window's library (junction-cv-window.so): the application object, Qt's translation of its
// own dialogs, the main window with the measured-data analysis, and the event loop. The program
// entry loads it only when a window is wanted (app/WindowLibrary.h).

#include "app/WindowEntry.h"
#include "ui/IgnoredArguments.h"
#include "ui/ProgramEntry.h"
#include "ui/QtUserDialogs.h"
#include "ui/analysis/MeasuredDataAnalysis.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int RunWindowProgram(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ReportIgnoredArguments(argc, argv);
    // The interface is Japanese whatever the locale, so Qt's own dialog texts ("Save As",
    // "Cancel") are too. Without the translation package they stay in English.
    QTranslator qtTranslation;
    if (qtTranslation.load(QStringLiteral("qtbase_ja"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    QtUserDialogs dialogs;
    return RunProgram(application, dialogs, AttachMeasuredDataAnalysis);
}
