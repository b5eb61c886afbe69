#pragma once

// Answers the dialogs of the main window and the analysis window in tests: file dialogs from a
// queue (cancel when it is empty), message boxes recorded in the order shown.

#include "UserDialogs.h"

#include <deque>
#include <optional>
#include <vector>

struct RecordedMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

class AnswerDialogs final : public UserDialogs {
public:
    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        const std::optional<FileDialogChoice> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void ShowMessage(MessageKind kind, const QString& caption, const QString& text) override {
        messages.push_back({kind, caption, text});
    }

    std::deque<std::optional<FileDialogChoice>> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<RecordedMessage> messages;
};
