#include "ui/analysis/AnalysisFiles.h"

#include <QSaveFile>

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
