#include "batch/AdmittanceCommand.h"
#include "batch/FitCommand.h"
#include "batch/ProfileCommand.h"
#include "ui/CommandLine.h"
#include "ui/ProgramEntry.h"
#include "ui/QtUserDialogs.h"
#include "ui/analysis/MeasuredDataAnalysis.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <unistd.h>

#include <iostream>

int main(int argc, char* argv[]) {
    // The commands open no window and need no display.
    const BatchCommand commands[] = {
        {"fit", "fit measured C-V files and write CSV, without a window",
         [](const std::vector<std::string>& arguments) {
             return RunFitCommand(arguments, std::cin, std::cout, std::cerr,
                                  isatty(STDERR_FILENO) == 1);
         }},
        {"profile", "write the doping profiles of measured C-V files as CSV",
         [](const std::vector<std::string>& arguments) {
             return RunProfileCommand(arguments, std::cin, std::cout, std::cerr);
         }},
        {"admittance", "find the defect levels of measured C-f files and write CSV",
         [](const std::vector<std::string>& arguments) {
             return RunAdmittanceCommand(arguments, std::cout, std::cerr);
         }},
    };
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv, commands)) {
        return *answered;
    }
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
