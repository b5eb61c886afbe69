#include "analysis/measured/TableFormatChoice.h"

#include <algorithm>

namespace {

// The separators a text holds, each looked for once: a pair whose separator or decimal comma the
// text lacks cannot read a row.
struct HeldSeparators {
    bool tab;
    bool semicolon;
    bool comma;

    explicit HeldSeparators(std::string_view text)
        : tab(text.find('\t') != text.npos), semicolon(text.find(';') != text.npos),
          comma(text.find(',') != text.npos) {}

    bool Fit(const TableFormat& format) const {
        const bool separator = format.separator == FieldSeparator::Tab         ? tab
                               : format.separator == FieldSeparator::Semicolon ? semicolon
                               : format.separator == FieldSeparator::Comma     ? comma
                                                                               : true;
        return separator && (format.decimalMark == '.' || comma);
    }
};

// The text read under the format in one pass, or none once the pass can no longer reach `toReach`
// rows (0: no rival yet) of its `lineCount` lines. Over rows that follow one another that test
// cannot change, so they are read in one go.
std::optional<TableReading> ReadUnder(std::string_view text, const TableFormat& format,
                                      std::size_t toReach, int lineCount) {
    TableReading reading;
    reading.format = format;
    RowReader reader(text, format);
    int number = 0; // the lines read so far
    for (std::size_t start = 0; start < text.size();) {
        if (toReach > 0 &&
            reading.found.rows.size() + static_cast<std::size_t>(lineCount - number) < toReach) {
            return std::nullopt;
        }
        const bool noRowYet = reading.found.rows.empty();
        const ReadLine line = reader.Read(start, number, reading.found);
        if (noRowYet && !reading.found.rows.empty()) {
            reading.preambleEnd = start;
        }
        if (line.kind == LineKind::Other && !reading.found.rows.empty()) {
            reading.others.push_back({number, line.text, reading.found.rows.size()});
        }
        start = line.next;
    }
    reading.lineCount = number;
    return reading;
}

// The pairs the text can hold, the one that reads the most rows of its first lines first (ties
// in kTableFormats' order), then the others in kTableFormats' order.
std::vector<std::size_t> CandidateOrder(std::string_view text) {
    constexpr std::size_t kSampleBytes = 4096;
    const HeldSeparators held(text);
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < kTableFormats.size(); ++index) {
        if (held.Fit(kTableFormats[index])) {
            order.push_back(index);
        }
    }
    const std::string_view sample = text.substr(0, text.find_first_of("\r\n", kSampleBytes));
    if (sample.size() == text.size()) {
        return order; // a short text is read whole under each pair anyway
    }
    std::size_t likeliest = 0;
    std::size_t mostRows = 0;
    for (std::size_t place = 0; place < order.size() && order.size() > 1; ++place) {
        const std::size_t rows =
            ReadUnder(sample, kTableFormats[order[place]], 0, 0)->found.rows.size();
        if (rows > mostRows) {
            likeliest = place;
            mostRows = rows;
        }
    }
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(likeliest),
                order.begin() + static_cast<std::ptrdiff_t>(likeliest) + 1);
    return order;
}

} // namespace

// A pair read after the best so far must beat it, one that comes before it in kTableFormats only
// reach it.
std::optional<TableReading> ReadUnderBestFormat(std::string_view text,
                                                std::optional<TableFormat> format) {
    if (format) {
        std::optional<TableReading> reading = ReadUnder(text, *format, 0, 0);
        return reading->found.rows.empty() ? std::nullopt : std::move(reading);
    }
    std::optional<TableReading> best;
    std::size_t bestIndex = 0;
    int lineCount = 0;
    for (const std::size_t index : CandidateOrder(text)) {
        const std::size_t toReach =
            best ? best->found.rows.size() + (index < bestIndex ? 0 : 1) : 1;
        std::optional<TableReading> reading =
            ReadUnder(text, kTableFormats[index], best ? toReach : 0, lineCount);
        if (!reading) {
            continue;
        }
        lineCount = reading->lineCount;
        if (reading->found.rows.size() >= toReach) {
            best = std::move(reading);
            bestIndex = index;
        }
    }
    return best;
}
