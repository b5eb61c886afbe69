#pragma once

// The files of a saved session as they are now, and a source's curves read again from its file
// the way they were imported (the separator and decimal mark, the columns, the units, the values
// typed in the import dialog), in place of the points the session kept.
//
//   a source whose file is as it was            -> Unchanged
//   a file of another size or checksum          -> Changed: the window offers to read it again
//   no file at the path (moved, another machine) -> Missing: the saved points stand
//   a source without path or fingerprint        -> not checked (the clipboard)

#include "analysis/measured/MeasuredImport.h"
#include "analysis/session/SessionData.h"

#include <string>
#include <string_view>
#include <vector>

enum class SourceState { Unchanged, Changed, Missing };

struct SourceCheck {
    int source = 0; // the SourceFile's id
    SourceState state = SourceState::Unchanged;
    std::string reason; // why a file is missing: ReadMeasuredFileBytes' message
};

// Every source with a path and a fingerprint, in the session's order; reads each file.
std::vector<SourceCheck> CheckSources(const SessionData& session);

// The file's bytes read again as the source was imported. Raises EMeasuredDataError as
// ReadImports does, and when the sheet is no longer in the workbook or a chosen column no longer
// in the table.
MeasuredImport ReimportSource(const SourceFile& source, std::string_view bytes);

// The session with the source's curves made anew from the import, where its first curve stood; a
// new curve takes the style, colour, visibility, polarity and own rule of the old one of its name,
// and keeps its S when the import gives none. Raises EMeasuredDataError when the import gives no
// curve.
SessionData WithReimport(const SessionData& session, int source, const MeasuredImport& import,
                         const SourceFingerprint& fingerprint);
