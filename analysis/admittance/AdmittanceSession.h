#pragma once

// The admittance analysis without its window: the C–f curves of every file loaded, which are
// shown, the derivative window, each curve's −f dC/df and peaks as found or as the user edited
// them, the levels across temperatures with their Arrhenius fits, and the defect density of
// states from the junction of a C–V fit. The window shows it and forwards what the user does.
//
// Rules it keeps:
//   - a file adds its curves after those loaded, or changes nothing when it cannot be read;
//   - the peaks of a curve are FindPeaks' until the user adds, moves or removes one; from then
//     on they are the user's, each placed by PeakNear, and a new window places them again at
//     their frequencies on the new derivative (FindPeaksAgain returns to the automatic ones);
//   - the levels are made anew from every curve's peaks whenever a peak or a curve changes;
//   - N_t needs the junction (V_d, ε_r, N_D and S of a fitted C–V curve of the same device), the
//     bias of the C–f measurement (the curve's bias column, else the one typed) and a level's ξ₀;
//     without one of them there is a message saying which, never a number.
//
//   Add("cf-150K.txt", bytes) -> its curves, analysed with the window, the levels made
//   AddPeak(0, 2e3) on a curve without a top near 2 kHz -> a user peak at 2 kHz, no σ

#include "analysis/admittance/AdmittanceSeries.h"
#include "analysis/admittance/DefectDensity.h"
#include "analysis/admittance/FrequencyCurves.h"
#include "analysis/fit/MottSchottky.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AdmittanceCurve {
    int id = 0;   // never reused in a session
    int file = 0; // the file the curve came from
    std::string source;
    FrequencyCurve measured;
    CapacitanceScale scale;
    std::vector<FrequencyPoint> points; // C in F (per device, or per cm² as the file has it)
    bool severalInFile = false;         // the file gave more than this curve
    bool visible = true;
    CurveAdmittance analysis;
    bool peaksEdited = false;
};

// "cf.txt 150 K", "cf.txt -1 V", "series.txt 2": the file, and the curve's name unless it is the
// file's only curve and numbered.
std::string AdmittanceLegendName(const AdmittanceCurve& curve);

// The junction of a fitted C–V curve, for N_t.
struct DensityJunction {
    std::string source; // what it came from, as the window names it
    JunctionValues values;
    DeviceConstants constants;
};

struct CurveDensity {
    std::vector<DensityPoint> points;
    std::string failure; // why there are none
};

class AdmittanceSession {
public:
    // Reads the bytes as C–f tables (FrequencyCurvesOfFile: a text, or a workbook's sheets);
    // raises their errors and EAdmittanceError when the file holds no curve, and keeps the curves
    // as they were.
    void Add(const std::string& source, std::string_view bytes);
    void Remove(std::size_t index);
    void Clear();
    void SetVisible(std::size_t index, bool visible);

    bool HasData() const { return !curves.empty(); }
    const std::vector<AdmittanceCurve>& Curves() const { return curves; }
    // T of each curve, in the order of Curves(), as the levels index them.
    std::vector<std::optional<double>> Temperatures() const;

    int Window() const { return window; }
    // Raises EAdmittanceError for a window that is not odd within 3–21, and keeps the old one.
    void SetWindow(int newWindow);

    // Raise as PeakNear does and change nothing then.
    void AddPeak(std::size_t curve, double frequencyHz);
    void MovePeak(std::size_t curve, std::size_t peak, double frequencyHz);
    void RemovePeak(std::size_t curve, std::size_t peak);
    void FindPeaksAgain(std::size_t curve);

    const std::vector<LevelFit>& Levels() const { return levels; }

    // What N_t is computed from; none leaves it without a junction or bias.
    void SetJunction(std::optional<DensityJunction> junction) { densityJunction = junction; }
    const std::optional<DensityJunction>& Junction() const { return densityJunction; }
    void SetTypedBias(std::optional<double> biasV) { typedBias = biasV; }
    // The level whose ξ₀ puts the curves on the energy axis (the first when none is chosen).
    void SetDensityLevel(std::size_t level) { densityLevel = level; }
    std::size_t DensityLevel() const { return densityLevel; }

    CurveDensity DensityOf(std::size_t curve) const;

private:
    void Analyse(AdmittanceCurve& curve) const;
    void FollowLevels();

    std::vector<AdmittanceCurve> curves;
    std::vector<LevelFit> levels;
    int window = kDefaultDerivativeWindow;
    int nextId = 1;
    int nextFile = 1;
    std::optional<DensityJunction> densityJunction;
    std::optional<double> typedBias;
    std::size_t densityLevel = 0;
};
