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
// rows but a message.

#include "analysis/fit/DopingProfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProfileOptions {
    double relativePermittivity = 0.0;
    std::optional<double> areaMm2;
    int window = kDefaultProfileWindow;
};

inline constexpr std::string_view kProfileHeader = "file,curve,V_V,W_nm,N_CV_cm-3";

struct FileProfiles {
    std::vector<std::string> lines;    // CSV without line ends
    std::vector<std::string> failures; // "file: message" or "file, curve 2: message"
};

FileProfiles ProfileMeasuredBytes(const std::string& file, std::string_view bytes,
                                  const ProfileOptions& options);

// The same for a file on disk (ReadMeasuredFileBytes); a read failure is a message.
FileProfiles ProfileMeasuredFile(const std::filesystem::path& path, const ProfileOptions& options);
