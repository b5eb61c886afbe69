#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// Qt reads a filter's patterns from its last parenthesised group; HideNameFilterDetails then shows
// the text before that group, which is the caption as given.
QString QtNameFilter(const FileTypeFilter& filter) {
    return filter.caption + " (" + filter.patterns.join(' ') + ")";
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Exception:
    case MessageKind::MathError:
        return QMessageBox::Critical;
    case MessageKind::Notice:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace {

// The dialog as the request asks for it; returns the name filters it was given.
QStringList Configure(QFileDialog& dialog, const FileDialogRequest& request) {
    QStringList nameFilters;
    for (const FileTypeFilter& filter : request.filters) {
        nameFilters.append(QtNameFilter(filter));
    }
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(request.mode == FileDialogMode::Save ? QFileDialog::AcceptSave
                                                              : QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilters);
    if (request.selectedFilter >= 0 && request.selectedFilter < nameFilters.size()) {
        dialog.selectNameFilter(nameFilters.at(request.selectedFilter));
    }
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    return nameFilters;
}

} // namespace

std::optional<FileDialogChoice> QtUserDialogs::ChooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    const QStringList nameFilters = Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // With the details hidden, Qt reports the entry in use by its shown caption.
    const QString selected = dialog.selectedNameFilter();
    int filterInUse = request.selectedFilter;
    for (int index = 0; index < static_cast<int>(request.filters.size()); ++index) {
        const auto entry = static_cast<std::size_t>(index);
        if (selected == request.filters[entry].caption || selected == nameFilters.at(index)) {
            filterInUse = index;
            break;
        }
    }
    return FileDialogChoice{dialog.selectedFiles().constFirst(), filterInUse};
}

QStringList QtUserDialogs::ChooseFiles(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    Configure(dialog, request);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

void QtUserDialogs::ShowMessage(MessageKind kind, const QString& caption, const QString& text) {
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    // The simple message box has no owner, so Qt centres it on the screen.
    QWidget* const owner = kind == MessageKind::Notice ? nullptr : activeWindow.data();
    QMessageBox box(IconOf(kind), caption, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (activeWindow) {
        activeWindow->activateWindow();
    }
}

std::optional<int> QtUserDialogs::Ask(const Question& question) {
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, question.caption, question.text, QMessageBox::NoButton,
                    activeWindow.data());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<QAbstractButton*> buttons;
    for (const QString& text : question.buttons) {
        buttons.push_back(box.addButton(text, buttons.empty() ? QMessageBox::AcceptRole
                                                              : QMessageBox::RejectRole));
    }
    if (!buttons.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
        box.setEscapeButton(buttons.back());
    }
    box.exec();
    if (activeWindow) {
        activeWindow->activateWindow();
    }
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (pressed == buttons.end()) {
        return std::nullopt;
    }
    return static_cast<int>(pressed - buttons.begin());
}

bool QtUserDialogs::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
