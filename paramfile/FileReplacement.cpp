#include "paramfile/FileReplacement.h"

#include "paramfile/FileKind.h"
#include "paramfile/ParameterFileErrors.h"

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

void WriteAll(QFileDevice& file, std::string_view content) {
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        throw EFileWriteError();
    }
}

// The user's own right to write an existing file; the replacement itself only needs the right
// to write the folder. Opening for appending changes nothing.
bool MayWrite(const QString& fileName) {
    QFile existing(fileName);
    return existing.open(QIODevice::Append);
}

void ReplaceRegularFile(const QString& fileName, std::string_view content, bool exists) {
    if (exists && !MayWrite(fileName)) {
        throw EFileOpenError();
    }
    // Unbuffered, so that every write reaches the temporary file at once and a failing one is
    // seen here: commit() does not report a failure of flushing its buffer.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw EFileOpenError();
    }
    if (exists && !file.setPermissions(OwnPermissions(fileName))) {
        throw EFileWriteError();
    }
    WriteAll(file, content);
    if (!file.commit()) {
        throw EFileWriteError();
    }
}

void WriteDevice(const QString& fileName, std::string_view content) {
    QFile device(fileName);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw EFileOpenError();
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
        throw EFileOpenError();
    }
}
