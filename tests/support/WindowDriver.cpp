#include "tests/support/WindowDriver.h"

#include "chart/TFastLineSeries.h"
#include "tests/support/FileSystemFixtures.h"

#include <QAction>
#include <QFile>
#include <QTest>

void Type(QLineEdit* field, const QString& text) {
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

void TypeParameters(TForm1& window, const TypedParameters& parameters) {
    Type(window.Edit1, parameters.mantissa);
    Type(window.Edit4, parameters.exponent);
    Type(window.Edit2, parameters.permittivity);
    Type(window.Edit3, parameters.potential);
    Type(window.Edit5, parameters.area);
}

void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

QByteArray FileBytes(const QString& path) {
    return QByteArray::fromStdString(FileContent(QFile::encodeName(path).toStdString()));
}

WindowDriver::WindowDriver() : window(std::make_unique<TForm1>(dialogs, kTestIdentity)) {}

bool WindowDriver::Show() {
    window->show();
    return QTest::qWaitForWindowActive(window.get());
}

QLineEdit* WindowDriver::Field(int number) const {
    QLineEdit* const fields[] = {window->Edit1, window->Edit2,  window->Edit3, window->Edit4,
                                 window->Edit5, window->Edit6,  window->Edit7, window->Edit8,
                                 window->Edit9, window->Edit10, window->Edit11};
    return fields[number - 1];
}

void WindowDriver::Save(RecordingDialogs::Answer answer) {
    dialogs.Queue(std::move(answer));
    window->Save1->trigger();
    dialogs.ClearAnswers();
}

void WindowDriver::Open(RecordingDialogs::Answer answer) {
    dialogs.Queue(std::move(answer));
    window->Open1->trigger();
    dialogs.ClearAnswers();
}

QStringList WindowDriver::InputFields() const {
    QStringList texts;
    for (int number = 1; number <= 5; ++number) {
        texts.append(Field(number)->text());
    }
    return texts;
}

QStringList WindowDriver::FormulaFields() const {
    QStringList texts;
    for (const int number : {11, 6, 7, 8, 9, 10}) {
        texts.append(Field(number)->text());
    }
    return texts;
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
