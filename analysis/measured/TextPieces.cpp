#include "analysis/measured/TextPieces.h"

namespace {
constexpr std::string_view kBlank = " \t";
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::string LineNumbersText(const std::vector<int>& lines) {
    constexpr std::size_t kListedLines = 5;
    std::string text;
    for (std::size_t index = 0; index < lines.size() && index < kListedLines; ++index) {
        text += (index > 0 ? ", " : "") + std::to_string(lines[index]);
    }
    return text + (lines.size() > kListedLines ? " ほか" : "") + " 行目";
}
