#include "analysis/admittance/FrequencyCurves.h"

#include "analysis/admittance/AdmittanceError.h"
#include "analysis/measured/MeasuredCurves.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/measured/MeasuredUnits.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

std::optional<std::size_t> FirstWithRole(const MeasuredTable& table, ColumnRole role) {
    for (std::size_t column = 0; column < table.columnNames.size(); ++column) {
        if (RoleOfColumn(table, column) == role) {
            return column;
        }
    }
    return std::nullopt;
}

std::string UnitOf(const MeasuredTable& table, std::optional<std::size_t> column) {
    return column && *column < table.columnNames.size()
               ? SplitHeading(table.columnNames[*column]).unit
               : std::string();
}

FrequencyColumns ChooseFrequencyColumns(const MeasuredTable& table) {
    const std::optional<std::size_t> frequency = FirstWithRole(table, ColumnRole::Frequency);
    if (!frequency) {
        throw EAdmittanceError("周波数の列がありません (見出しに Frequency, freq, f, 周波数 など)");
    }
    FrequencyColumns columns;
    columns.frequency = *frequency;
    columns.temperature = FirstWithRole(table, ColumnRole::Temperature);
    columns.bias = FirstWithRole(table, ColumnRole::Voltage);
    if (const auto capacitance = FirstWithRole(table, ColumnRole::Capacitance)) {
        columns.capacitance = *capacitance;
        return columns;
    }
    for (std::size_t column = 0; column < std::max<std::size_t>(table.columnCount, 2); ++column) {
        if (column != columns.frequency && column != columns.temperature &&
            column != columns.bias) {
            columns.capacitance = column;
            break;
        }
    }
    return columns;
}

struct Reading {
    FrequencyRow row;
    std::optional<double> temperatureK;
    std::optional<double> biasV;
    std::optional<double> blockTemperatureK; // of its block's metadata
};

struct OpenCurve {
    std::vector<Reading> readings;
    double direction = 0.0; // of f: +1 rising, −1 falling, 0 not yet known

    // Whether f turns back against the sweep instead of going on.
    bool TurnsBack(double frequency) const {
        const double step = frequency - readings.back().row.frequencyHz;
        return direction * step < 0.0;
    }

    void Add(const Reading& reading) {
        if (direction == 0.0 && !readings.empty()) {
            const double step = reading.row.frequencyHz - readings.back().row.frequencyHz;
            direction = step > 0.0 ? 1.0 : (step < 0.0 ? -1.0 : 0.0);
        }
        readings.push_back(reading);
    }
};

bool SameBias(const Reading& a, const Reading& b) {
    return a.biasV.has_value() == b.biasV.has_value() &&
           (!a.biasV || std::fabs(*a.biasV - *b.biasV) <= kCurveBiasStep);
}

std::optional<double> ValueAt(const TableRow& row, std::optional<std::size_t> column) {
    if (!column || *column >= row.values.size() || !std::isfinite(row.values[*column])) {
        return std::nullopt;
    }
    return row.values[*column];
}

std::vector<Reading> ReadingsOf(const MeasuredTable& table, const FrequencyColumns& columns,
                                std::vector<int>& leftOut) {
    const int hertz = HertzExponent(UnitOf(table, columns.frequency)).value_or(0);
    const int volts = VoltExponent(UnitOf(table, columns.bias)).value_or(0);
    const TemperatureScale scale =
        TemperatureScaleOf(UnitOf(table, columns.temperature)).value_or(TemperatureScale::Kelvin);
    std::vector<Reading> readings;
    std::optional<double> blockTemperature;
    std::size_t nextBlock = 0;
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        while (nextBlock < table.blocks.size() && table.blocks[nextBlock].firstRow <= index) {
            const auto found =
                RecognisedMetadata(table.blocks[nextBlock++].metadata, table.format.decimalMark)
                    .temperatureK;
            blockTemperature = found ? std::optional(found->value) : std::nullopt;
        }
        const TableRow& row = table.rows[index];
        const std::optional<double> frequency = ValueAt(row, columns.frequency);
        const std::optional<double> capacitance = ValueAt(row, columns.capacitance);
        // A 0 Hz row is a potentiostat's wait; 9.9E37 an instrument's overflow.
        if (!frequency || !capacitance || !(*frequency > 0.0) || IsInstrumentSentinel(*frequency) ||
            IsInstrumentSentinel(*capacitance)) {
            leftOut.push_back(row.line);
            continue;
        }
        Reading reading{
            {row.line, TimesPowerOfTen(*frequency, hertz), *capacitance}, {}, {}, blockTemperature};
        if (const auto temperature = ValueAt(row, columns.temperature)) {
            reading.temperatureK = InKelvin(*temperature, scale);
        }
        if (const auto bias = ValueAt(row, columns.bias)) {
            reading.biasV = TimesPowerOfTen(*bias, volts);
        }
        readings.push_back(reading);
    }
    return readings;
}

