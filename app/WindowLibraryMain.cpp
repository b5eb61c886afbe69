// The window's library (junction-cv-window.so): the application object, Qt's translation of its
// own dialogs, the main window with the measured-data analysis (which reads the files named on
// the command line), and the event loop; and the command "report", which draws as the window
// does without opening one. The program entry loads it only when a window is wanted or the
// report drawn (app/WindowLibrary.h).

#include "app/WindowEntry.h"
#include "ui/CommandLineFiles.h"
#include "ui/MainWindowLink.h"
#include "ui/ProgramEntry.h"
#include "ui/QtUserDialogs.h"
#include "ui/analysis/MeasuredDataAnalysis.h"
#include "ui/analysis/report/ReportCommand.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int RunWindowProgram(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList files = TakeFileArguments(argc, argv);
    // The interface is Japanese whatever the locale, so Qt's own dialog texts ("Save As",
    // "Cancel") are too. Without the translation package they stay in English.
    QTranslator qtTranslation;
    if (qtTranslation.load(QStringLiteral("qtbase_ja"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    QtUserDialogs dialogs;
    return RunProgram(application, dialogs, [&files](const MainWindowLink& mainWindow) {
        AttachMeasuredDataAnalysis(mainWindow, files);
    });
}

int RunReportProgram(int argc, char* argv[]) {
    return RunReportCommand(std::vector<std::string>(argv, argv + argc));
}
