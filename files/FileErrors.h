#pragma once

#include "platform/Exceptions.h"

#include <string>
#include <utility>

// A file the user chose could not be used. The main window shows the message of these in the
// simple message box, not in the exception display, and goes on. The reason is what went wrong in
// the system's or our own words ("Permission denied", "フォルダです"), for a window that names it
// beside the file.
class EFileError : public Exception {
public:
    EFileError(const std::string& message, std::string why)
        : Exception(message), reason(std::move(why)) {}

    const std::string& Reason() const { return reason; }

private:
    std::string reason;
};

// The chosen file could not be opened (missing, a folder, no permission, an invalid name).
class EFileOpenError : public EFileError {
public:
    explicit EFileOpenError(std::string why)
        : EFileError("ファイルのオープンに失敗しました!!", std::move(why)) {}
};

// Writing or committing the file failed after it was opened; the old file is still intact.
class EFileWriteError : public EFileError {
public:
    explicit EFileWriteError(std::string why)
        : EFileError("ファイルの書き込みに失敗しました!!", std::move(why)) {}
};
