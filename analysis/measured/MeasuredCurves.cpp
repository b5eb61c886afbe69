#include "analysis/measured/MeasuredCurves.h"

#include "analysis/measured/TextPieces.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <span>

namespace {

constexpr double kTemperatureStep = 0.5;     // K: a change below this is the controller's ripple
constexpr double kFrequencyTolerance = 0.01; // relative: a meter's readback of its set frequency
constexpr double kReversalOfTypicalStep = 0.5;
constexpr double kStepFloorOfSpan = 1e-3; // steps below this part of V's span are the meter's noise
constexpr std::size_t kGroupsLookedBack = 64; // interleaved groups are found among the latest
constexpr std::size_t kRowsThatShowNumbers = 64;
constexpr double kOverflowSentinel = 9.9e37;    // SCPI's +/- infinity
constexpr double kNotANumberSentinel = 9.91e37; // SCPI's not-a-number

// Of the columns with the role, the one PreferenceOf puts first; the first of equals.
std::optional<std::size_t> BestWithRole(const MeasuredTable& table, ColumnRole role) {
    std::optional<std::size_t> best;
    int bestPreference = -1;
    for (std::size_t column = 0; column < table.columnNames.size(); ++column) {
        if (RoleOfColumn(table, column) != role) {
            continue;
        }
        const int preference = PreferenceOf(SplitHeading(table.columnNames[column]).name);
        if (preference > bestPreference) {
            best = column;
            bestPreference = preference;
        }
    }
    return best;
}

// Whether the column holds a number in any of the first rows (a column of times or channels
// holds none).
bool HoldsNumbers(const MeasuredTable& table, std::size_t column) {
    for (std::size_t index = 0; index < table.rows.size() && index < kRowsThatShowNumbers;
         ++index) {
        const RowValues& values = table.rows[index].values;
        if (column < values.size() && std::isfinite(values[column])) {
            return true;
        }
    }
    return false;
}

// The first column with numbers and no role of its own, other than `taken`.
std::size_t FirstOther(const MeasuredTable& table, std::optional<std::size_t> taken) {
    const std::size_t columns = std::max<std::size_t>(table.columnCount, 2);
    for (std::size_t column = 0; column < columns; ++column) {
        if (column != taken && RoleOfColumn(table, column) == ColumnRole::Other &&
            HoldsNumbers(table, column)) {
            return column;
        }
    }
    for (std::size_t column = 0; column < columns; ++column) {
        if (column != taken) {
            return column;
        }
    }
    return 0;
}

std::string Unit(const MeasuredTable& table, std::optional<std::size_t> column) {
    return column && *column < table.columnNames.size()
               ? SplitHeading(table.columnNames[*column]).unit
               : std::string();
}

// The values of a group's column: the first, which rows join by, and their mean.
struct GroupValue {
    double first = 0.0;
    double sum = 0.0;
    std::size_t count = 0;
    bool varies = false;

    void Add(double value) {
        varies = varies || (count > 0 && value != first);
        first = count == 0 ? value : first;
        sum += value;
        ++count;
    }
    // The first when all are equal, so that a set frequency stays exact.
    double Mean() const { return varies ? sum / static_cast<double>(count) : first; }
    // For a name: the mean to the digits that a drifting reading deserves.
    double ShownValue(int digits) const {
        if (!varies) {
            return first;
        }
        const std::string text = GeneralText(Mean(), digits);
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
};

struct RowGroup {
    std::size_t block;
    std::optional<double> frequency;
    std::optional<double> temperature;
    MeasuredRows rows;
    GroupValue frequencies;
    GroupValue temperatures;

