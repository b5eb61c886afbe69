#include "tests/reliability/WindowDriver.h"

#include "chart/TFastLineSeries.h"

#include <QAction>
#include <QTest>

const QString WindowDriver::kTitle = QStringLiteral("junction-cv");

WindowDriver::WindowDriver()
    : window(std::make_unique<TForm1>(dialogs, ProgramIdentity{kTitle, kTitle})) {}

bool WindowDriver::Show() {
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

QLineEdit* WindowDriver::Field(int number) const {
    QLineEdit* const fields[] = {window->Edit1, window->Edit2,  window->Edit3, window->Edit4,
                                 window->Edit5, window->Edit6,  window->Edit7, window->Edit8,
                                 window->Edit9, window->Edit10, window->Edit11};
    return fields[number - 1];
}

void WindowDriver::Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    }
    for (const QChar character : text) {
        // QTest maps only printable ASCII to keys; any other character arrives as the text of a
        // key event, the way an input method delivers it.
        if (character.unicode() >= 0x20 && character.unicode() < 0x7F) {
            QTest::keyClick(field, static_cast<char>(character.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

void WindowDriver::TypeParameters(const QString& mantissa, const QString& permittivity,
                                  const QString& potential, const QString& exponent,
                                  const QString& area) {
    Type(window->Edit1, mantissa);
    Type(window->Edit2, permittivity);
    Type(window->Edit3, potential);
    Type(window->Edit4, exponent);
    Type(window->Edit5, area);
}

void WindowDriver::Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowDriver::Save(ScriptedDialogs::Answer answer) {
    dialogs.SetAnswer(std::move(answer));
    window->Save1->trigger();
    dialogs.SetAnswer({});
}

void WindowDriver::Open(ScriptedDialogs::Answer answer) {
    dialogs.SetAnswer(std::move(answer));
    window->Open1->trigger();
    dialogs.SetAnswer({});
}

WindowSnapshot WindowDriver::Snapshot() const {
    WindowSnapshot snapshot;
    for (int number = 1; number <= 11; ++number) {
        snapshot.fields.append(Field(number)->text());
    }
    snapshot.cvPoints = window->Series2->Count();
    snapshot.invC2Points = window->Series1->Count();
    return snapshot;
}

bool WindowDriver::IsAlive() const {
    return window->isVisible() && window->isEnabled() && window->Edit1->isEnabled() &&
           window->Button1->isEnabled();
}
