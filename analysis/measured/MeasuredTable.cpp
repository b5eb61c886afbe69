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

MeasuredTable ReadMeasuredTable(std::string_view bytes, std::optional<TableFormat> format) {
    std::string converted;
    const DecodedText decoded = DecodeMeasuredText(bytes, converted);
    const std::optional<int> declaredHeader = DeclaredHeaderLine(decoded.text);
    const TableStart start = TableStartAfter(decoded.text, declaredHeader);
    std::optional<TableReading> reading = ReadUnderBestFormat(decoded.text, format, start);
    if (!reading && std::all_of(decoded.text.begin(), decoded.text.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        })) {
        // Nothing to read under any separator: saying which one was tried would mislead.
        throw EMeasuredDataError(decoded.text.empty()
                                     ? "測定点がありません (ファイルが空です)"
                                     : "測定点がありません (空白と空の行しかありません)");
    }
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
