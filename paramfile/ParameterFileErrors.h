#pragma once

#include "platform/Exceptions.h"

// A file the user chose could not be used. The window shows these in the simple message box,
// not in the exception display, and goes on.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

// The chosen file could not be opened (missing, a folder, no permission, an invalid name).
class EFileOpenError : public EFileError {
public:
    EFileOpenError() : EFileError("ファイルのオープンに失敗しました!!") {}
};

// Writing or committing the file failed after it was opened; the old file is still intact.
class EFileWriteError : public EFileError {
public:
    EFileWriteError() : EFileError("ファイルの書き込みに失敗しました!!") {}
};
