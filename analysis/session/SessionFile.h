#pragma once

// The session file: JSON (RFC 8259) in UTF-8, {"format": "junction-cv-session", "version": 1,
// …} and the members of SessionFields.h; numbers in the shortest text that reads back to the
// same double, so a session read again computes exactly what it computed when saved. A curve's
// rows are three arrays of one length: {"line": [2, 3], "V": [-1, -0.5], "C": [1e-10, 9e-11]}.
//
// Reading refuses, with one message (ESessionError) and nothing half read:
//   - what is no JSON, or exceeds kSessionBounds (size, nesting, values, string length);
//   - another "format", or a "version" newer than kSessionVersion: "この解析ファイルは版 2 で、
//     このプログラムが読めるのは版 1 までです" (an older version is read, its missing members
//     taking their defaults);
//   - a member of the wrong type, named by its place: "curves[0].visible は真偽値ではありません";
//   - values the analysis cannot take: rows of unequal lengths, a curve without rows or with a
//     number that is not finite, a curve of no source, a profile window that is no odd number
//     within 3–21, a selected curve that is not there.
// Members it does not know are passed over.

#include "analysis/session/BoundedJson.h"
#include "analysis/session/SessionData.h"

#include <string>
#include <string_view>

// Far above any analysis (a million points are ~70 MB) and below what a reader's memory holds.
inline constexpr JsonBounds kSessionBounds{
    .bytes = 512u << 20, .depth = 16, .values = 1u << 25, .stringBytes = 1u << 20};

// Raises ESessionError for a number that is not finite and for a session larger than the
// reader takes, so that nothing is written that could not be opened again.
std::string WriteSession(const SessionData& session);

SessionData ReadSession(std::string_view text);

// The size and the FNV-1a checksum (64 bits; Fowler, Noll, Vo) of a file's bytes.
//   "" -> 0, "cbf29ce484222325"        "a" -> 1, "af63dc4c8601ec8c"
SourceFingerprint SourceFingerprintOf(std::string_view bytes);
