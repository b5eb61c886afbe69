#pragma once

// The options of `junction-cv fit`, which `junction-cv trend` takes too: the device, the unit of
// C, the range, the polarity and the electrode's convention, and the device quantities
// (material, temperature, bias, losses, full depletion).
//
//   --material Si                    -> ε_r 11.7, N_c, N_v, μ of Si; --permittivity then optional
//   --material Si --nc 2.8e19        -> Si with N_c 2.8e19
//   --mobility 1200                  -> μ of the curve's carriers (μ_n of an n-type curve)
//   --model cs                       -> fit C_s = C_p (1 + D²)
//   --series-resistance 50           -> correct every point for R_s = 50 Ω
//   --series-resistance-range 0.4:0.6 -> R_s estimated over 0.4 … 0.6 V, then corrected for
//   --loss-threshold 30 --leave-out-lossy -> points of θ < 30° left out of the fit

#include "batch/BatchFit.h"
#include "batch/CommandOptions.h"

#include <string>

class FitOptionReader {
public:
    // Takes an option of fit; false for one it does not know. Raises UsageError for a bad value.
    bool Take(const std::string& option, const OptionValue& value);

    // The options read, checked. Raises UsageError ("--permittivity is required" without it and
    // without a material that gives one, "--range and --auto exclude each other" …).
    BatchOptions Finish() const;

    // The usage lines of these options, for fit's and trend's --help.
    static std::string Usage();
    static std::string Synopsis();

private:
    DeviceOptions device;
    CapacitanceOptions capacitance;
    BatchOptions options;
    MaterialParameters preset;
    MaterialParameters given;
    bool automatic = false;
    bool electrochemical = false;
};
