#pragma once

// The doping profiles of measured files without a window: every curve of every file, as the
// window computes them, one CSV row per profile point.
//
//   file,curve,V_V,W_nm,N_CV_cm-3
//   wafer3.csv,1,-2.5,180.7,1.0000000000000002e+16
//
// Numbers in the shortest text that reads back to the same double, with "."; N_CV is empty in a
// gap (a window whose 1/C² does not fall). S comes from the options, else from the file's
// metadata. A file that cannot be read, or a curve without S or with too few points, gives no
// rows but a failure. A W or N_CV that is no finite positive number is an empty field and a
// failure, and so is a curve none of whose points has N_CV; the fit's warnings about the data
// (C ≤ 0 rows, swapped columns, C too large) and N_CV outside 10¹⁰–10²² cm⁻³ are warnings.

#include "analysis/fit/DopingProfile.h"
#include "analysis/measured/MeasuredData.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct ProfileOptions {
    double relativePermittivity = 0.0;
    std::optional<double> areaMm2;
    int window = kDefaultProfileWindow;
    std::optional<CapacitanceUnit> unit; // C in this unit per device, whatever the header says
    bool perSquareCentimetre = false;
};

inline constexpr std::string_view kProfileHeader = "file,curve,V_V,W_nm,N_CV_cm-3";

struct FileProfiles {
    std::vector<std::string> failures; // "file: message" or "file, 曲線 2: message"
    std::vector<std::string> warnings; // the same form; the rows stand
};

// The rows go to `out` as they are made, each a CSV line ending in "\n", so that a curve of 10⁷
// points is never held as text.
FileProfiles ProfileMeasuredBytes(const std::string& file, std::string_view bytes,
                                  const ProfileOptions& options, std::ostream& out);

// The same for a file on disk (ReadMeasuredFileBytes); a read failure is a message.
FileProfiles ProfileMeasuredFile(const std::filesystem::path& path, const ProfileOptions& options,
                                 std::ostream& out);
