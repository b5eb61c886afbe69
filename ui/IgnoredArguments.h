#pragma once

// After the application object has taken Qt's own options (-platform xcb, -style Fusion …) out of
// argv: one line on standard error naming what is left, when anything is, each control character
// shown as "?" so that the line stays one:
//   junction-cv file.txt            -> "junction-cv: ignored: file.txt"
//   junction-cv --verbose -x a.txt  -> "junction-cv: ignored: --verbose -x a.txt"
//   junction-cv                     -> nothing
void ReportIgnoredArguments(int argc, char* argv[]);
