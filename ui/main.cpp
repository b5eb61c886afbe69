#include "CommandLine.h"
#include "MeasuredDataAnalysis.h"
#include "ProgramEntry.h"
#include "QtUserDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) {
        return *answered;
    }
    QApplication application(argc, argv);
    QtUserDialogs dialogs;
    return RunProgram(application, dialogs, AttachMeasuredDataAnalysis);
}
