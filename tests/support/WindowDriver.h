#pragma once

// The real main window, offscreen, driven the way a user drives it: typing into the fields,
// clicking the buttons, choosing 開く and 保存 with the dialogs answered by the test.

#include "tests/support/RecordingDialogs.h"
#include "ui/ProgramIdentity.h"
#include "ui/Unit3.h"

#include <QByteArray>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <memory>

// The names the window shows: the title in its message boxes, the file name in the math-error
// boxes. They differ, so a test sees which of the two a box took.
inline const ProgramIdentity kTestIdentity{"Junction-cv", "Junction-CV.bin"};

// The five input fields as the user types them, in the order of the window's tab chain:
//   TypeParameters(window, {.mantissa = "1", .exponent = "16", .permittivity = "11.9",
//                           .potential = "0.8", .area = "1"});
struct TypedParameters {
    QString mantissa;     // Edit1: N
    QString exponent;     // Edit4: e
    QString permittivity; // Edit2: ε
    QString potential;    // Edit3: V_d
    QString area;         // Edit5: S
};

// The first example: N 1, e 16, ε 11.9, V_d 0.8, S 1.
inline const TypedParameters kFirstExample{
    .mantissa = "1", .exponent = "16", .permittivity = "11.9", .potential = "0.8", .area = "1"};

// Selects the field's text and types the new one over it, key by key.
void Type(QLineEdit* field, const QString& text);
void TypeParameters(TForm1& window, const TypedParameters& parameters);
void Click(QWidget* button);

// The bytes of the file, empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// What the user sees of the window's state: the eleven field texts and the points of each chart.
struct WindowSnapshot {
    QStringList fields; // Edit1 to Edit11
    int cvPoints = 0;
    int invC2Points = 0;

    bool operator==(const WindowSnapshot&) const = default;
};

class WindowDriver {
public:
    WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Shows the window and waits until it is active.
    [[nodiscard]] bool Show();

    TForm1& Window() { return *window; }
    const TForm1& Window() const { return *window; }
    RecordingDialogs& Dialogs() { return dialogs; }
    const RecordingDialogs& Dialogs() const { return dialogs; }
    // Edit1 to Edit11 by number.
    QLineEdit* Field(int number) const;
    // The texts of Edit1 to Edit5, in field order.
    QStringList InputFields() const;
    // The texts of the formula panels: C (Edit11, Edit6, Edit7), then 1/C² (Edit8, Edit9, Edit10).
    QStringList FormulaFields() const;

    void TypeParameters(const TypedParameters& parameters) {
        ::TypeParameters(*window, parameters);
    }
    // 保存 or 開く with this answer to its file dialog; an answer the command did not take is
    // dropped.
    void Save(RecordingDialogs::Answer answer);
    void Open(RecordingDialogs::Answer answer);

    WindowSnapshot Snapshot() const;
    // The window is still shown and takes input.
    bool IsAlive() const;

private:
    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> window;
};
