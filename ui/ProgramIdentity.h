#pragma once

#include <QString>

// The two names taken from the program file.
struct ProgramIdentity {
    QString title;    // the application title: the caption of the exception display
    QString fileName; // the file name without its folder: the caption of the math-error boxes
};

// The title is the name without its folder, cut before its first ".", with every character after
// the first in lower case:
//   "/usr/bin/junction-cv" -> {"junction-cv", "junction-cv"}
//   "C:/Tools/ABC.EXE"     -> {"Abc", "ABC.EXE"}
//   "/opt/v1.2/My.Prog.x"  -> {"My", "My.Prog.x"}   (dots of the folder do not count)
ProgramIdentity IdentityOfProgramFile(const QString& path);
