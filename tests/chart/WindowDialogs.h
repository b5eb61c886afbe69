#pragma once

// Answers the main window's dialogs when the chart tests drive it: every file dialog is
// cancelled, and the texts of the message boxes are kept.

#include "ui/UserDialogs.h"

#include <vector>

class WindowDialogs final : public UserDialogs {
public:
    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    void ShowMessage(MessageKind, const QString&, const QString& text) override {
        messages.push_back(text);
    }
    std::vector<QString> messages;
};