    bool Holds(std::size_t rowBlock, const std::optional<double>& rowFrequency,
               const std::optional<double>& rowTemperature) const {
        const bool sameFrequency = frequency.has_value() == rowFrequency.has_value() &&
                                   (!frequency || std::fabs(*rowFrequency - *frequency) <=
                                                      kFrequencyTolerance * std::fabs(*frequency));
        const bool sameTemperature =
            temperature.has_value() == rowTemperature.has_value() &&
            (!temperature || std::fabs(*rowTemperature - *temperature) <= kTemperatureStep);
        return block == rowBlock && sameFrequency && sameTemperature;
    }
};

// A value of the row's column, when the row has the column and a number there.
std::optional<double> ColumnValue(const RowValues& values, std::optional<std::size_t> column) {
    if (!column || *column >= values.size() || !std::isfinite(values[*column]) ||
        IsInstrumentSentinel(values[*column])) {
        return std::nullopt;
    }
    return values[*column];
}

struct Run {
    SweepDirection direction = SweepDirection::Unknown;
    MeasuredRows rows;
};

// The median of the steps of V above the noise floor, and that floor.
std::pair<double, double> TypicalStep(const std::vector<MeasuredPoint>& rows) {
    double lowest = rows.front().voltage;
    double highest = lowest;
    for (const MeasuredPoint& row : rows) {
        lowest = std::min(lowest, row.voltage);
        highest = std::max(highest, row.voltage);
    }
    const double floor = kStepFloorOfSpan * (highest - lowest);
    std::vector<double> steps;
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const double step = std::fabs(rows[index].voltage - rows[index - 1].voltage);
        if (step > floor) {
            steps.push_back(step);
        }
    }
    if (steps.empty()) {
        return {0.0, floor};
    }
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2),
                     steps.end());
    return {steps[steps.size() / 2], floor};
}

// The group's rows cut where V turns back against the sweep: the row that turns back begins
// the next run. A group of one run hands its rows over without a copy.
std::vector<Run> SplitAtReversals(MeasuredRows rows) {
    const std::vector<MeasuredPoint>& values = rows.Values();
    const auto [typical, floor] = TypicalStep(values);
    const double threshold = std::max(kReversalOfTypicalStep * typical, floor);
    std::vector<Run> runs(1);
    std::vector<std::size_t> starts{0};
    double direction = 0.0;
    for (std::size_t index = 1; index < values.size() && typical > 0.0; ++index) {
        const double step = values[index].voltage - values[index - 1].voltage;
        if (std::fabs(step) > threshold) {
            const double sign = step > 0.0 ? 1.0 : -1.0;
            if (direction == 0.0) {
                direction = sign;
                runs.back().direction =
                    sign > 0.0 ? SweepDirection::Rising : SweepDirection::Falling;
            } else if (sign != direction) {
                runs.emplace_back();
                starts.push_back(index);
                direction = 0.0;
            }
        }
    }
    if (runs.size() == 1) {
        runs.front().rows = std::move(rows);
        return runs;
    }
    starts.push_back(values.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        runs[run].rows = rows.Slice(starts[run], starts[run + 1]);
    }
    return runs;
}

// Whether every curve has the value and not all have the same.
bool TellsApart(const std::vector<std::optional<double>>& values) {
    std::set<double> seen;
    for (const std::optional<double>& value : values) {
        if (!value) {
            return false;
        }
        seen.insert(*value);
    }
    return seen.size() > 1;
}

// What a curve is named by: its frequency and temperature as shown.
struct NamingValues {
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
};

