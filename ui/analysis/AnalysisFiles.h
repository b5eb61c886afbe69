#pragma once

#include "platform/Exceptions.h"

#include <QString>

#include <string>

// The fit could not be written; the old file, if any, is still intact.
class EFitExportError : public Exception {
public:
    explicit EFitExportError(const std::string& message) : Exception(message) {}
};

// Replaces the file with the content in one step (QSaveFile); raises EFitExportError.
void WriteFitReport(const QString& fileName, const std::string& content);
