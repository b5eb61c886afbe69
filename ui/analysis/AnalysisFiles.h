#pragma once

#include "platform/Exceptions.h"

#include <QString>

#include <string>

// The fit could not be written; the old file, if any, is still intact.
class EFitExportError : public Exception {
public:
    explicit EFitExportError(const std::string& message) : Exception(message) {}
};

// The whole file as bytes; raises EMeasuredDataError when it cannot be read.
std::string ReadMeasuredFile(const QString& fileName);

// Replaces the file with the content in one step (QSaveFile); raises EFitExportError.
void WriteFitReport(const QString& fileName, const std::string& content);