void Name(std::vector<MeasuredCurve>& curves, const std::vector<NamingValues>& shown) {
    std::vector<std::optional<double>> frequencies;
    std::vector<std::optional<double>> temperatures;
    for (const NamingValues& values : shown) {
        frequencies.push_back(values.frequencyHz);
        temperatures.push_back(values.temperatureK);
    }
    const bool byFrequency = TellsApart(frequencies);
    const bool byTemperature = !byFrequency && TellsApart(temperatures);
    const auto sweeps = [&](SweepDirection direction) {
        return std::any_of(curves.begin(), curves.end(), [direction](const MeasuredCurve& curve) {
            return curve.direction == direction;
        });
    };
    const bool bothWays = sweeps(SweepDirection::Rising) && sweeps(SweepDirection::Falling);
    std::vector<std::string> bases;
    for (std::size_t index = 0; index < curves.size(); ++index) {
        const MeasuredCurve& curve = curves[index];
        std::string base = byFrequency     ? FrequencyText(*shown[index].frequencyHz)
                           : byTemperature ? TemperatureText(*shown[index].temperatureK)
                                           : std::string();
        if (bothWays && curve.direction != SweepDirection::Unknown) {
            base += std::string(base.empty() ? "" : " ") +
                    (curve.direction == SweepDirection::Rising ? "↑" : "↓");
        }
        bases.push_back(std::move(base));
    }
    const std::set<std::string> distinct(bases.begin(), bases.end());
    const bool numbered = distinct.size() < bases.size() || distinct.contains("");
    for (std::size_t index = 0; index < curves.size(); ++index) {
        curves[index].name =
            numbered ? std::to_string(index + 1) + (bases[index].empty() ? "" : " " + bases[index])
                     : bases[index];
    }
}

std::string ReasonText(LeftOutReason reason) {
    switch (reason) {
    case LeftOutReason::ShortRow:
        return "選んだ V と C の列がない行";
    case LeftOutReason::NoNumber:
        return "選んだ V か C が数でない行";
    case LeftOutReason::Sentinel:
        return "V か C が測定器の範囲外・無効を示す値 (9.9E37、9.91E37) の行";
    case LeftOutReason::ZeroFrequency:
        return "周波数 0 Hz の行 (測定ではありません)";
    case LeftOutReason::StrayRun:
        return "曲線にならない5点未満の点の並び";
    }
    return "行";
}

} // namespace

ColumnRole RoleOfColumn(const MeasuredTable& table, std::size_t column) {
    return column < table.columnNames.size()
               ? RoleOfHeading(SplitHeading(table.columnNames[column]))
               : ColumnRole::Other;
}

bool IsInstrumentSentinel(double value) {
    return std::fabs(value) == kOverflowSentinel || value == kNotANumberSentinel;
}

ColumnChoice ChooseColumns(const MeasuredTable& table) {
    ColumnChoice choice;
    const std::optional<std::size_t> voltage = BestWithRole(table, ColumnRole::Voltage);
    const std::optional<std::size_t> capacitance = BestWithRole(table, ColumnRole::Capacitance);
    if (voltage && capacitance) {
        choice.voltage = *voltage;
        choice.capacitance = *capacitance;
    } else if (voltage) {
        choice.voltage = *voltage;
        choice.capacitance = FirstOther(table, *voltage);
    } else if (capacitance) {
        choice.capacitance = *capacitance;
        choice.voltage = FirstOther(table, *capacitance);
    } else {
        choice.voltage = FirstOther(table, std::nullopt);
        choice.capacitance = FirstOther(table, choice.voltage);
    }
    choice.frequency = BestWithRole(table, ColumnRole::Frequency);
    choice.temperature = BestWithRole(table, ColumnRole::Temperature);
    choice.loss = LossColumnOf(table, choice.capacitance);
    return choice;
}

std::optional<std::size_t> LossColumnOf(const MeasuredTable& table, std::size_t capacitance) {
    const auto column = [&](LossKind kind) -> std::optional<std::size_t> {
        for (std::size_t index = 0; index < table.columnNames.size(); ++index) {
            const Heading heading = SplitHeading(table.columnNames[index]);
            if (index != capacitance && LossKindOfName(heading.name) == kind &&
                LossExponent(kind, heading.unit)) {
                return index;
            }
        }
        return std::nullopt;
    };
    const std::string name = capacitance < table.columnNames.size()
                                 ? SplitHeading(table.columnNames[capacitance]).name
                                 : std::string();
    const bool series = CircuitOfName(name) == CapacitanceCircuit::Series;
    const bool parallel = PreferenceOf(name) == 2; // named C_p
    constexpr std::array<LossKind, 2> kBesideSeries{LossKind::SeriesResistance,
                                                    LossKind::Dissipation};
    constexpr std::array<LossKind, 3> kBesideParallel{
        LossKind::Conductance, LossKind::ParallelResistance, LossKind::Dissipation};
    constexpr std::array<LossKind, 4> kBesidePlain{
        LossKind::Conductance, LossKind::ParallelResistance, LossKind::Dissipation,
        LossKind::SeriesResistance};
    const std::span<const LossKind> order = series     ? std::span<const LossKind>(kBesideSeries)
                                            : parallel ? std::span<const LossKind>(kBesideParallel)
                                                       : std::span<const LossKind>(kBesidePlain);
    for (const LossKind kind : order) {
        if (const std::optional<std::size_t> found = column(kind)) {
            return found;
        }
    }
    return std::nullopt;
}

