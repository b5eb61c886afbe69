#pragma once

// The admittance analysis of measured C–f files without a window: every curve of every file
// read as the C–f view reads it (FrequencyCurves.h), its −f dC/df and peaks, and over all the
// files' curves the levels with their Arrhenius fits (AdmittanceSeries.h). One CSV row per peak:
//
//   file,curve,temperature_K,peak,f0_Hz,f0_stderr_Hz
//   cf-150K.txt,150.2 K,150.25,1,333012.5,7020.1
//   cf-300K.txt,300 K,300,,,                       (a curve without a step: no peak)
//
// and one per level:
//
//   level,points,E_a_eV,E_a_stderr_eV,xi0_s-1K-2,xi0_stderr,T_low_K,T_high_K
//   1,16,0.11968,0.000266,484785.1,12914.9,85,160
//
// Numbers in the shortest text that reads back to the same double, with "."; a value that is
// not known is an empty field. What cannot be read or computed is a message ("file: …",
// "file, 曲線 150 K: …", "準位 2: …"), never a row.

#include "analysis/admittance/AdmittanceSeries.h"
#include "analysis/admittance/CapacitanceDerivative.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kPeaksHeader = "file,curve,temperature_K,peak,f0_Hz,f0_stderr_Hz";
inline constexpr std::string_view kLevelsHeader =
    "level,points,E_a_eV,E_a_stderr_eV,xi0_s-1K-2,xi0_stderr,T_low_K,T_high_K";

struct AdmittanceCurveResult {
    std::string name;
    std::optional<double> temperatureK;
    CurveAdmittance admittance;
};

struct FileAdmittance {
    std::string file;
    std::vector<AdmittanceCurveResult> curves; // those that gave a derivative
    std::vector<std::string> failures;         // the file's, and its curves'
};

FileAdmittance AdmittanceOfBytes(const std::string& file, std::string_view bytes, int window);

// The same for a file on disk (ReadMeasuredFileBytes); a read failure is a message.
FileAdmittance AdmittanceOfFile(const std::filesystem::path& path, int window);

// The peak rows of a file's curves, without line ends.
std::vector<std::string> PeakLines(const FileAdmittance& file);

struct LevelLines {
    std::vector<std::string> lines;    // without line ends
    std::vector<std::string> failures; // curves without a temperature, levels without a fit
};

// The levels of all the files' curves, numbered from 1 as FollowPeaks orders them.
LevelLines ArrheniusLines(std::span<const FileAdmittance> files);
