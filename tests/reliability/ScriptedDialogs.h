#pragma once

// The window's dialogs answered by the test. A file dialog runs the answer the test set, which may
// change the file system before it returns, as another program might while the dialog is open;
// every message box is recorded and dismissed at once.

#include "ui/UserDialogs.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct ShownMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

class ScriptedDialogs final : public UserDialogs {
public:
    using Answer = std::function<std::optional<FileDialogChoice>(const FileDialogRequest&)>;

    // The answer of the next file dialogs; without one a dialog counts as unexpected and cancels.
    void SetAnswer(Answer next) { answer = std::move(next); }
    int UnexpectedDialogs() const { return unexpectedDialogs; }

    // The messages shown since the last call.
    std::vector<ShownMessage> TakeMessages();

    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) override;
    void ShowMessage(MessageKind kind, const QString& caption, const QString& text) override;

private:
    Answer answer;
    int unexpectedDialogs = 0;
    std::vector<ShownMessage> messages;
};

// Answers with the name, the first file-type entry kept.
ScriptedDialogs::Answer ChooseName(const QString& fileName);

// Answers with cancel.
ScriptedDialogs::Answer Cancel();
