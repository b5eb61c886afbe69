#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The exception family of the program. Every failure that the user is shown travels as one of
// these; the message is UTF-8 and is what the exception display shows (before its "." rule).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is not a number: "'abc' は浮動小数点数ではありません" (the whole text quoted).
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text)
        : Exception("'" + std::string(text) + "' は浮動小数点数ではありません") {}
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("0 による浮動小数点数除算") {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("浮動小数点数のオーバーフロー") {}
};

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("不正な浮動小数点数演算命令") {}
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("メモリが足りません") {}
};
