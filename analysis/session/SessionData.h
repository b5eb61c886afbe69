#pragma once

// What a session file holds: the analysis as plain values, apart from the session that computes
// with them (AnalysisSession::Saved and AnalysisSession::Restore map between the two). Every
// member has the value an older file that lacks it is read with; SessionFields.h names each one
// in the file. docs/session-format.md describes the file for scripts.

#include "analysis/fit/CurveFit.h"
#include "analysis/fit/DopingProfile.h"
#include "analysis/fit/MottSchottky.h"
#include "analysis/measured/MeasuredCurves.h"
#include "analysis/measured/TableFormat.h"
#include "analysis/results/ResultsTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kSessionFormat[] = "junction-cv-session";
// The version this program writes and the newest it reads; every older one is read too.
inline constexpr int kSessionVersion = 1;

// How a file's bytes were when they were imported: a change of either says the file changed.
struct SourceFingerprint {
    std::size_t size = 0;
    std::string checksum; // FNV-1a of the bytes in 16 hex digits (SourceFingerprintOf)

    bool operator==(const SourceFingerprint&) const = default;
};

// What the user chose in the import dialog, to read the file again the same way.
struct ImportChoices {
    TableFormat format;
    ColumnChoice columns;
    ImportUnits units;
    std::optional<double> areaMm2;
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
    VoltageConvention convention = VoltageConvention::Device;
    std::string reference;    // an electrode's, as the V heading names it or the user chose it
    std::optional<double> ph; // an electrode's electrolyte, for the RHE scale
    std::optional<Polarity> polarity;
};

// A file (or a workbook's sheet) that curves were imported from.
struct SourceFile {
    int id = 0;
    std::string path; // absolute, as it was when imported; empty for the clipboard
    std::string name; // as the legend and the table write it
    std::string sheet;
    std::optional<SourceFingerprint> fingerprint;
    ImportChoices choices;
};

struct SavedCurve {
    int source = 0; // the SourceFile's id
    int style = 0;  // colour and marker
    bool visible = true;
    bool severalInFile = false;
    MeasuredCurve measured; // the rows as the file gave them, in its unit
    CapacitanceScale scale;
    double areaMm2 = 0.0;
    std::vector<std::string> importNotes;
    std::optional<RangeRule> ownRule;
    VoltageConvention convention = VoltageConvention::Device;
    std::string reference; // an electrode's, as its source's
    std::optional<double> ph;
    std::optional<Polarity> polarity; // the user's, else from the slope
    // Where its T or f lay in the loaded series when it was added, 0 to 1; none: by its style.
    std::optional<double> colourShare;
};

// The main window's model as it was drawn.
struct SavedModel {
    JunctionValues values;
    DeviceConstants constants;
    VoltageRange range;
};

// A plot the user zoomed or scrolled: its axes' ranges.
struct SavedPlotView {
    std::string plot; // "cv", "inv_c2", "residual", "profile", "density_trend", "potential_trend"
    double xLow = 0.0;
    double xHigh = 0.0;
    double yLow = 0.0;
    double yHigh = 0.0;
};

// What the window shows beside the analysis.
struct SavedWindow {
    bool micrometres = false;     // W in µm rather than nm
    bool mainDensityLine = false; // the main window's N_D over the profile
    std::vector<SavedPlotView> views;
};

struct SessionData {
    int version = kSessionVersion;
    double permittivity = 0.0;
    double defaultAreaMm2 = 0.0; // the S a file without area gets
    bool constantsKnown = true;  // false while a constant field held no number
    std::optional<RangeRule> commonRule;
    int profileWindow = kDefaultProfileWindow;
    std::size_t selected = 0;
    ResultsOrder order;
    std::optional<SavedModel> model;
    std::vector<SourceFile> sources;
    std::vector<SavedCurve> curves;
    SavedWindow window;
};
