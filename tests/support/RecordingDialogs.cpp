#include "tests/support/RecordingDialogs.h"

#include <utility>

std::vector<ShownMessage> RecordingDialogs::TakeMessages() {
    return std::exchange(messages, {});
}

std::optional<FileDialogChoice> RecordingDialogs::ChooseFile(const FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    const Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer(request);
}

QStringList RecordingDialogs::ChooseFiles(const FileDialogRequest& request) {
    if (fileLists.empty()) {
        return UserDialogs::ChooseFiles(request);
    }
    requests.push_back(request);
    QStringList answer = std::move(fileLists.front());
    fileLists.pop_front();
    return answer;
}

void RecordingDialogs::ShowMessage(MessageKind kind, const QString& caption, const QString& text) {
    messages.push_back({kind, caption, text});
    if (whileShown) {
        whileShown();
    }
}

std::optional<int> RecordingDialogs::Ask(const Question& question) {
    questions.push_back(question);
    if (questionAnswers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    const std::optional<int> answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

bool RecordingDialogs::ChoosePrinter(QPrinter& printer) {
    if (printerAnswers.empty()) {
        ++unanswered;
        return false;
    }
    const std::function<bool(QPrinter&)> answer = std::move(printerAnswers.front());
    printerAnswers.pop_front();
    return answer(printer);
}

RecordingDialogs::Answer ChooseName(const QString& fileName, std::optional<int> filter) {
    return [fileName, filter](const FileDialogRequest& request) {
        return std::optional<FileDialogChoice>(
            FileDialogChoice{fileName, filter.value_or(request.selectedFilter)});
    };
}

RecordingDialogs::Answer Cancel() {
    return [](const FileDialogRequest&) {
        return std::optional<FileDialogChoice>();
    };
}
