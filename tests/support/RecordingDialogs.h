#pragma once

// The window's dialogs answered by the test. Each file dialog takes the next queued answer, which
// may change the file system before it returns, as another program might while the dialog is
// open, and each question the next queued button; a dialog with no answer left is cancelled and
// counted. Every request and every message
// box is recorded, and each box is dismissed at once.

#include "ui/UserDialogs.h"

#include <QString>
#include <QStringList>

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
    using Answer = std::function<std::optional<FileDialogChoice>(const FileDialogRequest&)>;

    // Queues the answer of the next file dialog that has none yet.
    void Queue(Answer answer) { answers.push_back(std::move(answer)); }
    // Drops the answers no dialog has taken.
    void ClearAnswers() { answers.clear(); }
    // The file dialogs shown while no answer was queued.
    int Unanswered() const { return unanswered; }

    // The messages shown since the last call.
    std::vector<ShownMessage> TakeMessages();

    // Queues the answer of the next dialog for several files; without one such a dialog takes
    // the one-file answers.
    void QueueFiles(QStringList fileNames) { fileLists.push_back(std::move(fileNames)); }

    // Queues the answer of the next question: the index of a button, or none (the box closed).
    // A question with no answer left is closed and counted as unanswered.
    void QueueAnswer(std::optional<int> button) { questionAnswers.push_back(button); }

    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) override;
    QStringList ChooseFiles(const FileDialogRequest& request) override;
    void ShowMessage(MessageKind kind, const QString& caption, const QString& text) override;
    std::optional<int> Ask(const Question& question) override;
    // Sets the printer up with the queued answer, which says whether to print; without one the
    // dialog is cancelled and counted.
    bool ChoosePrinter(QPrinter& printer) override;
    void QueuePrinter(std::function<bool(QPrinter&)> answer) {
        printerAnswers.push_back(std::move(answer));
    }

    std::vector<FileDialogRequest> requests;
    std::vector<Question> questions;
    std::vector<ShownMessage> messages;
    std::function<void()> whileShown; // runs while a box is "open", e.g. to look at the window

private:
    std::deque<Answer> answers;
    std::deque<QStringList> fileLists;
    std::deque<std::optional<int>> questionAnswers;
    std::deque<std::function<bool(QPrinter&)>> printerAnswers;
    int unanswered = 0;
};

// Answers with the name and the file-type entry given, or without one the entry the dialog
// came up with.
RecordingDialogs::Answer ChooseName(const QString& fileName, std::optional<int> filter = {});

// Answers with cancel.
RecordingDialogs::Answer Cancel();
