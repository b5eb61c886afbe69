#include "Calculation.h"
#include "FileReplacement.h"
#include "ParameterCommands.h"
#include "ParameterFile.h"

void SaveCommand(const std::string& fileName, CalculationState& state, JunctionView& view) {
    // All five fields are converted before the file is touched, so a field that is not a number
    // leaves an existing file as it was.
    ReadParameters(state, view.InputTexts(), view.Settings());
    ReplaceFileContent(fileName, ParameterFileText(state));
}
