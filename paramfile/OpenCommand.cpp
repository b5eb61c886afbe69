#include "calculation/Calculation.h"
#include "files/FileErrors.h"
#include "files/FileKind.h"
#include "paramfile/ParameterCommands.h"
#include "paramfile/ParameterFile.h"
#include "platform/FormatNumber.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>

namespace {

ParameterTexts InputFieldTexts(const CalculationState& state, const NumberSettings& settings) {
    const auto text = [&settings](double value) {
        return FormatNumber("###0.0000", value, settings);
    };
    return {text(state.DonorDensity), text(state.Permittivity), text(state.DiffusionPotential),
            text(state.DensityExponent), text(state.ElectrodeArea)};
}

} // namespace

// Only an ordinary file is read: a folder holds no numbers, and a device or a pipe may never end
// or may wait for input forever, so they count as files that cannot be opened. A read error of
// the medium (the file stream throws ios_base::failure) counts the same, and changes nothing.
// The file is closed before anything is shown.
int OpenParameterFile(const std::string& fileName, CalculationState& state) {
    if (KindOfFile(fileName) != FileKind::Regular) {
        throw EFileOpenError(WhyNotRegular(fileName));
    }
    errno = 0;
    std::ifstream file(std::filesystem::path(std::u8string(fileName.begin(), fileName.end())),
                       std::ios::binary);
    if (!file.is_open()) {
        const int error = errno;
        throw EFileOpenError(error != 0 ? std::strerror(error) : "開けません");
    }
    CalculationState read = state;
    int valuesRead = 0;
    try {
        valuesRead = ReadParameterFile(file, read);
    } catch (const std::ios_base::failure& failure) {
        throw EFileOpenError(failure.code().message());
    }
    state = read;
    return valuesRead;
}

void ShowOpenedParameters(CalculationState& state, JunctionView& view) {
    // A failing step keeps what the steps before it wrote.
    const NumberSettings& settings = view.Settings();
    view.SetInputTexts(InputFieldTexts(state, settings));
    view.SetCvFormulaTexts(ShowCvFormula(state, settings));
    view.SetInvC2FormulaTexts(ShowInvC2Formula(state, settings));
    SweepBias(state, SweepMode::BothCurves, view.CvSeries(), view.InvC2Series(), view.MathErrors());
}
