#pragma once

// The one function of the window's library, which the program entry looks up by name once it
// has loaded the library: it runs the window with the program's whole command line, as main
// received it, and returns the exit status. The application object takes Qt's own options out of
// argv, and the window names what is left, so further arguments (file names) reach the window.
extern "C" __attribute__((visibility("default"))) int RunWindowProgram(int argc, char* argv[]);

// The name to look the function up by, and its type.
inline constexpr char kWindowEntryName[] = "RunWindowProgram";
using WindowEntry = int (*)(int argc, char* argv[]);
