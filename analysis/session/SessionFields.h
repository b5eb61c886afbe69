#pragma once

// The names of the session file, one line a member: a setting added to SessionData.h is added
// here and nowhere else, and a file without it reads with the member's default. Each Describe
// calls field(name, member) for a struct's members in the order they are written; the writer
// and the reader of SessionFile.cpp walk the same lines. Enumerations are written by the names
// of EnumNames.

#include "analysis/session/SessionData.h"

#include <array>
#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

template <typename S, typename T>
concept DescribedAs = std::same_as<std::remove_const_t<S>, T>;

template <typename S, typename Field>
requires DescribedAs<S, VoltageRange>
void Describe(S& range, Field&& field) {
    field("low_V", range.low);
    field("high_V", range.high);
}

// {} is 自動, {"range": {...}} the given range.
template <typename S, typename Field>
requires DescribedAs<S, RangeRule>
void Describe(S& rule, Field&& field) {
    field("range", rule.range);
}

template <typename S, typename Field>
requires DescribedAs<S, TableFormat>
void Describe(S& format, Field&& field) {
    field("separator", format.separator);
    field("decimal_mark", format.decimalMark);
}

template <typename S, typename Field>
requires DescribedAs<S, ColumnChoice>
void Describe(S& columns, Field&& field) {
    field("voltage", columns.voltage);
    field("capacitance", columns.capacitance);
    field("frequency", columns.frequency);
    field("temperature", columns.temperature);
    field("loss", columns.loss);
}

template <typename S, typename Field>
requires DescribedAs<S, CapacitanceScale>
void Describe(S& scale, Field&& field) {
    field("unit", scale.unit);
    field("basis", scale.basis);
}

template <typename S, typename Field>
requires DescribedAs<S, ImportUnits>
void Describe(S& units, Field&& field) {
    field("volt_exponent", units.voltExponent);
    field("capacitance", units.capacitance);
    field("hertz_exponent", units.hertzExponent);
    field("temperature", units.temperature);
    field("loss", units.loss);
    field("loss_exponent", units.lossExponent);
    field("circuit", units.circuit);
}

template <typename S, typename Field>
requires DescribedAs<S, ImportChoices>
void Describe(S& choices, Field&& field) {
    field("format", choices.format);
    field("columns", choices.columns);
    field("units", choices.units);
    field("area_mm2", choices.areaMm2);
    field("frequency_Hz", choices.frequencyHz);
    field("temperature_K", choices.temperatureK);
    field("convention", choices.convention);
    field("reference", choices.reference);
    field("pH", choices.ph);
    field("polarity", choices.polarity);
}

template <typename S, typename Field>
requires DescribedAs<S, SourceFingerprint>
void Describe(S& fingerprint, Field&& field) {
    field("size", fingerprint.size);
    field("fnv1a64", fingerprint.checksum);
}

template <typename S, typename Field>
requires DescribedAs<S, SourceFile>
void Describe(S& source, Field&& field) {
    field("id", source.id);
    field("path", source.path);
    field("name", source.name);
    field("sheet", source.sheet);
    field("fingerprint", source.fingerprint);
    field("import", source.choices);
}

template <typename S, typename Field>
requires DescribedAs<S, MeasuredCurve>
void Describe(S& curve, Field&& field) {
    field("name", curve.name);
    field("frequency_Hz", curve.frequencyHz);
    field("temperature_K", curve.temperatureK);
    field("direction", curve.direction);
    field("rows", curve.rows);
}

template <typename S, typename Field>
requires DescribedAs<S, SavedCurve>
void Describe(S& curve, Field&& field) {
    field("source", curve.source);
    field("style", curve.style);
    field("visible", curve.visible);
    field("several_in_file", curve.severalInFile);
    field("measured", curve.measured);
    field("scale", curve.scale);
    field("area_mm2", curve.areaMm2);
    field("import_notes", curve.importNotes);
    field("own_rule", curve.ownRule);
    field("convention", curve.convention);
    field("reference", curve.reference);
    field("pH", curve.ph);
    field("polarity", curve.polarity);
    field("colour_share", curve.colourShare);
}

template <typename S, typename Field>
requires DescribedAs<S, JunctionValues>
void Describe(S& values, Field&& field) {
    field("N_D_cm-3", values.donorDensity);
    field("V_d_V", values.diffusionPotential);
}

template <typename S, typename Field>
requires DescribedAs<S, DeviceConstants>
void Describe(S& constants, Field&& field) {
    field("permittivity", constants.relativePermittivity);
    field("area_mm2", constants.areaMm2);
}

template <typename S, typename Field>
requires DescribedAs<S, SavedModel>
void Describe(S& model, Field&& field) {
    field("junction", model.values);
    field("constants", model.constants);
    field("range", model.range);
}

template <typename S, typename Field>
requires DescribedAs<S, ResultsOrder>
void Describe(S& order, Field&& field) {
    field("column", order.column);
    field("ascending", order.ascending);
}