bool VoltageNamed(const MeasuredTable& table, const ColumnChoice& choice) {
    return RoleOfColumn(table, choice.voltage) == ColumnRole::Voltage;
}

bool CapacitanceNamed(const MeasuredTable& table, const ColumnChoice& choice) {
    return RoleOfColumn(table, choice.capacitance) == ColumnRole::Capacitance;
}

bool ColumnsNamed(const MeasuredTable& table, const ColumnChoice& choice) {
    return VoltageNamed(table, choice) && CapacitanceNamed(table, choice);
}

std::string ColumnName(const MeasuredTable& table, std::size_t column) {
    return column < table.columnNames.size() && !table.columnNames[column].empty()
               ? table.columnNames[column]
               : std::to_string(column + 1) + " 列目";
}

ImportUnits UnitsFromHeader(const MeasuredTable& table, const ColumnChoice& choice) {
    ImportUnits units;
    if (const auto exponent = VoltExponent(Unit(table, choice.voltage))) {
        units.voltExponent = *exponent;
    }
    if (const auto scale = CapacitanceScaleOf(Unit(table, choice.capacitance))) {
        units.capacitance = *scale;
    }
    if (const auto exponent = HertzExponent(Unit(table, choice.frequency))) {
        units.hertzExponent = *exponent;
    }
    if (const auto scale = TemperatureScaleOf(Unit(table, choice.temperature))) {
        units.temperature = *scale;
    }
    if (choice.capacitance < table.columnNames.size()) {
        units.circuit = CircuitOfName(SplitHeading(table.columnNames[choice.capacitance]).name);
    }
    if (choice.loss && *choice.loss < table.columnNames.size()) {
        const Heading heading = SplitHeading(table.columnNames[*choice.loss]);
        units.loss = LossKindOfName(heading.name);
        const std::optional<int> exponent =
            units.loss ? LossExponent(*units.loss, heading.unit) : std::nullopt;
        units.loss = exponent ? units.loss : std::nullopt;
        units.lossExponent = exponent.value_or(0);
        // A plain C beside R_s is the series circuit's C_s.
        if (units.loss == LossKind::SeriesResistance) {
            units.circuit = CapacitanceCircuit::Series;
        }
    }
    return units;
}

