#pragma once

// The functions of the window's library, which the program entry looks up by name once it has
// loaded the library. The window: it runs the window with the program's whole command line, as main
// received it, and returns the exit status. The application object takes Qt's own options out of
// argv, and the window names what is left, so further arguments (file names) reach the window.
extern "C" __attribute__((visibility("default"))) int RunWindowProgram(int argc, char* argv[]);

// The command "junction-cv report", which needs Qt to draw but opens no window: argv holds the
// arguments after the word "report".
extern "C" __attribute__((visibility("default"))) int RunReportProgram(int argc, char* argv[]);

// The names to look the functions up by, and their type.
inline constexpr char kWindowEntryName[] = "RunWindowProgram";
inline constexpr char kReportEntryName[] = "RunReportProgram";
using WindowEntry = int (*)(int argc, char* argv[]);
