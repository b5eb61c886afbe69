#pragma once

// The real Qt dialogs, answered from inside their own event loop: the code under test shows one
// modally, and the answer runs once it is up.

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include <functional>

// Runs `answer` on the next modal widget once it is shown; the answer closes it. One still open
// afterwards (a failed check returns early) is closed, so that the test goes on to report the
// failure. No modal widget within QTest's wait fails the test.
void WhenModalShown(const std::function<void(QWidget*)>& answer);

// The same for a file dialog; anything else shown modally fails the test.
void WhenFileDialogShown(const std::function<void(QFileDialog&)>& answer);

// The names the file dialog lists in its folder, as the user can pick them, sorted.
QStringList ListedNames(QFileDialog& dialog);
