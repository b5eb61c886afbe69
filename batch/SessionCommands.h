#pragma once

// The commands over session files, without a window:
//
// junction-cv fit --session FILE.json
//   fits the saved session's curves with their saved settings and writes the CSV that the
//   window's 表を CSV に書き出す writes for the same session: fit's header, the table's rows in
//   its order. Exit status 0 when every curve gave N_D and V_d, 1 when any did not or the session
//   cannot be read (the reason on standard error, the header alone on standard output), 2 for a
//   usage error (with fit's usage), 3 when standard output did not take the whole CSV.
//
// junction-cv session [the options of fit] FILE... [--files-from LIST] -o SESSION.json
//   writes the session that choosing the files at once in the window with these settings and
//   saving would write: ε_r from --permittivity, S from --area-mm2 (for every file, as typed in
//   the import dialog) or each file's metadata, the range rule from --range or 自動, C's unit
//   from --unit and --per-cm2, the polarity from --polarity, the voltage an electrode's with
//   --electrochemical. --reference and --ph are refused: a session keeps no reference
//   electrode. A file that cannot be read is named on standard error and left out, and the
//   status is then 1; the session is written through the program's one file writer.

#include <iosfwd>
#include <string>
#include <vector>

// Whether fit's arguments ask for a session (--session before any "--").
bool IsSessionFit(const std::vector<std::string>& arguments);

// arguments: what follows the word "fit".
int RunSessionFit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// arguments: what follows the word "session".
int RunSessionCommand(const std::vector<std::string>& arguments, std::istream& in,
                      std::ostream& out, std::ostream& err);

std::string SessionUsage();
