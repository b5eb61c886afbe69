#include "files/FileReplacement.h"

#include "files/FileErrors.h"
#include "files/FileKind.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace {

// The permissions of the file itself. QFileInfo also reports the current user's rights as the
// "User" flags, which setPermissions would wrongly turn into owner bits.
QFileDevice::Permissions OwnPermissions(const QString& fileName) {
    constexpr QFileDevice::Permissions kUserFlags =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return QFileInfo(fileName).permissions() & ~kUserFlags;
}

std::string ErrorOf(const QFileDevice& file) {
    return file.errorString().toStdString();
}

// A short write goes on from where it stopped: a full disk first takes what fits, and only the
// next write fails with the system's reason.
void WriteAll(QFileDevice& file, std::string_view content) {
    while (!content.empty()) {
        const qint64 written = file.write(content.data(), static_cast<qint64>(content.size()));
        if (written <= 0) {
            throw EFileWriteError(ErrorOf(file));
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The user's own right to write an existing file; the replacement itself only needs the right
// to write the folder. Opening for appending changes nothing.
void CheckMayWrite(const QString& fileName) {
    QFile existing(fileName);
    if (!existing.open(QIODevice::Append)) {
        throw EFileOpenError(ErrorOf(existing));
    }
}

void ReplaceRegularFile(const QString& fileName, std::string_view content, bool exists) {
    if (exists) {
        CheckMayWrite(fileName);
    }
    // Unbuffered, so that every write reaches the temporary file at once and a failing one is
    // seen here: commit() does not report a failure of flushing its buffer.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw EFileOpenError(ErrorOf(file));
    }
    if (exists && !file.setPermissions(OwnPermissions(fileName))) {
        throw EFileWriteError(ErrorOf(file));
    }
    WriteAll(file, content);
    if (!file.commit()) {
        throw EFileWriteError(ErrorOf(file));
    }
}

void WriteDevice(const QString& fileName, std::string_view content) {
    QFile device(fileName);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw EFileOpenError(ErrorOf(device));
    }
    WriteAll(device, content);
}

} // namespace

void ReplaceFileContent(const std::string& fileName, std::string_view content) {
    const QString name = QString::fromStdString(fileName);
    switch (KindOfFile(fileName)) {
    case FileKind::Missing:
        ReplaceRegularFile(name, content, false);
        return;
    case FileKind::Regular:
        ReplaceRegularFile(name, content, true);
        return;
    case FileKind::CharacterDevice:
        WriteDevice(name, content);
        return;
    case FileKind::Unusable:
        throw EFileOpenError(WhyNotRegular(fileName));
    }
}
