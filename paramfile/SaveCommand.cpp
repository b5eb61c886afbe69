#include "calculation/Calculation.h"
#include "files/FileReplacement.h"
#include "paramfile/ParameterCommands.h"
#include "paramfile/ParameterFile.h"

void SaveCommand(const std::string& fileName, CalculationState& state, JunctionView& view) {
    // All five fields are converted before the file is touched, so a field that is not a number
    // leaves an existing file as it was.
    ReadParameters(state, view.InputTexts(), view.Settings());
    ReplaceFileContent(fileName, ParameterFileText(state));
}
