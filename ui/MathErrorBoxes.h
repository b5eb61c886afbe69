#pragma once

#include "platform/FloatingPoint.h"

#include <QString>

#include <string>

class UserDialogs;

// Shows each report of the power and square-root routines ("sqrt: DOMAIN error") in a modal box
// with the error icon, titled with the program file's name; the calculation goes on afterwards.
class MathErrorBoxes final : public MathErrorReporter {
public:
    MathErrorBoxes(UserDialogs& dialogs, QString programFileName);
    void Report(const std::string& message) override;

private:
    UserDialogs& dialogs;
    QString caption;
};
