#include "batch/FitCommand.h"
#include "ui/CommandLine.h"
#include "ui/ProgramEntry.h"
#include "ui/QtUserDialogs.h"
#include "ui/analysis/MeasuredDataAnalysis.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // The batch command opens no window and needs no display.
    if (argc > 1 && std::string(argv[1]) == "fit") {
        return RunFitCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                             isatty(STDERR_FILENO) == 1);
    }
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) {
        return *answered;
    }
    QApplication application(argc, argv);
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
