#include "ProgramEntry.h"
#include "QtUserDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QtUserDialogs dialogs;
    return RunProgram(application, dialogs);
}
