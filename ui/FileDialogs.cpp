#include "ui/FileDialogs.h"

#include <QFileInfo>

#include <algorithm>

std::vector<FileTypeFilter> ParseFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    std::vector<FileTypeFilter> filters;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QStringList patterns = parts.at(index + 1).split(';', Qt::SkipEmptyParts);
        // Read as a wildcard, "*,*" would list only names with a comma in them.
        std::replace(patterns.begin(), patterns.end(), QStringLiteral("*,*"), QStringLiteral("*"));
        filters.push_back({parts.at(index), patterns});
    }
    return filters;
}

TFileDialog::TFileDialog(FileDialogMode dialogMode, UserDialogs& userDialogs, QObject* owner)
    : QObject(owner), mode(dialogMode), dialogs(userDialogs) {}

bool TFileDialog::Execute() {
    const std::vector<FileTypeFilter> filters = ParseFileFilter(filter);
    const int entryCount = static_cast<int>(filters.size());
    const int selected = std::clamp(filterIndex - 1, 0, std::max(entryCount - 1, 0));
    const auto choice = dialogs.ChooseFile({mode, filters, selected, *folder});
    if (!choice) {
        return false;
    }
    fileName = choice->fileName;
    filterIndex = choice->filter + 1;
    *folder = QFileInfo(fileName).absolutePath();
    return true;
}
