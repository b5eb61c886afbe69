#include "analysis/measured/MeasuredTable.h"

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/RowReader.h"
#include "analysis/measured/TableFormatChoice.h"
#include "analysis/measured/TextPieces.h"

namespace {

constexpr std::size_t kListedRejectedLines = 10;
constexpr std::size_t kExcerptCharacters = 80;

struct Line {
    int number;
    std::string_view text; // without its line end, trimmed
};

// CR LF, LF and a lone CR each end a line.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A plain loop: find_first_of looks up every character in the set by a call of its own.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        lines.push_back({++number, TrimBlanks(text.substr(start, end - start))});
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

bool Skipped(std::string_view line) {
    return line.empty() || line.starts_with('#');
}

bool HoldsNumber(std::string_view line, const TableFormat& format) {
    for (const std::string_view field : SplitFields(line, format.separator)) {
        if (ReadTableNumber(field, format.decimalMark)) {
            return true;
        }
    }
    return false;
}

std::string StripQuotes(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = TrimBlanks(field.substr(1, field.size() - 2));
    }
    return std::string(field);
}

MetadataEntry ReadMetadata(const Line& line, FieldSeparator separator) {
    const std::string_view text = line.text;
    std::size_t mark = text.find(':');
    std::size_t markSize = 1;
    const std::size_t wideColon = text.find("：");
    if (wideColon != text.npos && (mark == text.npos || wideColon < mark)) {
        mark = wideColon;
        markSize = std::string_view("：").size();
    }
    if (mark == text.npos) {
        mark = text.find('=');
    }
    if (mark == text.npos) {
        mark = text.find('\t');
    }
    if (mark == text.npos && separator != FieldSeparator::WhiteSpace) {
        mark = text.find(SeparatorCharacter(separator));
    }
    if (mark == text.npos) {
        return {line.number, std::string(text), {}};
    }
    std::string value;
    for (const std::string_view field : SplitFields(text.substr(mark + markSize), separator)) {
        value += (value.empty() ? "" : " ") + StripQuotes(field);
    }
    return {line.number, StripQuotes(TrimBlanks(text.substr(0, mark))), value};
}

std::vector<std::string> Names(std::string_view line, FieldSeparator separator) {
    std::vector<std::string> names;
    for (const std::string_view field : SplitFields(line, separator)) {
        names.push_back(StripQuotes(field));
    }
    return names;
}

// The header and what stands above it, from the lines before the first row; returns the
// header's last line, which a later block may repeat.
std::optional<std::string_view> ReadPreamble(const std::vector<Line>& preamble,
                                             MeasuredTable& table) {
    std::optional<std::string_view> repeated;
    std::vector<const Line*> content;
    for (const Line& line : preamble) {
        if (!Skipped(line.text)) {
            content.push_back(&line);
        }
    }
    std::size_t metadataEnd = content.size();
    if (!content.empty() && !HoldsNumber(content.back()->text, table.format)) {
        const Line& header = *content.back();
        repeated = header.text;
        table.headerLine = header.number;
        table.columnNames = Names(header.text, table.format.separator);
        metadataEnd = content.size() - 1;
        if (content.size() >= 2 && table.columnNames.size() >= 2) {
            const Line& above = *content[content.size() - 2];
            std::vector<std::string> names = Names(above.text, table.format.separator);
            if (names.size() == table.columnNames.size() &&
                !HoldsNumber(above.text, table.format) &&
                above.text.find(':') == std::string_view::npos) {
                for (std::size_t index = 0; index < names.size(); ++index) {
                    names[index] += " (" + table.columnNames[index] + ")";
                }
                table.columnNames = std::move(names);
                table.headerLine = above.number;
                metadataEnd = content.size() - 2;
            }
        }
    }
    for (std::size_t index = 0; index < metadataEnd; ++index) {
        table.metadata.push_back(ReadMetadata(*content[index], table.format.separator));
    }
    return repeated;
}