namespace {

// A row of the table as a point of a curve, with the frequency and temperature it was measured
// at (Hz, K).
struct SweepRow {
    MeasuredRow row; // V in volts
    std::optional<double> frequency;
    std::optional<double> temperature;
};

// None, with the reason in leftOut, for a row that no curve can use. Built where it is returned
// (one object, which every return returns): a SweepRow put together from optionals made apart
// went through the stack in pieces that were read back whole, and each read waited for its
// stores (SplitSweeps was a quarter of `fit --range` on a plain file of 10⁶ rows, now a twelfth).
std::optional<SweepRow> ReadSweepRow(const TableRow& row, const ColumnChoice& choice,
                                     const ImportUnits& units, std::vector<LeftOutRow>& leftOut) {
    std::optional<SweepRow> read;
    const auto leave = [&](LeftOutReason reason) {
        leftOut.push_back({row.line, reason});
        read.reset();
    };
    const std::size_t needed = std::max(choice.voltage, choice.capacitance) + 1;
    if (row.values.size() < needed) {
        leave(LeftOutReason::ShortRow);
        return read;
    }
    const double voltage = row.values[choice.voltage];
    const double capacitance = row.values[choice.capacitance];
    if (!std::isfinite(voltage) || !std::isfinite(capacitance)) {
        leave(LeftOutReason::NoNumber);
        return read;
    }
    if (IsInstrumentSentinel(voltage) || IsInstrumentSentinel(capacitance)) {
        leave(LeftOutReason::Sentinel);
        return read;
    }
    read.emplace();
    read->row = {row.line, TimesPowerOfTen(voltage, units.voltExponent), capacitance};
    // Most files have neither column: no call then (its optional comes back through the stack).
    const std::optional<double> frequency =
        choice.frequency ? ColumnValue(row.values, choice.frequency) : std::nullopt;
    if (frequency) {
        read->frequency = TimesPowerOfTen(*frequency, units.hertzExponent);
        if (*read->frequency == 0.0) {
            leave(LeftOutReason::ZeroFrequency);
            return read;
        }
    }
    const std::optional<double> temperature =
        choice.temperature ? ColumnValue(row.values, choice.temperature) : std::nullopt;
    if (temperature) {
        read->temperature = InKelvin(*temperature, units.temperature);
    }
    if (units.loss) {
        if (const std::optional<double> loss = ColumnValue(row.values, choice.loss)) {
            read->row.loss = TimesPowerOfTen(*loss, units.lossExponent);
        }
    }
    return read;
}

// The usable rows by block, frequency and temperature, each group in the order it first appears;
// a row joins the latest kGroupsLookedBack groups only, so interleaved sweeps are found cheaply.
std::vector<RowGroup> GroupRows(const MeasuredTable& table, const ColumnChoice& choice,
                                const ImportUnits& units, std::vector<LeftOutRow>& leftOut) {
    std::vector<RowGroup> groups;
    std::size_t block = 0; // blocks counted from 1 after the first
    std::size_t index = 0;
    for (auto at = table.rows.begin(); at != table.rows.end(); ++at, ++index) {
        while (block < table.blocks.size() && table.blocks[block].firstRow <= index) {
            ++block;
        }
        const std::optional<SweepRow> read = ReadSweepRow(*at, choice, units, leftOut);
        if (!read) {
            continue;
        }
        const std::size_t lookFrom =
            groups.size() > kGroupsLookedBack ? groups.size() - kGroupsLookedBack : 0;
        auto group =
            std::find_if(groups.rbegin(), groups.rend() - static_cast<std::ptrdiff_t>(lookFrom),
                         [&](const RowGroup& candidate) {
                             return candidate.Holds(block, read->frequency, read->temperature);
                         });
        if (group == groups.rend() - static_cast<std::ptrdiff_t>(lookFrom)) {
            groups.push_back({block, read->frequency, read->temperature, {}, {}, {}});
            group = groups.rbegin();
            if (groups.size() == 1) {
                // Most files are one sweep: room for every row costs only address space.
                group->rows.reserve(table.rows.size() - index);
            }
        }
        if (read->frequency) {
            group->frequencies.Add(*read->frequency);
        }
        if (read->temperature) {
            group->temperatures.Add(*read->temperature);
        }
        group->rows.push_back(read->row);
    }
    return groups;
}

// A run of a group as a curve: its frequency and temperature from the group's columns, else from
// the metadata of its block, else of the file; `naming` gets the values its name shows.
MeasuredCurve CurveOfRun(const RowGroup& group, Run run, const MeasuredTable& table,
                         const FileMetadata& metadata, NamingValues& naming) {
    FileMetadata blockMetadata;
    if (group.block > 0) {
        blockMetadata =
            RecognisedMetadata(table.blocks[group.block - 1].metadata, table.format.decimalMark);
    }
    const auto fromMetadata = [&](std::optional<FoundValue> FileMetadata::*member) {
        const std::optional<FoundValue>& own = blockMetadata.*member;
        const std::optional<FoundValue>& file = metadata.*member;
        return own ? std::optional(own->value) : file ? std::optional(file->value) : std::nullopt;
    };
    constexpr int kFrequencyDigits = 3; // a readback within 0.1 % of its set value
    constexpr int kTemperatureDigits = 4;
    MeasuredCurve curve;
    curve.frequencyHz = fromMetadata(&FileMetadata::frequencyHz);
    naming.frequencyHz = curve.frequencyHz;
    if (group.frequency) {
        curve.frequencyHz = group.frequencies.Mean();
        naming.frequencyHz = group.frequencies.ShownValue(kFrequencyDigits);
    }
    curve.temperatureK = fromMetadata(&FileMetadata::temperatureK);
    naming.temperatureK = curve.temperatureK;
    if (group.temperature) {
        curve.temperatureK = group.temperatures.Mean();
        naming.temperatureK = group.temperatures.ShownValue(kTemperatureDigits);
    }
    curve.direction = run.direction;
    curve.rows = std::move(run.rows);
    return curve;
}

} // namespace

