/*
 * Turns measured text into rows of voltage and capacitance, an optional header and the lines that
 * could not be read. ReadMeasuredText walks the text line by line, drops blank and "#" lines, and
 * hands each other line to ReadRow. ReadRow cuts the line in every plausible way with Splittings
 * and reads each cut with ReadNumber. A line that fails as a row becomes the header only if it is
 * the first content line and holds no number at all; otherwise it is rejected with its line
 * number. RejectedRowsMessage turns those rejects into the question shown to the user.
 */
#include "calculation/analysis/MeasuredTextReader.h"

#include "calculation/analysis/AnalysisErrors.h"
#include "platform/TextToNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// Removed only at the very start of the text, before line counting begins.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlank = " \t";
constexpr std::size_t kListedRejectedRows = 10;
constexpr std::size_t kListedTextBytes = 60;

// An all-blank text returns an empty view; otherwise find_last_not_of cannot return npos, because
// a non-blank character exists.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Keeps empty fields, so "1,,2" gives three fields and "1,2," gives three as well, and ReadPair
// then refuses both. On the last field, end is npos; substr clamps the wrapped length to the rest
// of the line.
std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(Trim(line.substr(start, end - start)));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// Runs of blanks count as one cut, so no field is empty; once end is npos, find_first_not_of from
// npos is npos and the loop stops.
std::vector<std::string_view> SplitAtWhiteSpace(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = line.find_first_not_of(kBlank);
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(kBlank, start);
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kBlank, end);
    }
    return fields;
}

// Every way the line can be cut into fields: at tabs, ";" or "," where the line has them, and
// at white space.
std::vector<std::vector<std::string_view>> Splittings(std::string_view line) {
    std::vector<std::vector<std::string_view>> splittings;
    // A separator is tried only where it occurs, and white space is always tried: under "," as
    // decimal separator, "0,5 1,2" cut at "," gives three fields and yields nothing, while the
    // white-space cut gives (0.5, 1.2).
    for (const char separator : {'\t', ';', ','}) {
        if (line.find(separator) != std::string_view::npos) {
            splittings.push_back(SplitAt(line, separator));
        }
    }
    splittings.push_back(SplitAtWhiteSpace(line));
    return splittings;
}

// std::from_chars takes no leading "+", so one is dropped here and "+-1" is refused. The whole
// field must be consumed, and an out-of-range error or a non-finite value such as "1e999" or "inf"
// gives no number.
std::optional<double> ReadPointNumber(std::string_view field) {
    if (field.starts_with('+')) {
        field.remove_prefix(1);
        if (field.starts_with('-')) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Only a field that contains the user's separator goes to TextToNumber, and its conversion errors
// become no number; every other field is read as "." decimal, so "1.5" still reads under a ","
// setting.
std::optional<double> ReadNumber(std::string_view field, const NumberSettings& settings) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = Trim(field.substr(1, field.size() - 2));
    }
    // A lone separator or sign is no measurement, whatever the conversion would make of it.
    if (field.find_first_of("0123456789") == std::string_view::npos) {
        return std::nullopt;
    }
    if (settings.decimalSeparator != "." &&
        field.find(settings.decimalSeparator) != std::string_view::npos) {
        try {
            return TextToNumber(field, settings);
        } catch (const EConvertError&) {
            return std::nullopt;
        } catch (const EOverflow&) {
            return std::nullopt;
        }
    }
    return ReadPointNumber(field);
}

std::optional<std::pair<double, double>> ReadPair(const std::vector<std::string_view>& fields,
                                                  const NumberSettings& settings) {
    if (fields.size() != 2) {
        return std::nullopt;
    }
    const std::optional<double> voltage = ReadNumber(fields[0], settings);
    const std::optional<double> capacitance = ReadNumber(fields[1], settings);
    if (!voltage || !capacitance) {
        return std::nullopt;
    }
    return std::pair{*voltage, *capacitance};
}

// The line's one reading as two numbers; none when it has no reading or readings that differ.
std::optional<std::pair<double, double>> ReadRow(std::string_view line,
                                                 const NumberSettings& settings) {
    // Identical readings from several cuts are one reading: "1\t2" reads as (1, 2) both at the tab
    // and at white space. Equality is exact, so any two cuts that disagree drop the line.
    std::optional<std::pair<double, double>> reading;
    for (const auto& fields : Splittings(line)) {
        const auto pair = ReadPair(fields, settings);
        if (!pair) {
            continue;
        }
        if (reading && *reading != *pair) {
            return std::nullopt;
        }
        reading = pair;
    }
    return reading;
}

// A single field that reads as a number in any cut is enough to keep the line from being the
// header.
bool HasNoNumber(std::string_view line, const NumberSettings& settings) {
    for (const auto& fields : Splittings(line)) {
        for (const std::string_view field : fields) {
            if (ReadNumber(field, settings)) {
                return false;
            }
        }
    }
    return true;
}

// At most kListedTextBytes of the line, cut at a character boundary.
std::string Shortened(std::string_view text) {
    if (text.size() <= kListedTextBytes) {
        return std::string(text);
    }
    std::size_t cut = kListedTextBytes;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut never splits a multi-byte
    // character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "…";
}

} // namespace

MeasuredTable ReadMeasuredText(std::string_view text, const NumberSettings& settings) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    MeasuredTable table;
    bool contentSeen = false;
    // Counts every line, blank and comment lines included, so the numbers match the file as the
    // user sees it.
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without LF is still read; a trailing LF adds no empty line, because start
        // then equals the size.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::string_view content = Trim(line);
        if (content.empty() || content.starts_with('#')) {
            continue;
        }
        // Only the first content line may become the header; a numberless line after it is
        // rejected.
        const bool first = !contentSeen;
        contentSeen = true;
        if (const auto pair = ReadRow(content, settings)) {
            table.rows.push_back({lineNumber, pair->first, pair->second});
        } else if (first && HasNoNumber(content, settings)) {
            table.header = std::string(content);
        } else {
            table.rejected.push_back({lineNumber, std::string(content)});
        }
    }
    if (table.rows.empty() && table.rejected.empty()) {
        throw EMeasuredDataError("測定点がありません (空のデータか、コメントと見出しだけです)");
    }
    return table;
}

std::string RejectedRowsMessage(const std::vector<RejectedRow>& rejected) {
    std::string message = "次の行は V と C の2つの数値として読めません:\n";
    // With 13 rejected lines, ten are listed and the closing count says 3 more.
    for (std::size_t index = 0; index < rejected.size() && index < kListedRejectedRows; ++index) {
        message += "  " + std::to_string(rejected[index].line) +
                   "行目: " + Shortened(rejected[index].text) + "\n";
    }
    if (rejected.size() > kListedRejectedRows) {
        message += "  ほか " + std::to_string(rejected.size() - kListedRejectedRows) + " 行\n";
    }
    message += "これらの行を飛ばして読み込みますか?";
    return message;
}
