#pragma once

// Everything a fitted curve tells of its device, each quantity from JunctionQuantities.h,
// ProfileAtBias.h and FullDepletion.h, or absent with the reason in `notes`:
//
//   φ_B and σ(φ_B)  need N (the fit with S), V_d, the temperature and N_c (n-type) or N_v
//                    (p-type) at 300 K
//   W₀, σ(W₀), E_max need N and V_d > 0; σ(W₀) = W₀ σ(a) / (2a), since W₀ = ε0 ε_r S / C(0)
//                    = ε0 ε_r S √a for the fitted 1/C² = a + bV (a its value at 0 V)
//   N_CV, W at bias  need a profile point on either side of the bias (N needs S)
//   V_fd             only when asked, and only where the curve has a plateau; d needs S too
//   ρ                needs N and μ_n (n-type) or μ_p (p-type)
//
// A value that comes out as no finite number is absent too, and named. The temperature is
// the one given (the curve's, else one the user typed); without one there is no φ_B, since
// kT/q and N_c(T) would rest on a temperature nobody gave.

#include "analysis/device/FullDepletion.h"
#include "analysis/device/JunctionQuantities.h"
#include "analysis/device/Material.h"
#include "analysis/device/ProfileAtBias.h"
#include "analysis/fit/MottSchottkyFit.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct DeviceInputs {
    MaterialParameters material;     // ε_r is the constants', not this one's
    Polarity polarity = Polarity::N; // of the fit: N_c and μ_n for n, N_v and μ_p for p
    std::optional<double> temperatureK;
    double bias = 0.0; // V, for N_CV and W
    int profileWindow = kDefaultProfileWindow;
    bool fullDepletion = false;
    FullDepletionRanges fullDepletionRanges;
};

struct DeviceQuantities {
    std::optional<double> barrierEv;
    std::optional<double> barrierErrorEv;
    std::optional<double> zeroBiasWidthNm;
    std::optional<double> zeroBiasWidthErrorNm;
    std::optional<double> maximumFieldVPerCm;
    std::optional<ProfileReading> atBias;
    std::optional<FullDepletion> fullDepletion;
    std::optional<double> thicknessUm; // the full depletion's d, when S is known
    std::optional<double> resistivityOhmCm;
    // Why each absent quantity is absent, empty where it is there; the caller shows those its
    // user asked for.
    struct Notes {
        std::string barrier;
        std::string zeroBias; // W₀ and E_max
        std::string atBias;
        std::string fullDepletion;
        std::string resistivity;
    } notes;
};

// `fit` of `points` under `constants` (none when the curve could not be fitted: then only the
// full depletion, which needs no fit); `density` whether S is the curve's own.
DeviceQuantities DeviceQuantitiesOf(const MottSchottkyFit* fit, bool density,
                                    std::span<const MeasuredPoint> points,
                                    const DeviceConstants& constants, const DeviceInputs& inputs);
