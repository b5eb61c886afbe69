#pragma once

// Which C–V measurement is of the same device as a C–f file, by their names: the file names are
// cut into words at "_", "-", ".", " " and a change between letters and digits after the folder
// is left out, and the C–V file whose words begin with the longest run of the C–f file's first
// words wins; a run of at least one word, and one winner only (a tie is no match).
//
//   "S3_cf_150K.txt" among {"S3_cv.txt", "S4_cv.txt"} -> "S3_cv.txt"
//   "S3_cf.txt" among {"S3-cv-a.txt", "S3-cv-b.txt"}   -> none (two of one length)
//   "cf.txt" among {"S3_cv.txt"}                      -> none

#include <optional>
#include <span>
#include <string>

std::optional<std::size_t> MatchingDevice(const std::string& frequencyFile,
                                          std::span<const std::string> voltageFiles);
