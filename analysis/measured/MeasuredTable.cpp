#include "analysis/measured/MeasuredTable.h"

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/RowReader.h"
#include "analysis/measured/TableFormatChoice.h"
#include "analysis/measured/TableLayout.h"
#include "analysis/measured/TextPieces.h"

#include <algorithm>

namespace {

constexpr std::size_t kListedRejectedLines = 10;
constexpr std::size_t kExcerptCharacters = 80;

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
    const std::optional<int> declaredHeader = DeclaredHeaderLine(decoded.text);
    const TableStart start = TableStartAfter(decoded.text, declaredHeader);
    std::optional<TableReading> reading = ReadUnderBestFormat(decoded.text, format, start);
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
        ReadPreamble(SplitTextLines(decoded.text.substr(0, reading->preambleEnd)),
                     start.header ? declaredHeader : std::nullopt, table);
    table.rows = std::move(reading->found.rows);
    table.numbers = std::move(reading->found.numbers);
    table.columnCount = reading->found.mostNumbers;
    ReadBetweenBlocks(reading->others, header, table);
    const auto byLine = [](const RejectedLine& a, const RejectedLine& b) {
        return a.line < b.line;
    };
    std::stable_sort(table.rejected.begin(), table.rejected.end(), byLine);
    std::stable_sort(table.markers.begin(), table.markers.end(), byLine);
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
