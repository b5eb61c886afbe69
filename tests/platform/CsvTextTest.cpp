#include "platform/CsvText.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotesOnlyWhereCsvNeedsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.csv", "a.csv"},
        {"", ""},
        {"a, 300 K", "\"a, 300 K\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"温度 300 K", "温度 300 K"},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(CsvField(text), field) << text;
    }
}

} // namespace
