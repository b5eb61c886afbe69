#pragma once

// A session file from disk and to it.

#include "analysis/session/SessionData.h"

#include <filesystem>
#include <string>

// Raises ESessionError "解析ファイル「a.json」を開けません: …" naming the file as given, for a file
// that cannot be read (missing, a folder, larger than kSessionBounds) and for every refusal of
// ReadSession.
SessionData ReadSessionFile(const std::filesystem::path& path);
