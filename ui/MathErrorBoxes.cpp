#include "ui/MathErrorBoxes.h"

#include "ui/UserDialogs.h"

#include <utility>

MathErrorBoxes::MathErrorBoxes(UserDialogs& userDialogs, QString programFileName)
    : dialogs(userDialogs), caption(std::move(programFileName)) {}

void MathErrorBoxes::Report(const std::string& message) {
    dialogs.ShowMessage(MessageKind::MathError, caption, QString::fromStdString(message));
}
