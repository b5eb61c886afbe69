#include "fuzz/CsvRecords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

std::optional<std::vector<CsvRecord>> CsvRecords(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t index = 0;
    while (index < text.size()) {
        if (text[index] == '"' && field.empty()) {
            ++index;
            while (true) {
                if (index >= text.size()) {
                    return std::nullopt; // a quote left open
                }
                if (text[index] == '"') {
                    if (index + 1 < text.size() && text[index + 1] == '"') {
                        field += '"';
                        index += 2;
                        continue;
                    }
                    ++index;
                    break;
                }
                field += text[index++];
            }
            if (index < text.size() && text[index] != ',' && text[index] != '\n') {
                return std::nullopt; // text after the closing quote
            }
            continue;
        }
        const char character = text[index++];
        if (character == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (character == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else if (character == '"') {
            return std::nullopt; // a quote inside an unquoted field
        } else {
            field += character;
        }
    }
    if (!field.empty() || !record.empty()) {
        return std::nullopt; // no final line end
    }
    return records;
}

std::optional<double> FiniteNumber(std::string_view field) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc{} || end != field.data() + field.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool IsFiniteNumber(std::string_view field) {
    return FiniteNumber(field).has_value();
}

bool IsForbiddenNumber(std::string_view field) {
    std::string lower;
    for (const char character : field) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    std::string_view unsigned_ = lower;
    if (!unsigned_.empty() && (unsigned_.front() == '-' || unsigned_.front() == '+')) {
        unsigned_.remove_prefix(1);
    }
    if (unsigned_.starts_with("inf") || unsigned_.starts_with("nan")) {
        return true;
    }
    const bool numberLike =
        !field.empty() && (std::isdigit(static_cast<unsigned char>(field[0])) || field[0] == '-' ||
                           field[0] == '+' || field[0] == '.');
    return numberLike && !IsFiniteNumber(field);
}

std::optional<std::size_t> ColumnOf(const CsvRecord& header, std::string_view name) {
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - header.begin());
}
