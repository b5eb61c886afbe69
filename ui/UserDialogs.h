#pragma once

// The window's modal dialogs and message boxes go through this seam: the program shows the real
// ones (QtUserDialogs), tests answer them.

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
#include <vector>

// One entry of a file dialog's file-type list.
struct FileTypeFilter {
    QString caption;      // shown exactly as given
    QStringList patterns; // wildcards in Qt's syntax, "*" for every file
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::vector<FileTypeFilter> filters;
    int selectedFilter = 0; // index into filters
    QString folder;         // empty: the system's default folder
};

struct FileDialogChoice {
    QString fileName; // exactly as typed or picked: no extension is added
    int filter = 0;   // index of the file-type entry in use when the dialog was confirmed
};

// A question with the buttons that answer it, the first of them the default one.
struct Question {
    QString caption;
    QString text;
    QStringList buttons;
};

enum class MessageKind {
    Exception, // the exception display: stop icon, over the window that was active
    MathError, // a report of the math library: error icon
    Notice,    // the simple message box: no icon, centred on the screen
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Shows the file dialog modally; nothing when the user cancels it.
    virtual std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) = 0;
    // The same for opening existing files, as many as the user picks; empty when cancelled. A
    // seam without it answers with the one file of ChooseFile.
    virtual QStringList ChooseFiles(const FileDialogRequest& request) {
        const std::optional<FileDialogChoice> choice = ChooseFile(request);
        return choice ? QStringList{choice->fileName} : QStringList{};
    }
    // Shows an application-modal box with one OK button; returns when it is dismissed, with the
    // focus back in the window that was active before.
    virtual void ShowMessage(MessageKind kind, const QString& caption, const QString& text) = 0;
    // Asks the question in an application-modal box: the index of the button pressed; Esc presses
    // the last one, and a box closed otherwise answers none, which a caller takes as its last,
    // most cautious answer too.
    virtual std::optional<int> Ask(const Question& question) = 0;
    // Shows the system's print dialog for the printer, which it sets up as the user chooses;
    // whether the user chose to print.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
};
