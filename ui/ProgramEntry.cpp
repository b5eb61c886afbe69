#include "ui/ProgramEntry.h"

#include "ui/ExceptionDisplay.h"
#include "ui/MainWindowLink.h"
#include "ui/ProgramIdentity.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QIcon>

int RunProgram(QApplication& application, UserDialogs& dialogs, const WindowExtension& extend) {
    const ProgramIdentity identity = IdentityOfProgramFile(QCoreApplication::applicationFilePath());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/junction-cv/MAINICON.png")));
    return RunGuarded(dialogs, identity.title, [&] {
        TForm1 Form1(dialogs, identity);
        if (extend) {
            extend(Form1.Link());
        }
        Form1.show();
        return application.exec();
    });
}

int RunGuarded(UserDialogs& dialogs, const QString& title,
               const std::function<int()>& startAndRun) {
    try {
        return startAndRun();
    } catch (const Exception& failure) {
        ShowException(dialogs, title, failure);
        return 0;
    }
}
