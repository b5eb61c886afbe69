#include "analysis/measured/MeasuredCurves.h"

#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double kTemperatureStep = 0.5; // K: a change below this is the controller's ripple
constexpr double kJumpOverStep = 2.0;

ColumnRole RoleOf(const MeasuredTable& table, std::size_t column) {
    return column < table.columnNames.size()
               ? RoleOfName(SplitHeading(table.columnNames[column]).name)
               : ColumnRole::Other;
}

std::optional<std::size_t> FirstWithRole(const MeasuredTable& table, ColumnRole role) {
    for (std::size_t column = 0; column < table.columnNames.size(); ++column) {
        if (RoleOf(table, column) == role) {
            return column;
        }
    }
    return std::nullopt;
}

std::size_t FirstOther(const MeasuredTable& table, std::size_t taken) {
    for (std::size_t column = 0; column < std::max<std::size_t>(table.columnCount, 2); ++column) {
        const ColumnRole role = RoleOf(table, column);
        if (column != taken && role != ColumnRole::Frequency && role != ColumnRole::Temperature) {
            return column;
        }
    }
    return taken == 0 ? 1 : 0;
}

std::string Unit(const MeasuredTable& table, std::optional<std::size_t> column) {
    return column && *column < table.columnNames.size()
               ? SplitHeading(table.columnNames[*column]).unit
               : std::string();
}

struct Sweep {
    double direction = 0.0;
    double largestStep = 0.0;
    std::size_t count = 0;
    double lastVoltage = 0.0;

    // Whether the voltage starts the sweep again instead of going on.
    bool StartsAgain(double voltage) const {
        if (count < 2 || direction == 0.0) {
            return false;
        }
        const double step = voltage - lastVoltage;
        return step * direction < 0.0 && std::fabs(step) > kJumpOverStep * largestStep;
    }

    void Add(double voltage) {
        if (count > 0) {
            const double step = voltage - lastVoltage;
            if (direction == 0.0 && step != 0.0) {
                direction = step > 0.0 ? 1.0 : -1.0;
            }
            largestStep = std::max(largestStep, std::fabs(step));
        }
        lastVoltage = voltage;
        ++count;
    }
};

template <typename Key> bool AllDifferent(const std::vector<MeasuredCurve>& curves, Key key) {
    std::set<double> seen;
    for (const MeasuredCurve& curve : curves) {
        const std::optional<double> value = key(curve);
        if (!value || !seen.insert(*value).second) {
            return false;
        }
    }
    return true;
}

void Name(std::vector<MeasuredCurve>& curves) {
    const bool byFrequency = curves.size() > 1 && AllDifferent(curves, [](const auto& curve) {
                                 return curve.frequencyHz;
                             });
    const bool byTemperature =
        !byFrequency && curves.size() > 1 &&
        AllDifferent(curves, [](const auto& curve) { return curve.temperatureK; });
    for (std::size_t index = 0; index < curves.size(); ++index) {
        MeasuredCurve& curve = curves[index];
        curve.name = byFrequency     ? FrequencyText(*curve.frequencyHz)
                     : byTemperature ? TemperatureText(*curve.temperatureK)
                                     : std::to_string(index + 1);
    }
}

} // namespace

ColumnChoice ChooseColumns(const MeasuredTable& table) {
    ColumnChoice choice;
    const std::optional<std::size_t> voltage = FirstWithRole(table, ColumnRole::Voltage);
    const std::optional<std::size_t> capacitance = FirstWithRole(table, ColumnRole::Capacitance);
    if (voltage && capacitance) {
        choice.voltage = *voltage;
        choice.capacitance = *capacitance;
    } else if (voltage) {
        choice.voltage = *voltage;
        choice.capacitance = FirstOther(table, *voltage);
    } else if (capacitance) {
        choice.capacitance = *capacitance;
        choice.voltage = FirstOther(table, *capacitance);
    }
    choice.frequency = FirstWithRole(table, ColumnRole::Frequency);
    choice.temperature = FirstWithRole(table, ColumnRole::Temperature);
    return choice;
}

bool ColumnsNamed(const MeasuredTable& table, const ColumnChoice& choice) {
    return RoleOf(table, choice.voltage) == ColumnRole::Voltage &&
           RoleOf(table, choice.capacitance) == ColumnRole::Capacitance;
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
    return units;
}

SweepSplit SplitSweeps(const MeasuredTable& table, const ColumnChoice& choice,
                       const ImportUnits& units, const FileMetadata& metadata) {
    SweepSplit split;
    std::size_t needed = std::max(choice.voltage, choice.capacitance) + 1;
    Sweep sweep;
    std::size_t nextBlock = 0;
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        const TableRow& row = table.rows[index];
        if (row.values.size() < needed) {
            split.shortRows.push_back(row.line);
            continue;
        }
        const double voltage = TimesPowerOfTen(row.values[choice.voltage], units.voltExponent);
        std::optional<double> frequency;
        if (choice.frequency && *choice.frequency < row.values.size()) {
            frequency = TimesPowerOfTen(row.values[*choice.frequency], units.hertzExponent);
        }
        std::optional<double> temperature;
        if (choice.temperature && *choice.temperature < row.values.size()) {
            temperature = InKelvin(row.values[*choice.temperature], units.temperature);
        }
        bool newBlock = false;
        while (nextBlock < table.blockStarts.size() && table.blockStarts[nextBlock] <= index) {
            newBlock = true;
            ++nextBlock;
        }
        if (!split.curves.empty()) {
            const MeasuredCurve& current = split.curves.back();
            const bool frequencyChanged = frequency && current.frequencyHz != frequency;
            const bool temperatureChanged =
                temperature && current.temperatureK &&
                std::fabs(*current.temperatureK - *temperature) > kTemperatureStep;
            newBlock =
                newBlock || frequencyChanged || temperatureChanged || sweep.StartsAgain(voltage);
        }
        if (split.curves.empty() || newBlock) {
            MeasuredCurve curve;
            curve.frequencyHz =
                frequency ? frequency
                          : (metadata.frequencyHz ? std::optional(metadata.frequencyHz->value)
                                                  : std::nullopt);
            curve.temperatureK =
                temperature ? temperature
                            : (metadata.temperatureK ? std::optional(metadata.temperatureK->value)
                                                     : std::nullopt);
            split.curves.push_back(std::move(curve));
            sweep = Sweep();
        }
        split.curves.back().rows.push_back({row.line, voltage, row.values[choice.capacitance]});
        sweep.Add(voltage);
    }
    Name(split.curves);
    return split;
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
