#include "analysis/session/JsonWriter.h"

#include "analysis/session/SessionError.h"
#include "platform/DecimalTexts.h"

#include <cmath>
#include <utility>

namespace {

// The length of the UTF-8 sequence that starts the text, or 0 when it is none (RFC 3629: no
// overlong form, no surrogate, nothing above U+10FFFF).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char first = byte(0);
    std::size_t length = first < 0x80                     ? 1
                         : first >= 0xC2 && first <= 0xDF ? 2
                         : first >= 0xE0 && first <= 0xEF ? 3
                         : first >= 0xF0 && first <= 0xF4 ? 4
                                                          : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned char second = length > 1 ? byte(1) : 0;
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second > 0x9F) ||
        (first == 0xF0 && second < 0x90) || (first == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const std::size_t length = Utf8Length(text);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
            continue;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    out += '"';
}

} // namespace

void JsonWriter::NewLine() {
    text += '\n';
    text.append(2 * levels.size(), ' ');
}

void JsonWriter::Before(bool opensLevel) {
    if (std::exchange(afterKey, false) || levels.empty()) {
        return;
    }
    Level& level = levels.back();
    if (!level.empty) {
        text += ',';
    }
    // An array of numbers or strings stays on one line; one of objects or arrays takes lines.
    if (level.empty && level.array && opensLevel) {
        level.lines = true;
    }
    level.empty = false;
    if (level.lines) {
        NewLine();
    } else if (text.back() != '[') {
        text += ' ';
    }
}

void JsonWriter::BeginObject() {
    Before(true);
    text += '{';
    levels.push_back({false, true, true});
}

void JsonWriter::EndObject() {
    const bool empty = levels.back().empty;
    levels.pop_back();
    if (!empty) {
        NewLine();
    }
    text += '}';
}

void JsonWriter::BeginArray() {
    Before(true);
    text += '[';
    levels.push_back({true, true, false});
}

void JsonWriter::EndArray() {
    const Level level = levels.back();
    levels.pop_back();
    if (level.lines) {
        NewLine();
    }
    text += ']';
}

void JsonWriter::Key(std::string_view name) {
    Before(false);
    AppendEscaped(text, name);
    text += ": ";
    afterKey = true;
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        throw ESessionError("JSON に書けない数があります (" + ShortestText(value) + ")");
    }
    Before(false);
    if (value == 0.0 && std::signbit(value)) {
        text += "-0.0";
        return;
    }
    AppendShortestText(text, value);
}

void JsonWriter::Integer(std::int64_t value) {
    Before(false);
    text += std::to_string(value);
}

void JsonWriter::Boolean(bool value) {
    Before(false);
    text += value ? "true" : "false";
}

void JsonWriter::String(std::string_view value) {
    Before(false);
    AppendEscaped(text, value);
}

void JsonWriter::Null() {
    Before(false);
    text += "null";
}
