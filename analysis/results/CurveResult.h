#pragma once

// The result of one fitted curve, as a row: what the window's results table shows and what
// "junction-cv fit" writes, in these columns:
//
//   file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,
//   N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings,area_mm2,permittivity,polarity,intercept_V,
//   flatband_V,temperature_used_K,barrier_eV,barrier_stderr_eV,W0_nm,E_max_V_per_cm,bias_V,
//   N_CV_at_bias_cm-3,W_at_bias_nm,full_depletion_V,full_depletion_stderr_V,thickness_um,
//   resistivity_ohm_cm,lossy_points,flatband_RHE_V
//
// N_D_cm-3 holds N for either polarity (N_A of a p-type layer too: scripts read the column by
// its name); polarity says which ("n" or "p"). V_d is measured in the forward direction,
// intercept_V is where the line meets 1/C² = 0 on the file's voltage axis, and flatband_V the
// flat-band potential of an electrode (FlatBand.h) against its reference, empty for a device;
// flatband_RHE_V the same on the RHE scale, empty unless the reference's potential is known and
// the pH given (none needed against RHE). area_mm2 and permittivity are the S and ε_r the fit
// used (S empty when the curve had none). The columns from temperature_used_K to lossy_points
// are the device's (analysis/device): the temperature its φ_B used, the bias of N_CV and W, the
// full depletion (only when asked for, only where there is a plateau), and the count of lossy
// points (only with a loss column).
//
// Numbers in the shortest text that reads back to the same double, with "." whatever the
// locale; a field is empty where the value is unknown, and where the fit's value is no finite
// number (N_D no finite positive one): such a row is withheld, never fitted, and its warnings
// say which (Warnings.h).

#include "analysis/device/DeviceQuantities.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/fit/Polarity.h"
#include "analysis/measured/MeasuredCurves.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CurveResult {
    std::string file;
    std::string curve;
    std::optional<double> temperatureK;
    std::optional<double> frequencyHz;
    std::optional<int> points;
    std::optional<VoltageRange> range;
    std::optional<double> donorDensity;
    std::optional<double> donorDensityError;
    std::optional<double> diffusionPotential;
    std::optional<double> diffusionPotentialError;
    std::optional<double> rSquared;
    std::vector<std::string> warnings;
    std::optional<double> areaMm2;
    std::optional<double> permittivity;
    std::optional<Polarity> polarity;
    std::optional<double> interceptVoltage;
    std::optional<double> flatbandPotential;
    // The flat band on the RHE scale: with a reference whose potential is known, and the pH
    // (none needed for an RHE reference).
    std::optional<double> flatbandRhe;
    bool withheld = false; // a value of the fit was no finite number and is left empty

    // What the fit tells of the device (analysis/device), each empty where it does not apply.
    struct Device {
        std::optional<double> temperatureUsedK; // the curve's T, else the one given, else none
        std::optional<double> barrierEv;
        std::optional<double> barrierErrorEv;
        std::optional<double> zeroBiasWidthNm;
        std::optional<double> zeroBiasWidthErrorNm;
        std::optional<double> maximumFieldVPerCm;
        std::optional<double> biasV; // with N_CV and W there
        std::optional<double> densityAtBias;
        std::optional<double> widthAtBiasNm;
        std::optional<double> fullDepletionV;
        std::optional<double> fullDepletionErrorV;
        std::optional<double> thicknessUm;
        std::optional<double> resistivityOhmCm;
        std::optional<int> lossyPoints; // with a loss column
    } device;

    // Whether the row holds a fit with N_D and V_d, every value of it a number.
    bool Fitted() const { return donorDensity && diffusionPotential && !withheld; }
};

inline constexpr std::string_view kCurveResultHeader =
    "file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,"
    "N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings,area_mm2,permittivity,polarity,intercept_V,"
    "flatband_V,temperature_used_K,barrier_eV,barrier_stderr_eV,W0_nm,E_max_V_per_cm,bias_V,"
    "N_CV_at_bias_cm-3,W_at_bias_nm,full_depletion_V,full_depletion_stderr_V,thickness_um,"
    "resistivity_ohm_cm,lossy_points,flatband_RHE_V";

// What a curve's fit was made with: the S of N (none: no N is given), ε_r, and how the
// voltage is written (an electrode's potential gives the flat-band potential); for an electrode
// the reference (ReferenceNamed's texts, or any other name) and the pH.
struct FitConditions {
    std::optional<double> areaMm2;
    double permittivity = 0.0;
    VoltageConvention convention = VoltageConvention::Device;
    std::string reference;
    std::optional<double> ph;
};

// The row of one curve: its name, temperature and frequency, the conditions, the fit's values
// when there is a fit (N and its error only with an S), its polarity under the convention, and
// for an electrode the flat-band potential at the curve's temperature, else at 25 °C (which a
// warning then says), and on the RHE scale at that temperature when the reference is known and
// the pH given (OnReversibleHydrogenScale); the warnings as given first.
CurveResult MakeCurveResult(const std::string& file, const MeasuredCurve& curve,
                            const MottSchottkyFit* fit, const FitConditions& conditions,
                            std::vector<std::string> warnings);

// The device's quantities in the row: those there, at the temperature and bias they used.
void AddDeviceQuantities(CurveResult& row, const DeviceQuantities& quantities,
                         std::optional<double> temperatureUsedK, double biasV);

// One line of CSV for the row, without its line end; text fields quoted where CSV needs it;
// the warnings joined by "; ".
std::string CurveResultCsvLine(const CurveResult& row);
