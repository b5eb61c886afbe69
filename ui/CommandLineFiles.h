#pragma once

#include <QStringList>

// After the application object has taken Qt's own options (-platform xcb, -style Fusion …) out of
// argv: the files named on the command line (what a file manager's "open with" passes), each as
// an absolute path, for the analysis window to read. Any other argument (an option the program
// does not know, an empty one) is named in one line on standard error, each control character
// shown as "?" so that the line stays one. After "--" every argument is a file.
//   junction-cv a.txt b.csv          -> {"/cwd/a.txt", "/cwd/b.csv"}, nothing on standard error
//   junction-cv --verbose -x a.txt   -> {"/cwd/a.txt"}, "junction-cv: ignored: --verbose -x"
//   junction-cv -- -x.txt            -> {"/cwd/-x.txt"}
//   junction-cv                      -> {}, nothing
QStringList TakeFileArguments(int argc, char* argv[]);
