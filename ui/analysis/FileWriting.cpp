#include "ui/analysis/FileWriting.h"

#include "files/FileErrors.h"
#include "files/FileReplacement.h"
#include "platform/Exceptions.h"

#include <QFile>

// A failure names the file and the reason, as the import does.
void WriteWindowFile(const QString& fileName, const std::string& content) {
    try {
        ReplaceFileContent(QFile::encodeName(fileName).toStdString(), content);
    } catch (const EFileError& failure) {
        throw Exception(QStringLiteral("ファイル「%1」に書き出せません: %2")
                            .arg(fileName, QString::fromStdString(failure.Reason()))
                            .toStdString());
    }
}
