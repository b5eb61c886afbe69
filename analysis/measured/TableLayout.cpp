#include "analysis/measured/TableLayout.h"

#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/RowReader.h"
#include "analysis/measured/TextPieces.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace {

constexpr int kLinesThatDeclareTheHeader = 5;

enum class MarkerKind { None, Opening, Closing };

// Lower-case letters and digits only: "[Data]" -> "data", "END OF DATA" -> "endofdata".
std::string Letters(std::string_view text) {
    std::string letters;
    for (const char character : text) {
        if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
            letters += character;
        } else if (character >= 'A' && character <= 'Z') {
            letters += static_cast<char>(character - 'A' + 'a');
        } else if (character != ' ' && character != '[' && character != ']' && character != '*' &&
                   character != '-' && character != '_' && character != '<' && character != '>') {
            return {}; // any other character makes it text, not a marker
        }
    }
    return letters;
}

MarkerKind KindOfMarker(std::string_view line) {
    const std::string letters = Letters(line);
    for (const std::string_view opening : {"begin", "begindata", "data", "start", "startdata"}) {
        if (letters == opening) {
            return MarkerKind::Opening;
        }
    }
    for (const std::string_view closing : {"end", "enddata", "endofdata", "eof", "stop"}) {
        if (letters == closing) {
            return MarkerKind::Closing;
        }
    }
    return MarkerKind::None;
}

std::string_view CommentText(std::string_view text) {
    while (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    return TrimBlanks(text);
}

bool HoldsNumber(std::string_view line, const TableFormat& format) {
    for (const std::string_view field : SplitFields(line, format.separator)) {
        if (ReadTableNumber(field, format.decimalMark)) {
            return true;
        }
    }
    return false;
}

bool AllMissing(std::string_view line, FieldSeparator separator) {
    for (const std::string_view field : SplitFields(line, separator)) {
        if (!IsMissingValueMarker(field)) {
            return false;
        }
    }
    return true;
}

// Two or more names, none a number, not all missing values.
bool NamesColumns(std::string_view text, const TableFormat& format) {
    return SplitFields(text, format.separator).size() >= 2 && !HoldsNumber(text, format) &&
           !AllMissing(text, format.separator) && KindOfMarker(text) == MarkerKind::None;
}

std::string StripQuotes(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = TrimBlanks(field.substr(1, field.size() - 2));
    }
    return std::string(field);
}

std::vector<std::string> Names(std::string_view line, FieldSeparator separator) {
    std::vector<std::string> names;
    for (const std::string_view field : SplitFields(line, separator)) {
        names.push_back(StripQuotes(field));
    }
    return names;
}

// A comment that names its columns as a header does: two or more names, one of them V or C.
bool IsCommentHeader(const TextLine& line, const TableFormat& format) {
    const std::string_view text = CommentText(line.text);
    if (!NamesColumns(text, format)) {
        return false;
    }
    for (const std::string& name : Names(text, format.separator)) {
        const ColumnRole role = RoleOfHeading(SplitHeading(name));
        if (role == ColumnRole::Voltage || role == ColumnRole::Capacitance) {
            return true;
        }
    }
    return false;
}

// "key: value", "key = value", "key<TAB>value" or a key alone. The value is what follows the
// mark, its fields joined by a space; under "," with another mark the value stays whole, since
// its commas may be decimal commas ("Area [mm2]<TAB>1,5").
MetadataEntry ReadMetadata(int number, std::string_view text, FieldSeparator separator) {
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
        return {number, std::string(text), {}};
    }
    const std::string_view rest = TrimBlanks(text.substr(mark + markSize));
    std::string value;
    if (separator == FieldSeparator::Comma && text[mark] != ',') {
        std::string_view whole = rest;
        while (whole.ends_with(',')) {
            whole = TrimBlanks(whole.substr(0, whole.size() - 1));
        }
        value = StripQuotes(whole);
    } else {
        for (const std::string_view field : SplitFields(rest, separator)) {
            value += (value.empty() ? "" : " ") + StripQuotes(field);
        }
    }
    return {number, StripQuotes(TrimBlanks(text.substr(0, mark))), value};
}

