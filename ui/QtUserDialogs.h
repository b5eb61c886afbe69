#pragma once

#include "ui/UserDialogs.h"

// The real dialogs: a QFileDialog (Qt's own, so that the captions of the file-type list show
// exactly as given) and a QMessageBox.
class QtUserDialogs final : public UserDialogs {
public:
    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) override;
    QStringList ChooseFiles(const FileDialogRequest& request) override;
    void ShowMessage(MessageKind kind, const QString& caption, const QString& text) override;
    std::optional<int> Ask(const Question& question) override;
    bool ChoosePrinter(QPrinter& printer) override;
};
