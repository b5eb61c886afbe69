#include "analysis/measured/TableFormat.h"

#include "analysis/measured/TextPieces.h"

char SeparatorCharacter(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Tab:
        return '\t';
    case FieldSeparator::Semicolon:
        return ';';
    case FieldSeparator::Comma:
        return ',';
    case FieldSeparator::WhiteSpace:
        return ' ';
    }
    return ' ';
}

std::string SeparatorName(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Tab:
        return "タブ";
    case FieldSeparator::Semicolon:
        return "セミコロン";
    case FieldSeparator::Comma:
        return "カンマ";
    case FieldSeparator::WhiteSpace:
        return "空白";
    }
    return "空白";
}

std::vector<std::string_view> SplitFields(std::string_view line, FieldSeparator separator) {
    std::vector<std::string_view> fields;
    if (separator == FieldSeparator::WhiteSpace) {
        const auto blank = [](char character) {
            return character == ' ' || character == '\t';
        };
        std::size_t start = 0;
        while (true) {
            while (start < line.size() && blank(line[start])) {
                ++start;
            }
            if (start == line.size()) {
                return fields;
            }
            std::size_t end = start;
            while (end < line.size() && !blank(line[end])) {
                ++end;
            }
            fields.push_back(line.substr(start, end - start));
            start = end;
        }
    }
    const char character = SeparatorCharacter(separator);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(character, start);
        fields.push_back(TrimBlanks(line.substr(start, end - start)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    while (!fields.empty() && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}