// Whether a line can be the value below a key line: not a key line, a bullet or a "key: value"
// of its own.
bool IsValueLine(const TextLine& line) {
    const std::string_view text = line.text;
    return !line.comment && !text.starts_with(':') && !text.starts_with("- ") &&
           !text.starts_with("* ") && text.find(": ") == text.npos &&
           text.find(" = ") == text.npos && !text.ends_with(':');
}

// Metadata lines in their forms: a key line ":key" takes the next line as its value; a bullet
// "- " is dropped; a comment counts only when it holds a key and a value; markers are markers.
void ReadMetadataLines(std::span<const TextLine> lines, FieldSeparator separator,
                       std::vector<MetadataEntry>& entries, MeasuredTable& table) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& line = lines[index];
        std::string_view text = line.comment ? CommentText(line.text) : line.text;
        if (!line.comment && KindOfMarker(text) != MarkerKind::None) {
            table.markers.push_back({line.number, std::string(text)});
            continue;
        }
        if (text.size() > 1 && text.front() == ':' && !line.comment) {
            std::string value;
            if (index + 1 < lines.size() && IsValueLine(lines[index + 1])) {
                for (const std::string_view field : SplitFields(lines[index + 1].text, separator)) {
                    value += (value.empty() ? "" : " ") + StripQuotes(field);
                }
                ++index;
            }
            entries.push_back({line.number, std::string(TrimBlanks(text.substr(1))), value});
            continue;
        }
        for (const std::string_view bullet : {"- ", "* ", "• "}) {
            if (text.starts_with(bullet)) {
                text = TrimBlanks(text.substr(bullet.size()));
            }
        }
        MetadataEntry entry = ReadMetadata(line.number, text, separator);
        if (!line.comment || !entry.value.empty()) {
            entries.push_back(std::move(entry));
        }
    }
}

