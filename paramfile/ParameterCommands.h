#pragma once

// The Save and Open commands, after their dialog was confirmed with a file name.

#include "calculation/CalculationState.h"
#include "calculation/JunctionView.h"

#include <string>

// Converts all five input fields first (EConvertError / EOverflow leave the file untouched),
// then replaces the file atomically with the five number lines (ReplaceFileContent). Raises
// EFileOpenError when the file cannot be created and EFileWriteError when writing or committing
// fails (files/FileErrors.h); in both cases an existing file keeps its old content.
void SaveCommand(const std::string& fileName, CalculationState& state, JunctionView& view);

// The Open command in its two steps, so that the window can say what the file did not give
// after the second step, whether it ended or failed:
// Raises EFileOpenError before anything changes when the file cannot be opened for reading.
// Otherwise reads up to five numbers into the state (ReadParameterFile) and gives how many.
int OpenParameterFile(const std::string& fileName, CalculationState& state);
// Writes the five input values into the input fields with "###0.0000", shows both formulas and
// sweeps both curves, from the values at full precision.
void ShowOpenedParameters(CalculationState& state, JunctionView& view);
