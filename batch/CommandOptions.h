#pragma once

// What the batch commands share in reading their arguments: the usage error and the numbers of
// the options, written with "." whatever the locale.

#include "platform/Exceptions.h"

#include <string>

// A mistake in the command line: the message names the option and what it needs.
class UsageError : public Exception {
public:
    explicit UsageError(const std::string& message) : Exception(message) {}
};

// The usual exit status of a command-line mistake, apart from the commands' own 1.
inline constexpr int kUsageError = 2;

// A finite number in the whole text; raises UsageError naming the option.
double NumberOption(const std::string& option, const std::string& text);

// A whole number in the whole text; raises UsageError naming the option.
int IntegerOption(const std::string& option, const std::string& text);