// Appends the character at text[index] as it is, or as an escape; returns the bytes it took.
std::size_t AppendEscaped(std::string_view text, std::size_t index, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto lead = static_cast<unsigned char>(text[index]);
    const auto escape = [&](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
        return std::size_t{1};
    };
    if (lead == '\t') {
        out += "\\t";
        return 1;
    }
    if (lead < 0x20 || lead == 0x7F) {
        return escape(lead);
    }
    if (lead < 0x80) {
        out += static_cast<char>(lead);
        return 1;
    }
    const std::size_t length = Utf8SequenceLength(text, index);
    if (length == 0) {
        return escape(lead);
    }
    const auto second = static_cast<unsigned char>(text[index + 1]);
    if (lead == 0xC2 && second < 0xA0) {
        return escape(lead); // C1 control characters, U+0080 to U+009F, shown as the lead byte
    }
    out.append(text.substr(index, length));
    return length;
}

} // namespace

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

std::optional<double> ReadTableNumber(std::string_view field, char decimalMark) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = TrimBlanks(field.substr(1, field.size() - 2));
    }
    if (field.starts_with('+')) {
        field.remove_prefix(1);
        if (field.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::string copy;
    double value = 0.0;
    const char* const end = field.data() + field.size();
    const char* const read = ReadNumberAt(field.data(), end, decimalMark, '\0', copy, value);
    if (read == nullptr || read != end) { // an empty field may have no data, nullptr too
        return std::nullopt;
    }
    return value;
}

MeasuredTable ReadMeasuredTable(std::string_view bytes, std::optional<TableFormat> format) {
    std::string converted;
    const DecodedText decoded = DecodeMeasuredText(bytes, converted);
    std::optional<TableReading> reading = ReadUnderBestFormat(decoded.text, format);
    if (!reading) {
        const TableFormat tried = format ? *format : kTableFormats.front();
        throw EMeasuredDataError("測定点がありません (数値の行が1行もありません。区切りは" +
                                 SeparatorName(tried.separator) + "、小数点は「" +
                                 tried.decimalMark + "」として読みました)");
    }
    MeasuredTable table;
    table.encoding = decoded.encoding;
    table.format = reading->format;
    const std::optional<std::string_view> header =
        ReadPreamble(SplitLines(decoded.text.substr(0, reading->preambleEnd)), table);
    table.rows = std::move(reading->found.rows);
    table.numbers = std::move(reading->found.numbers);
    table.columnCount = reading->found.mostNumbers;
    for (const OtherLine& line : reading->others) {
        if (header && line.text == *header) {
            table.blockStarts.push_back(line.rowsBefore);
        } else {
            table.rejected.push_back({line.number, std::string(line.text)});
        }
    }
    return table;
}

std::string EscapedExcerpt(std::string_view text) {
    // Each character as shown, escapes counting as the characters they show.
    std::vector<std::string> shown;
    std::size_t width = 0;
    for (std::size_t index = 0; index < text.size() && width <= kExcerptCharacters;) {
        std::string piece;
        index += AppendEscaped(text, index, piece);
        width += piece.starts_with('\\') ? piece.size() : 1;
        shown.push_back(std::move(piece));
    }
    std::string out;
    if (width <= kExcerptCharacters) {
        for (const std::string& piece : shown) {
            out += piece;
        }
        return out;
    }
    width = 0;
    for (const std::string& piece : shown) {
        const std::size_t pieceWidth = piece.starts_with('\\') ? piece.size() : 1;
        if (width + pieceWidth > kExcerptCharacters - 1) {
            break;
        }
        out += piece;
        width += pieceWidth;
    }
    return out + "…";
}

std::string RejectedLinesMessage(const std::vector<RejectedLine>& rejected) {
    std::string message = "次の行は数値の行として読めません:\n";
    for (std::size_t index = 0; index < rejected.size() && index < kListedRejectedLines; ++index) {
        message += "  " + std::to_string(rejected[index].line) +
                   "行目: " + EscapedExcerpt(rejected[index].text) + "\n";
    }
    if (rejected.size() > kListedRejectedLines) {
        message += "  ほか " + std::to_string(rejected.size() - kListedRejectedLines) + " 行\n";
    }
    message += "これらの行を飛ばして読み込みますか?";
    return message;
}