// The header's line among the lines before the first row, looking up from the row past the
// lines that may stand between: markers, missing values, one-word lines and comments.
std::optional<std::size_t> HeaderIndex(const std::vector<TextLine>& content,
                                       const TableFormat& format) {
    for (std::size_t index = content.size(); index-- > 0;) {
        const TextLine& line = content[index];
        if (line.comment) {
            if (IsCommentHeader(line, format)) {
                return index;
            }
            continue;
        }
        if (NamesColumns(line.text, format)) {
            return index;
        }
        const bool between = KindOfMarker(line.text) != MarkerKind::None ||
                             AllMissing(line.text, format.separator) ||
                             (SplitFields(line.text, format.separator).size() < 2 &&
                              !HoldsNumber(line.text, format));
        if (!between) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

bool IsMissingValueMarker(std::string_view field) {
    field = TrimBlanks(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = TrimBlanks(field.substr(1, field.size() - 2));
    }
    std::string key;
    for (const char character : field) {
        key += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                    : character;
    }
    for (const std::string_view marker :
         {"",     "n/a",  "na",       "nan",       "-",    "--",      "---",
          "null", "none", "overflow", "underflow", "over", "under",   "error",
          "err",  "*",    "***",      "?",         "#n/a", "#value!", "#div/0!"}) {
        if (key == marker) {
            return true;
        }
    }
    return false;
}

bool IsTableMarker(std::string_view line) {
    return KindOfMarker(line) != MarkerKind::None;
}

std::vector<TextLine> SplitTextLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A plain loop: find_first_of looks up every character in the set by a call of its own.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        const std::string_view line = TrimBlanks(text.substr(start, end - start));
        lines.push_back({++number, line, line.starts_with('#')});
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::optional<int> DeclaredHeaderLine(std::string_view text) {
    std::size_t start = 0;
    for (int line = 0; line < kLinesThatDeclareTheHeader && start < text.size(); ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view content = TrimBlanks(text.substr(start, end - start));
        const std::size_t colon = content.find(':');
        if (colon != content.npos && Letters(content.substr(0, colon)) == "nbheaderlines") {
            const std::string_view count = TrimBlanks(content.substr(colon + 1));
            int value = 0;
            const auto [read, error] =
                std::from_chars(count.data(), count.data() + count.size(), value);
            if (error == std::errc{} && read == count.data() + count.size() && value >= 2) {
                return value;
            }
            return std::nullopt;
        }
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return std::nullopt;
}

std::optional<std::string_view> ReadPreamble(const std::vector<TextLine>& preamble,
                                             std::optional<int> declaredHeader,
                                             MeasuredTable& table) {
    std::vector<TextLine> content;
    for (const TextLine& line : preamble) {
        if (!line.text.empty() && !(line.comment && CommentText(line.text).empty())) {
            content.push_back(line);
        }
    }
    std::optional<std::size_t> header;
    if (declaredHeader) {
        const auto found = std::find_if(content.begin(), content.end(), [&](const TextLine& line) {
            return line.number == *declaredHeader;
        });
        if (found != content.end()) {
            header = static_cast<std::size_t>(found - content.begin());
        }
    } else {
        header = HeaderIndex(content, table.format);
    }
    std::size_t metadataEnd = content.size();
    std::optional<std::string_view> repeated;
    if (header) {
        const TextLine& line = content[*header];
        const std::string_view text = line.comment ? CommentText(line.text) : line.text;
        repeated = text;
        table.headerLine = line.number;
        table.columnNames = Names(text, table.format.separator);
        metadataEnd = *header;
        if (!line.comment && !declaredHeader && *header >= 1 && table.columnNames.size() >= 2) {
            const TextLine& above = content[*header - 1];
            std::vector<std::string> names = Names(above.text, table.format.separator);
            if (!above.comment && names.size() == table.columnNames.size() &&
                !HoldsNumber(above.text, table.format) &&
                above.text.find(':') == std::string_view::npos) {
                for (std::size_t index = 0; index < names.size(); ++index) {
                    names[index] += " (" + table.columnNames[index] + ")";
                }
                table.columnNames = std::move(names);
                table.headerLine = above.number;
                metadataEnd = *header - 1;
            }
        }
        for (std::size_t index = *header + 1; index < content.size(); ++index) {
            const TextLine& between = content[index];
            if (between.comment) {
                continue;
            }
            if (KindOfMarker(between.text) != MarkerKind::None) {
                table.markers.push_back({between.number, std::string(between.text)});
            } else {
                table.rejected.push_back({between.number, std::string(between.text)});
            }
        }
    }
    ReadMetadataLines(std::span(content).first(metadataEnd), table.format.separator, table.metadata,
                      table);
    return repeated;
}

void ReadBetweenBlocks(const std::vector<OtherLine>& lines, std::optional<std::string_view> header,
                       MeasuredTable& table) {
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = start;
        while (end < lines.size() && lines[end].rowsBefore == lines[start].rowsBefore) {
            ++end;
        }
        // The last line that opens rows (a repeated header or an opening marker) and whether a
        // closing marker ends the rows before it.
        std::optional<std::size_t> opening;
        bool closed = false;
        for (std::size_t index = start; index < end; ++index) {
            const OtherLine& line = lines[index];
            if (line.comment) {
                continue;
            }
            const MarkerKind kind = KindOfMarker(line.text);
            if ((header && line.text == *header) || kind == MarkerKind::Opening) {
                opening = index;
            }
            closed = closed || kind == MarkerKind::Closing;
        }
        const bool atEnd = lines[start].rowsBefore == table.rows.size();
        const std::size_t metadataEnd = opening ? *opening + 1 : closed ? end : start;
        std::vector<TextLine> metadata;
        for (std::size_t index = start; index < end; ++index) {
            const OtherLine& line = lines[index];
            if (index < metadataEnd) {
                if (!(header && !line.comment && line.text == *header)) {
                    metadata.push_back({line.number, line.text, line.comment});
                }
            } else if (!line.comment) {
                table.rejected.push_back({line.number, std::string(line.text)});
            }
        }
        if (opening || closed) {
            std::vector<MetadataEntry> entries;
            ReadMetadataLines(metadata, table.format.separator, entries, table);
            if (atEnd) {
                table.metadata.insert(table.metadata.end(), entries.begin(), entries.end());
            } else {
                table.blocks.push_back({lines[start].rowsBefore, std::move(entries)});
            }
        }
        start = end;
    }
}
