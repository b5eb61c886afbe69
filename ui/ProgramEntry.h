#pragma once

#include <QString>

#include <functional>

class QApplication;
class UserDialogs;
struct MainWindowLink;

// What the program adds to the main window once it is made (the measured-data analysis).
using WindowExtension = std::function<void(const MainWindowLink& mainWindow)>;

// The program: the application title and icon, the one main window, and the event loop until the
// window closes (menu 終了, the close box, Alt+F4); returns the loop's exit code, 0.
int RunProgram(QApplication& application, UserDialogs& dialogs, const WindowExtension& extend = {});

// The start-up's guarded block: an Exception escaping startAndRun is shown by the exception
// display under the title, and the program then ends with 0. Other exceptions pass.
int RunGuarded(UserDialogs& dialogs, const QString& title, const std::function<int()>& startAndRun);