// Splits the readings into curves: at a repeated header and a move of the temperature every
// curve ends; rows of one bias make one curve until f turns back.
std::vector<std::vector<Reading>> GroupedReadings(const MeasuredTable& table,
                                                  const std::vector<Reading>& readings) {
    std::vector<std::vector<Reading>> finished;
    std::vector<OpenCurve> open;
    const auto closeAll = [&] {
        for (OpenCurve& curve : open) {
            finished.push_back(std::move(curve.readings));
        }
        open.clear();
    };
    std::set<int> blockLines;
    for (const TableBlock& block : table.blocks) {
        if (block.firstRow < table.rows.size()) {
            blockLines.insert(table.rows[block.firstRow].line);
        }
    }
    const Reading* previous = nullptr;
    for (const Reading& reading : readings) {
        const bool temperatureMoved =
            previous && reading.temperatureK && previous->temperatureK &&
            std::fabs(*reading.temperatureK - *previous->temperatureK) > kCurveTemperatureStep;
        if (temperatureMoved || blockLines.contains(reading.row.line)) {
            closeAll();
        }
        const auto same = std::find_if(open.begin(), open.end(), [&](const OpenCurve& curve) {
            return SameBias(curve.readings.front(), reading);
        });
        if (same == open.end()) {
            open.emplace_back().Add(reading);
        } else if (same->TurnsBack(reading.row.frequencyHz)) {
            finished.push_back(std::move(same->readings));
            *same = OpenCurve();
            same->Add(reading);
        } else {
            same->Add(reading);
        }
        previous = &reading;
    }
    closeAll();
    return finished;
}

FrequencyCurve CurveOf(const std::vector<Reading>& readings, const FileMetadata& metadata) {
    FrequencyCurve curve;
    double sumTemperature = 0.0, sumBias = 0.0;
    int temperatures = 0, biases = 0;
    double lowest = INFINITY, highest = -INFINITY;
    for (const Reading& reading : readings) {
        curve.rows.push_back(reading.row);
        if (reading.temperatureK) {
            sumTemperature += *reading.temperatureK;
            ++temperatures;
            lowest = std::min(lowest, *reading.temperatureK);
            highest = std::max(highest, *reading.temperatureK);
        }
        if (reading.biasV) {
            sumBias += *reading.biasV;
            ++biases;
        }
    }
    if (temperatures > 0) {
        curve.temperatureK = sumTemperature / temperatures;
        curve.temperatureSpreadK = highest - lowest;
    } else if (readings.front().blockTemperatureK) {
        curve.temperatureK = readings.front().blockTemperatureK;
    } else if (metadata.temperatureK) {
        curve.temperatureK = metadata.temperatureK->value;
    }
    if (biases > 0) {
        curve.biasV = sumBias / biases;
    }
    return curve;
}

std::string RoundedText(double value, int decimals) {
    const std::string text = WithoutTrailingZeros(FixedText(value, decimals));
    return text == "-0" ? "0" : text;
}

enum class NameBy { Temperature, Bias, Both };