template <typename S, typename Field>
requires DescribedAs<S, SavedPlotView>
void Describe(S& view, Field&& field) {
    field("plot", view.plot);
    field("x_low", view.xLow);
    field("x_high", view.xHigh);
    field("y_low", view.yLow);
    field("y_high", view.yHigh);
}

template <typename S, typename Field>
requires DescribedAs<S, SavedWindow>
void Describe(S& window, Field&& field) {
    field("depth_in_micrometres", window.micrometres);
    field("main_density_line", window.mainDensityLine);
    field("views", window.views);
}

// Everything after "format" and "version", which SessionFile.cpp reads first.
template <typename S, typename Field>
requires DescribedAs<S, SessionData>
void Describe(S& session, Field&& field) {
    field("permittivity", session.permittivity);
    field("default_area_mm2", session.defaultAreaMm2);
    field("constants_known", session.constantsKnown);
    field("common_rule", session.commonRule);
    field("profile_window", session.profileWindow);
    field("selected", session.selected);
    field("results_order", session.order);
    field("model", session.model);
    field("window", session.window);
    field("sources", session.sources);
    field("curves", session.curves);
}

template <typename E> struct EnumNames;

template <> struct EnumNames<FieldSeparator> {
    static constexpr std::array<std::pair<FieldSeparator, std::string_view>, 4> names{
        {{FieldSeparator::Tab, "tab"},
         {FieldSeparator::Semicolon, "semicolon"},
         {FieldSeparator::Comma, "comma"},
         {FieldSeparator::WhiteSpace, "white_space"}}};
};

template <> struct EnumNames<CapacitanceUnit> {
    static constexpr std::array<std::pair<CapacitanceUnit, std::string_view>, 4> names{
        {{CapacitanceUnit::Farad, "F"},
         {CapacitanceUnit::Microfarad, "uF"},
         {CapacitanceUnit::Nanofarad, "nF"},
         {CapacitanceUnit::Picofarad, "pF"}}};
};

template <> struct EnumNames<CapacitanceBasis> {
    static constexpr std::array<std::pair<CapacitanceBasis, std::string_view>, 2> names{
        {{CapacitanceBasis::PerDevice, "per_device"},
         {CapacitanceBasis::PerSquareCentimetre, "per_cm2"}}};
};

template <> struct EnumNames<TemperatureScale> {
    static constexpr std::array<std::pair<TemperatureScale, std::string_view>, 2> names{
        {{TemperatureScale::Kelvin, "K"}, {TemperatureScale::Celsius, "C"}}};
};

template <> struct EnumNames<LossKind> {
    static constexpr std::array<std::pair<LossKind, std::string_view>, 4> names{
        {{LossKind::Conductance, "G"},
         {LossKind::ParallelResistance, "Rp"},
         {LossKind::Dissipation, "D"},
         {LossKind::SeriesResistance, "Rs"}}};
};

template <> struct EnumNames<CapacitanceCircuit> {
    static constexpr std::array<std::pair<CapacitanceCircuit, std::string_view>, 2> names{
        {{CapacitanceCircuit::Parallel, "parallel"}, {CapacitanceCircuit::Series, "series"}}};
};

template <> struct EnumNames<SweepDirection> {
    static constexpr std::array<std::pair<SweepDirection, std::string_view>, 3> names{
        {{SweepDirection::Unknown, "unknown"},
         {SweepDirection::Rising, "rising"},
         {SweepDirection::Falling, "falling"}}};
};

template <> struct EnumNames<VoltageConvention> {
    static constexpr std::array<std::pair<VoltageConvention, std::string_view>, 2> names{
        {{VoltageConvention::Device, "device"}, {VoltageConvention::Electrode, "electrode"}}};
};

template <> struct EnumNames<Polarity> {
    static constexpr std::array<std::pair<Polarity, std::string_view>, 2> names{
        {{Polarity::N, "n"}, {Polarity::P, "p"}}};
};

template <> struct EnumNames<ResultColumn> {
    static constexpr std::array<std::pair<ResultColumn, std::string_view>, 21> names{
        {{ResultColumn::File, "file"},
         {ResultColumn::Curve, "curve"},
         {ResultColumn::Temperature, "temperature"},
         {ResultColumn::Frequency, "frequency"},
         {ResultColumn::Points, "points"},
         {ResultColumn::Range, "range"},
         {ResultColumn::Density, "N_D"},
         {ResultColumn::Potential, "V_d"},
         {ResultColumn::RSquared, "R2"},
         {ResultColumn::Area, "area_mm2"},
         {ResultColumn::Permittivity, "permittivity"},
         {ResultColumn::Warnings, "warnings"},
         {ResultColumn::Barrier, "barrier"},
         {ResultColumn::ZeroBiasWidth, "W0"},
         {ResultColumn::MaximumField, "E_max"},
         {ResultColumn::DensityAtBias, "N_CV_at_bias"},
         {ResultColumn::WidthAtBias, "W_at_bias"},
         {ResultColumn::FullDepletion, "full_depletion"},
         {ResultColumn::Thickness, "thickness"},
         {ResultColumn::Resistivity, "resistivity"},
         {ResultColumn::LossyPoints, "lossy_points"}}};
};
