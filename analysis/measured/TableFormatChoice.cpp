#include "analysis/measured/TableFormatChoice.h"

#include "analysis/measured/TextPieces.h"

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

// A comment before the table: the fields of a line without numbers, which a row with text in
// the table below must have as many of; 0 for any other line.
std::size_t HeaderFields(std::string_view text, const TableFormat& format) {
    std::size_t fields = 0;
    for (const std::string_view field : SplitFields(text, format.separator)) {
        if (ReadTableNumber(field, format.decimalMark)) {
            return 0;
        }
        ++fields;
    }
    return fields >= 2 ? fields : 0;
}

// Rows of numbers first, then rows with text.
using Score = std::pair<std::size_t, std::size_t>;

Score ScoreOf(const TableReading& reading) {
    return {reading.NumberRows(), reading.found.textRows};
}

// The best reading so far: a pair read after it must beat its score, one that comes before it in
// kTableFormats only reach it.
struct Rival {
    Score score;
    bool reachingWins;
    std::size_t lines; // the text's lines that are not skipped: each could still become a row
};

// Whether a reading with `score` so far, and `remaining` lines that could still be rows, can
// still win: at best each of them is a row of numbers.
bool CanStillWin(const Score& score, std::size_t remaining, const Rival& rival) {
    const std::size_t most = score.first + remaining;
    if (most != rival.score.first) {
        return most > rival.score.first;
    }
    return rival.reachingWins ? score.second >= rival.score.second
                              : score.second > rival.score.second;
}

// The text read under the format in one pass, or none once the pass can no longer win against
// the rival. Over rows that follow one another that test cannot change, so they are read in one
// go.
std::optional<TableReading> ReadUnder(std::string_view text, const TableFormat& format,
                                      const TableStart& tableStart,
                                      const std::optional<Rival>& rival) {
    TableReading reading;
    reading.format = format;
    reading.preambleEnd = tableStart.position;
    RowReader reader(text, format);
    TableRows& found = reading.found;
    // The fields of the last line above the table that holds no number: 0 for none.
    std::size_t headerFields =
        tableStart.header ? SplitFields(*tableStart.header, format.separator).size() : 0;
    int number = tableStart.lineNumber; // the lines read so far
    int skipped = tableStart.lineNumber;
    for (std::size_t start = tableStart.position; start < text.size();) {
        if (rival &&
            !CanStillWin(ScoreOf(reading),
                         rival->lines - static_cast<std::size_t>(number - skipped), *rival)) {
            return std::nullopt;
        }
        const bool noRowYet = found.rows.empty();
        const ReadLine line = reader.Read(start, number, found);
        if (noRowYet && !found.rows.empty()) {
            reading.preambleEnd = start;
        }
        if (line.kind == LineKind::Other) {
            const std::size_t first = found.numbers->size();
            const MixedFields held = reader.ReadMixed(line.text, *found.numbers);
            if (held.numbers >= 2 && (!found.rows.empty() || held.fields == headerFields)) {
                if (found.rows.empty()) {
                    reading.preambleEnd = start;
                }
                RowReader::KeepMixed(number, first, held, found);
            } else {
                found.numbers->resize(first);
                if (!found.rows.empty()) {
                    reading.others.push_back({number, line.text, found.rows.size(), false});
                } else if (held.numbers == 0 && held.fields >= 2 && !tableStart.header) {
                    headerFields = held.fields;
                }
            }
        } else if (line.kind == LineKind::Skipped) {
            ++skipped;
            if (line.text.empty()) {
                // a blank line
            } else if (!found.rows.empty()) {
                reading.others.push_back({number, line.text, found.rows.size(), true});
            } else if (const std::size_t fields = HeaderFields(line.text.substr(1), format);
                       fields > 0 && !tableStart.header) {
                headerFields = fields;
            }
        }
        start = line.next;
    }
    reading.rowLines = static_cast<std::size_t>(number - skipped);
    return reading;
}

// The pairs the text can hold, the one that reads the most rows of its first lines first (ties
// in kTableFormats' order), then the others in kTableFormats' order.
std::vector<std::size_t> CandidateOrder(std::string_view text, const TableStart& tableStart) {
    constexpr std::size_t kSampleBytes = 4096;
    const HeldSeparators held(text);
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < kTableFormats.size(); ++index) {
        if (held.Fit(kTableFormats[index])) {
            order.push_back(index);
        }
    }
    const std::string_view sample =
        text.substr(0, text.find_first_of("\r\n", tableStart.position + kSampleBytes));
    if (sample.size() == text.size()) {
        return order; // a short text is read whole under each pair anyway
    }
    std::size_t likeliest = 0;
    std::size_t mostRows = 0;
    for (std::size_t place = 0; place < order.size() && order.size() > 1; ++place) {
        const std::size_t rows =
            ReadUnder(sample, kTableFormats[order[place]], tableStart, std::nullopt)
                ->found.rows.size();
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

TableStart TableStartAfter(std::string_view text, std::optional<int> declaredHeader) {
    TableStart start;
    if (!declaredHeader) {
        return start;
    }
    std::size_t lineStart = 0;
    for (int line = 1; line <= *declaredHeader && lineStart < text.size(); ++line) {
        std::size_t end = text.find_first_of("\r\n", lineStart);
        end = end == text.npos ? text.size() : end;
        start.header = TrimBlanks(text.substr(lineStart, end - lineStart));
        lineStart = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        start.lineNumber = line;
    }
    start.position = std::min(lineStart, text.size());
    return start;
}

// A pair read after the best so far must beat it, one that comes before it in kTableFormats only
// reach it; a pair is given up once it cannot.
std::optional<TableReading> ReadUnderBestFormat(std::string_view text,
                                                std::optional<TableFormat> format,
                                                const TableStart& start) {
    if (format) {
        std::optional<TableReading> reading = ReadUnder(text, *format, start, std::nullopt);
        return reading->found.rows.empty() ? std::nullopt : std::move(reading);
    }
    std::optional<TableReading> best;
    std::size_t bestIndex = 0;
    std::optional<std::size_t> rowLines; // known after the first whole reading
    for (const std::size_t index : CandidateOrder(text, start)) {
        std::optional<Rival> rival;
        if (best) {
            rival = Rival{ScoreOf(*best), index < bestIndex, *rowLines};
        }
        std::optional<TableReading> reading = ReadUnder(text, kTableFormats[index], start, rival);
        if (!reading) {
            continue;
        }
        rowLines = reading->rowLines;
        if (reading->found.rows.empty()) {
            continue;
        }
        if (!best || ScoreOf(*reading) > ScoreOf(*best) ||
            (ScoreOf(*reading) == ScoreOf(*best) && index < bestIndex)) {
            best = std::move(reading);
            bestIndex = index;
        }
    }
    return best;
}