// "150.25 K", "-1 V", "150.25 K, -1 V"; empty when the curve lacks the value.
std::string NameOf(const FrequencyCurve& curve, NameBy by) {
    const std::string temperature =
        curve.temperatureK ? RoundedText(*curve.temperatureK, 2) + " K" : std::string();
    const std::string bias = curve.biasV ? RoundedText(*curve.biasV, 3) + " V" : std::string();
    switch (by) {
    case NameBy::Temperature:
        return temperature;
    case NameBy::Bias:
        return bias;
    case NameBy::Both:
        return temperature.empty() || bias.empty() ? std::string() : temperature + ", " + bias;
    }
    return {};
}

// By temperature, by bias, by both, or numbered: the first that tells every curve apart.
void Name(std::vector<FrequencyCurve>& curves) {
    for (const NameBy by : {NameBy::Temperature, NameBy::Bias, NameBy::Both}) {
        std::set<std::string> names;
        for (const FrequencyCurve& curve : curves) {
            names.insert(NameOf(curve, by));
        }
        if (names.size() == curves.size() && !names.contains("")) {
            for (FrequencyCurve& curve : curves) {
                curve.name = NameOf(curve, by);
            }
            return;
        }
    }
    for (std::size_t index = 0; index < curves.size(); ++index) {
        curves[index].name = std::to_string(index + 1);
    }
}

} // namespace

FrequencyCurves FrequencyCurvesOf(const MeasuredTable& table, const FileMetadata& metadata) {
    FrequencyCurves result;
    result.columns = ChooseFrequencyColumns(table);
    result.scale =
        CapacitanceScaleOf(UnitOf(table, result.columns.capacitance)).value_or(CapacitanceScale{});
    const std::vector<Reading> readings = ReadingsOf(table, result.columns, result.leftOutLines);
    std::set<double> frequencies;
    for (const Reading& reading : readings) {
        frequencies.insert(reading.row.frequencyHz);
    }
    if (frequencies.size() == 1) {
        throw EAdmittanceError("周波数が " + FrequencyText(*frequencies.begin()) +
                               " だけです: C–f ではなく C–V の測定です");
    }
    for (const std::vector<Reading>& group : GroupedReadings(table, readings)) {
        result.curves.push_back(CurveOf(group, metadata));
    }
    Name(result.curves);
    return result;
}

namespace {

// A sheet's curves by its name: the sheet alone for its one curve, else before theirs.
void NameBySheet(FrequencyCurves& read) {
    for (FrequencyCurve& curve : read.curves) {
        curve.name = read.curves.size() == 1 ? read.sheet : read.sheet + " " + curve.name;
    }
}

} // namespace

std::vector<FrequencyCurves> FrequencyCurvesOfFile(std::string_view bytes,
                                                   const std::string& source) {
    std::vector<FrequencyCurves> sheets;
    std::string refused;
    for (const MeasuredImport& import : ReadImports(bytes, source)) {
        if (import.sheet.empty()) {
            sheets.push_back(FrequencyCurvesOf(import.table, import.metadata));
            continue;
        }
        try {
            FrequencyCurves read = FrequencyCurvesOf(import.table, import.metadata);
            read.sheet = import.sheet;
            NameBySheet(read);
            sheets.push_back(std::move(read));
        } catch (const EAdmittanceError& failure) {
            refused += (refused.empty() ? "" : "; ") + import.sheet + ": " + failure.Message();
        }
    }
    if (sheets.empty()) {
        throw EAdmittanceError("ブックのどのシートも C–f の表ではありません (" + refused + ")");
    }
    return sheets;
}

std::vector<FrequencyPoint> PointsOf(const FrequencyCurve& curve, CapacitanceScale scale) {
    const double farads = FaradsPerUnit(scale.unit);
    std::vector<FrequencyPoint> points;
    points.reserve(curve.rows.size());
    for (const FrequencyRow& row : curve.rows) {
        points.push_back({row.frequencyHz, row.capacitance * farads});
    }
    return points;
}
