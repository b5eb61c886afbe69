#include "analysis/measured/TableFormat.h"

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
