#include "batch/CommandOptions.h"

#include <charconv>
#include <cmath>

double NumberOption(const std::string& option, const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
        const std::size_t mark = text.find_first_of("eE");
        const bool small =
            mark != std::string::npos && mark + 1 < text.size() && text[mark + 1] == '-';
        throw UsageError(option + " '" + text + "' is " +
                         (small ? "too close to zero" : "too large") +
                         " for a double-precision number (" +
                         (small ? "about 4.9e-324" : "about 1.8e308") + " is the limit)");
    }
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        throw UsageError(option + " needs a number written with '.', not '" + text + "'");
    }
    return value;
}

int IntegerOption(const std::string& option, const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError(option + " needs a whole number, not '" + text + "'");
    }
    return value;
}
