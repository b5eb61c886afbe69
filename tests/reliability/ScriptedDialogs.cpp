#include "tests/reliability/ScriptedDialogs.h"

std::vector<ShownMessage> ScriptedDialogs::TakeMessages() {
    return std::exchange(messages, {});
}

std::optional<FileDialogChoice> ScriptedDialogs::ChooseFile(const FileDialogRequest& request) {
    if (!answer) {
        ++unexpectedDialogs;
        return std::nullopt;
    }
    return answer(request);
}

void ScriptedDialogs::ShowMessage(MessageKind kind, const QString& caption, const QString& text) {
    messages.push_back({kind, caption, text});
}

ScriptedDialogs::Answer ChooseName(const QString& fileName) {
    return [fileName](const FileDialogRequest& request) {
        return std::optional<FileDialogChoice>(FileDialogChoice{fileName, request.selectedFilter});
    };
}

ScriptedDialogs::Answer Cancel() {
    return [](const FileDialogRequest&) {
        return std::optional<FileDialogChoice>();
    };
}
