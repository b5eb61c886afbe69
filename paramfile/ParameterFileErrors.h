#pragma once

#include "Exceptions.h"

// The chosen file could not be opened (missing, a folder, no permission, an invalid name).
// The window shows it in the simple message box, not in the exception display.
class EFileOpenError : public Exception {
public:
    EFileOpenError() : Exception("ファイルのオープンに失敗しました!!") {}
};

// Writing or committing the file failed after it was opened; the old file is still intact.
class EFileWriteError : public Exception {
public:
    EFileWriteError() : Exception("ファイルの書き込みに失敗しました!!") {}
};