SweepSplit SplitSweeps(const MeasuredTable& table, const ColumnChoice& choice,
                       const ImportUnits& units, const FileMetadata& metadata) {
    SweepSplit split;
    std::vector<RowGroup> groups = GroupRows(table, choice, units, split.leftOut);
    std::vector<std::pair<const RowGroup*, Run>> runs;
    bool anyLong = false;
    for (RowGroup& group : groups) {
        for (Run& run : SplitAtReversals(std::move(group.rows))) {
            anyLong = anyLong || run.rows.size() >= kFewestCurvePoints;
            runs.emplace_back(&group, std::move(run));
        }
    }
    std::vector<NamingValues> shown;
    for (auto& [group, run] : runs) {
        if (anyLong && run.rows.size() < kFewestCurvePoints) {
            for (std::size_t row = 0; row < run.rows.size(); ++row) {
                split.leftOut.push_back({run.rows.LineOf(row), LeftOutReason::StrayRun});
            }
            continue;
        }
        NamingValues naming;
        split.curves.push_back(CurveOfRun(*group, std::move(run), table, metadata, naming));
        shown.push_back(naming);
    }
    std::stable_sort(split.leftOut.begin(), split.leftOut.end(),
                     [](const LeftOutRow& a, const LeftOutRow& b) { return a.line < b.line; });
    Name(split.curves, shown);
    return split;
}

std::vector<std::string> LeftOutNotes(const std::vector<LeftOutRow>& leftOut) {
    std::vector<std::string> notes;
    for (const LeftOutReason reason :
         {LeftOutReason::ShortRow, LeftOutReason::NoNumber, LeftOutReason::Sentinel,
          LeftOutReason::ZeroFrequency, LeftOutReason::StrayRun}) {
        std::vector<int> lines;
        for (const LeftOutRow& row : leftOut) {
            if (row.reason == reason) {
                lines.push_back(row.line);
            }
        }
        if (!lines.empty()) {
            notes.push_back(ReasonText(reason) + "を " + std::to_string(lines.size()) +
                            " 行除きました (" + LineNumbersText(lines) + ")");
        }
    }
    return notes;
}

std::string FrequencyText(double hertz) {
    const double magnitude = std::fabs(hertz);
    if (magnitude >= 1e9) {
        return ShortestText(TimesPowerOfTen(hertz, -9)) + " GHz";
    }
    if (magnitude >= 1e6) {
        return ShortestText(TimesPowerOfTen(hertz, -6)) + " MHz";
    }
    if (magnitude >= 1e3) {
        return ShortestText(TimesPowerOfTen(hertz, -3)) + " kHz";
    }
    return ShortestText(hertz) + " Hz";
}

std::string TemperatureText(double kelvin) {
    return ShortestText(kelvin) + " K";
}
