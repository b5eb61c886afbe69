#include "ui/ExceptionDisplay.h"

#include "ui/UserDialogs.h"

std::string ExceptionDisplayText(const std::string& message) {
    // Every byte of a UTF-8 multi-byte character sorts after ".", as the lead byte of a
    // double-byte character does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

void ShowException(UserDialogs& dialogs, const QString& title, const Exception& failure) {
    dialogs.ShowMessage(MessageKind::Exception, title,
                        QString::fromStdString(ExceptionDisplayText(failure.Message())));
}
