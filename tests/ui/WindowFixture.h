#pragma once

// A shown, active main window answered by RecordingDialogs, and the ways a user drives it.

#include "tests/ui/RecordingDialogs.h"
#include "ui/Unit3.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

inline const ProgramIdentity kTestIdentity{"Junction-cv", "Junction-CV.bin"};

struct WindowFixture {
    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;

    // A new window with nothing answered or shown yet; false when it could not be activated.
    bool Open() {
        form.reset();
        dialogs = RecordingDialogs();
        form = std::make_unique<TForm1>(dialogs, kTestIdentity);
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }

    static void Type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // N, e, ε, V_d, S as the user types them.
    void TypeParameters(const QString& mantissa, const QString& exponent,
                        const QString& permittivity, const QString& potential,
                        const QString& area) const {
        Type(form->Edit1, mantissa);
        Type(form->Edit4, exponent);
        Type(form->Edit2, permittivity);
        Type(form->Edit3, potential);
        Type(form->Edit5, area);
    }

    void Click(QWidget* button) const { QTest::mouseClick(button, Qt::LeftButton); }
};
