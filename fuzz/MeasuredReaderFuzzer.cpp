// The measured-data reader on any bytes, under every separator and decimal mark and with the
// format left to it: it must not crash, every row of numbers it accepts must read back to the
// same numbers when its line is cut and read by a plain reading of the rules here, a row with
// text must hold two numbers at least and no infinity, the line numbers must rise,
// the message about rejected lines must stay short and free of control characters, and the
// curves must account for every row.

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredImport.h"
#include "fuzz/FuzzSupport.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr TableFormat kFormats[] = {
    {FieldSeparator::Tab, '.'},       {FieldSeparator::Tab, ','},
    {FieldSeparator::Semicolon, '.'}, {FieldSeparator::Semicolon, ','},
    {FieldSeparator::Comma, '.'},     {FieldSeparator::WhiteSpace, '.'},
    {FieldSeparator::WhiteSpace, ','}};

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

std::string_view Stripped(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Line n (from 1) of the text, CR LF, LF and CR each ending one.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n' || text[index] == '\r') {
            lines.push_back(text.substr(start, index - start));
            if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n') {
                ++index;
            }
            start = index + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::vector<std::string_view> Fields(std::string_view line, const TableFormat& format) {
    std::vector<std::string_view> fields;
    if (format.separator == FieldSeparator::WhiteSpace) {
        std::size_t index = 0;
        while (index < line.size()) {
            while (index < line.size() && IsBlank(line[index])) {
                ++index;
            }
            const std::size_t start = index;
            while (index < line.size() && !IsBlank(line[index])) {
                ++index;
            }
            if (index > start) {
                fields.push_back(line.substr(start, index - start));
            }
        }
        return fields;
    }
    const char separator = format.separator == FieldSeparator::Tab         ? '\t'
                           : format.separator == FieldSeparator::Semicolon ? ';'
                                                                           : ',';
    std::size_t start = 0;
    for (std::size_t index = 0; index <= line.size(); ++index) {
        if (index == line.size() || line[index] == separator) {
            fields.push_back(Stripped(line.substr(start, index - start)));
            start = index + 1;
        }
    }
    while (!fields.empty() && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}

// A decimal number with strtod in the C locale, after a grammar of its own: optional quotes,
// a sign, digits with at most one decimal mark, an optional exponent.
std::optional<double> Number(std::string_view field, char mark) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = Stripped(field.substr(1, field.size() - 2));
    }
    std::string text;
    std::size_t index = 0;
    if (index < field.size() && (field[index] == '+' || field[index] == '-')) {
        text += field[index++];
    }
    bool digits = false;
    bool point = false;
    for (; index < field.size(); ++index) {
        const char character = field[index];
        if (character >= '0' && character <= '9') {
            digits = true;
            text += character;
        } else if (character == mark && !point) {
            point = true;
            text += '.';
        } else {
            break;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (index < field.size() && (field[index] == 'e' || field[index] == 'E')) {
        text += field[index++];
        if (index < field.size() && (field[index] == '+' || field[index] == '-')) {
            text += field[index++];
        }
        bool exponentDigits = false;
        for (; index < field.size() && field[index] >= '0' && field[index] <= '9'; ++index) {
            exponentDigits = true;
            text += field[index];
        }
        if (!exponentDigits) {
            return std::nullopt;
        }
    }
    if (index != field.size()) {
        return std::nullopt;
    }
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // strtod flags subnormal results too; only a result beyond the range is no number.
    if (errno == ERANGE && (value == 0.0 || std::isinf(value))) {
        return std::nullopt;
    }
    return value;
}

template <typename Values> std::string Describe(const Values& values) {
    std::string text;
    for (const double value : values) {
        text += std::to_string(std::bit_cast<std::uint64_t>(value)) + " ";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::optional<TableFormat> format =
        data[0] % 8 == 7 ? std::nullopt : std::optional(kFormats[data[0] % 8]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    MeasuredImport import;
    try {
        import = ReadImport(bytes, "fuzz", format);
    } catch (const EMeasuredDataError&) {
        return 0;
    }
    const MeasuredTable& table = import.table;
    if (format && !(table.format == *format)) {
        Mismatch("the given format was not used", bytes, "other", "given");
    }
    std::string converted;
    const std::string_view text = DecodeMeasuredText(bytes, converted).text;
    const std::vector<std::string_view> lines = Lines(text);
    int previous = 0;
    for (const TableRow& row : table.rows) {
        if (row.line <= previous || row.line > static_cast<int>(lines.size())) {
            Mismatch("row line numbers do not rise within the text", bytes,
                     std::to_string(row.line), "above " + std::to_string(previous));
        }
        previous = row.line;
        std::vector<double> expected;
        bool allNumbers = true;
        for (const std::string_view field :
             Fields(Stripped(lines[static_cast<std::size_t>(row.line - 1)]), table.format)) {
            const std::optional<double> value = Number(field, table.format.decimalMark);
            allNumbers = allNumbers && value.has_value();
            expected.push_back(value ? *value : 0.0);
        }
        if (allNumbers) {
            if (expected.size() != row.values.size() ||
                Describe(expected) != Describe(row.values)) {
                Mismatch("an accepted row reads back to other numbers", bytes, Describe(row.values),
                         Describe(expected));
            }
            continue;
        }
        // A row with text in some fields: those are missing values, and two numbers at least.
        std::size_t numbers = 0;
        for (const double value : row.values) {
            numbers += std::isfinite(value) ? 1 : 0;
            if (std::isinf(value)) {
                Mismatch("a row with text holds an infinity", bytes, Describe(row.values),
                         "numbers and NaN");
            }
        }
        if (numbers < 2) {
            Mismatch("a row with text holds fewer than two numbers", bytes, Describe(row.values),
                     "two numbers");
        }
    }
    const std::string message = RejectedLinesMessage(table.rejected);
    // The heading, at most ten listed lines, the count of the rest and the question.
    std::size_t lineCount = 0;
    for (const char character : message) {
        lineCount += character == '\n' ? 1 : 0;
    }
    if (lineCount > 12 || message.size() > 3000) {
        Mismatch("the message about rejected lines is too long", bytes, message, "ten lines");
    }
    for (const char character : message) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
            Mismatch("the message shows a control character", bytes, message, "escapes");
        }
    }
    const SweepSplit split = CurvesOf(import);
    std::size_t rows = split.leftOut.size();
    for (const MeasuredCurve& curve : split.curves) {
        rows += curve.rows.size();
    }
    if (rows != table.rows.size()) {
        Mismatch("the curves lose rows", bytes, std::to_string(rows),
                 std::to_string(table.rows.size()));
    }
    return 0;
}
