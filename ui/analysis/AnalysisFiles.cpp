#include "ui/analysis/AnalysisFiles.h"

#include "calculation/analysis/AnalysisErrors.h"

#include <QFile>
#include <QSaveFile>

std::string ReadMeasuredFile(const QString& fileName) {
    QFile file(fileName);
    const auto failure = [&] {
        return EMeasuredDataError(QStringLiteral("ファイル「%1」を読めません: %2")
                                      .arg(fileName, file.errorString())
                                      .toStdString());
    };
    if (!file.open(QIODevice::ReadOnly)) {
        throw failure();
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw failure();
    }
    return content.toStdString();
}

void WriteFitReport(const QString& fileName, const std::string& content) {
    QSaveFile file(fileName);
    const auto failure = [&] {
        return EFitExportError(QStringLiteral("ファイル「%1」に書き出せません: %2")
                                   .arg(fileName, file.errorString())
                                   .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) {
        throw failure();
    }
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size || !file.commit()) {
        throw failure();
    }
}
