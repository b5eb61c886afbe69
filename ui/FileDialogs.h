#pragma once

// The window's two file dialogs. Each keeps, for the life of the window, the name, the file-type
// entry and the folder of its last confirmed use; a cancelled dialog changes none of them. Two
// dialogs can share the folder, so that each starts where the other was last confirmed.

#include "ui/UserDialogs.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// "caption|patterns|caption|patterns", patterns separated by ";":
//   "Text(*.txt)|*.txt;*.text" -> {"Text(*.txt)", {"*.txt", "*.text"}}
//   "All(*,*)|*,*"             -> {"All(*,*)", {"*"}}   ("*,*" means every file)
//   a caption without patterns at the end is dropped
std::vector<FileTypeFilter> ParseFileFilter(const QString& filter);

class TFileDialog : public QObject {
    Q_OBJECT

public:
    QString Filter() const { return filter; }
    void SetFilter(const QString& text) { filter = text; }
    // The file-type entry in use, counted from 1; 1 until a confirmed use chose another.
    int FilterIndex() const { return filterIndex; }
    // Empty until the dialog has been confirmed once.
    QString FileName() const { return fileName; }

    // Shows the dialog modally; true when the user confirmed a name, which FileName then holds.
    bool Execute();

    // From now on both dialogs start in the folder of the last confirmed use of either, at first
    // the one that other starts in.
    void ShareFolderWith(const TFileDialog& other) { folder = other.folder; }

protected:
    TFileDialog(FileDialogMode dialogMode, UserDialogs& userDialogs, QObject* owner);

private:
    FileDialogMode mode;
    UserDialogs& dialogs;
    QString filter;
    int filterIndex = 1;
    QString fileName;
    std::shared_ptr<QString> folder = std::make_shared<QString>();
};

class TOpenDialog final : public TFileDialog {
    Q_OBJECT

public:
    TOpenDialog(UserDialogs& userDialogs, QObject* owner)
        : TFileDialog(FileDialogMode::Open, userDialogs, owner) {}
};

class TSaveDialog final : public TFileDialog {
    Q_OBJECT

public:
    TSaveDialog(UserDialogs& userDialogs, QObject* owner)
        : TFileDialog(FileDialogMode::Save, userDialogs, owner) {}
};
