#pragma once

// The real main window, offscreen, driven the way a user drives it: typing into the fields,
// clicking the buttons, choosing 開く and 保存 with the dialogs answered by the test.

#include "tests/reliability/ScriptedDialogs.h"
#include "ui/Unit3.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <memory>

// What the user sees of the window's state: the eleven field texts and the points of each chart.
struct WindowSnapshot {
    QStringList fields; // Edit1 to Edit11
    int cvPoints = 0;
    int invC2Points = 0;

    bool operator==(const WindowSnapshot&) const = default;
};

class WindowDriver {
public:
    static const QString kTitle;

    WindowDriver();
    // Shows the window and waits until it is on screen.
    [[nodiscard]] bool Show();

    TForm1& Window() { return *window; }
    ScriptedDialogs& Dialogs() { return dialogs; }
    // Edit1 to Edit11 by number.
    QLineEdit* Field(int number) const;

    // Selects the field's text and types the new one over it.
    void Type(QLineEdit* field, const QString& text);
    // N, ε, V_d, e, S into Edit1, Edit2, Edit3, Edit4, Edit5.
    void TypeParameters(const QString& mantissa, const QString& permittivity,
                        const QString& potential, const QString& exponent, const QString& area);
    void Click(QWidget* button);
    void Save(ScriptedDialogs::Answer answer);
    void Open(ScriptedDialogs::Answer answer);

    WindowSnapshot Snapshot() const;
    // The window is still shown and takes input.
    bool IsAlive() const;

private:
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> window;
};
