// Each conversion beside the standard call that does the same job on the same values, and the
// reading of very long texts (1 MB and 2 MB) to show that it stays linear.

#include "platform/Exceptions.h"
#include "platform/FormatNumber.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

const NumberSettings kSettings;

// Texts as the fields hold them: typed parameters and the four-decimal texts of Open.
const std::vector<std::string> kFieldTexts = {
    "11.9",   "0.8",  "1e16",        "1.23456789", "16.0000",
    "0.7854", "3.14", "123456.0000", "1.6E-19",    "0.00491395314242979"};

// Values as the formulas, fields and axes show them.
const std::vector<double> kValues = {9.52,   0.8,  -3,   0.105042016806723,   203.502144,
                                     1.6e-5, 1e16, 11.9, 0.10908712114635714, 84.03361344537815};

void TextToNumberOnFields(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : kFieldTexts) {
            benchmark::DoNotOptimize(TextToNumber(text, kSettings));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFieldTexts.size()));
}
BENCHMARK(TextToNumberOnFields);

void FromCharsOnFields(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : kFieldTexts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFieldTexts.size()));
}
BENCHMARK(FromCharsOnFields);

void NumberToTextOnValues(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kValues) {
            benchmark::DoNotOptimize(NumberToText(value, kSettings));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(NumberToTextOnValues);

// The standard call with the same job: 15 significant digits, general notation, into a string.
void ToCharsGeneral15OnValues(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kValues) {
            char text[32];
            const auto end =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
            benchmark::DoNotOptimize(std::string(text, end));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(ToCharsGeneral15OnValues);

void FormatNumberOnValues(benchmark::State& state, const char* format) {
    for (auto _ : state) {
        for (const double value : kValues) {
            benchmark::DoNotOptimize(FormatNumber(format, value, kSettings));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK_CAPTURE(FormatNumberOnValues, field, "###0.0000");
BENCHMARK_CAPTURE(FormatNumberOnValues, legend, "#,##0.###");
BENCHMARK_CAPTURE(FormatNumberOnValues, axis, "0.###E+00");

// The standard calls for the same patterns: fixed with 4 or 3 decimals, scientific with 3.
void ToCharsOnValues(benchmark::State& state, std::chars_format format, int precision) {
    for (auto _ : state) {
        for (const double value : kValues) {
            char text[48];
            const auto end = std::to_chars(text, text + sizeof text, value, format, precision).ptr;
            benchmark::DoNotOptimize(std::string(text, end));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK_CAPTURE(ToCharsOnValues, fixed4, std::chars_format::fixed, 4);
BENCHMARK_CAPTURE(ToCharsOnValues, fixed3, std::chars_format::fixed, 3);
BENCHMARK_CAPTURE(ToCharsOnValues, scientific3, std::chars_format::scientific, 3);

// Very long texts: significant digits, leading zeros, trailing zeros. The time per byte must stay
// the same from 1 MB to 2 MB.
std::string LongText(int kind, std::size_t length) {
    switch (kind) {
    case 0:
        return "0." + std::string(length, '7');
    case 1:
        return "0." + std::string(length, '0') + "1e499";
    default:
        return "1" + std::string(length, '0') + "e-499";
    }
}

void TextToNumberOnLongText(benchmark::State& state) {
    const std::string text =
        LongText(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(TextToNumber(text, kSettings));
        } catch (const EOverflow&) {
            // The trailing-zeros text lies beyond the double range; only its time matters here.
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(TextToNumberOnLongText)
    ->ArgNames({"kind", "bytes"})
    ->ArgsProduct({{0, 1, 2}, {1 << 20, 2 << 20}})
    ->Unit(benchmark::kMillisecond);

void FromCharsOnLongText(benchmark::State& state) {
    const std::string text =
        LongText(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(FromCharsOnLongText)
    ->ArgNames({"kind", "bytes"})
    ->ArgsProduct({{0, 1, 2}, {1 << 20, 2 << 20}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
