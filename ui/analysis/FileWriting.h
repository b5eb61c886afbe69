#pragma once

// The window's saves and exports, through the program's one file writer (ReplaceFileContent).

#include <QString>

#include <string>

// Raises Exception "ファイル「a.csv」に書き出せません: <reason>" when the file cannot be written.
void WriteWindowFile(const QString& fileName, const std::string& content);
