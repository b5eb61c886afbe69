#pragma once

// The base of a QTest class whose test functions each start with a new main window, shown and
// active, its dialogs answered by the test, and end with it closed. A class that needs more
// before or after (a locale, a folder, the analysis attached) declares its own init() or
// cleanup(), which QTest then runs instead, and opens the window with OpenWindow().

#include "tests/support/WindowDriver.h"

#include <QObject>
#include <QTest>

#include <optional>

class WindowTestCase : public QObject {
    Q_OBJECT

protected:
    // A new window in place of the old one; false when it could not be activated.
    [[nodiscard]] bool OpenWindow() {
        driver.emplace();
        return driver->Show();
    }
    TForm1& Form() { return driver->Window(); }
    RecordingDialogs& Dialogs() { return driver->Dialogs(); }

    std::optional<WindowDriver> driver;

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { driver.reset(); }
};
