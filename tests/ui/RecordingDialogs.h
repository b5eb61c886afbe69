#pragma once

// Answers the window's dialogs in tests: file dialogs from a queue of answers (cancel when it is
// empty), message boxes recorded in the order shown.

#include "ui/UserDialogs.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

struct ShownMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

class RecordingDialogs final : public UserDialogs {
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
        if (whileShown) {
            whileShown();
        }
    }

    std::deque<std::optional<FileDialogChoice>> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<ShownMessage> messages;
    std::function<void()> whileShown; // runs while a box is "open", e.g. to look at the window
};
