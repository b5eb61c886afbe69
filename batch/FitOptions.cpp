#include "batch/FitOptions.h"

#include "analysis/device/DeviceError.h"

namespace {

VoltageRange RangeOption(const std::string& option, const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        throw UsageError(option + " takes LOW:HIGH in volts, not '" + text + "'");
    }
    return {NumberOption(option, text.substr(0, colon)),
            NumberOption(option, text.substr(colon + 1))};
}

double PositiveOption(const std::string& option, const std::string& text) {
    const double value = NumberOption(option, text);
    if (!(value > 0.0)) {
        throw UsageError(option + " must be positive");
    }
    return value;
}

// "n" or "p"; "auto" is none (from the slope).
std::optional<Polarity> PolarityOption(const std::string& text) {
    if (text == "n") {
        return Polarity::N;
    }
    if (text == "p") {
        return Polarity::P;
    }
    if (text == "auto") {
        return std::nullopt;
    }
    throw UsageError("--polarity takes n, p or auto, not '" + text + "'");
}

CapacitanceCircuit ModelOption(const std::string& text) {
    if (text == "cp") {
        return CapacitanceCircuit::Parallel;
    }
    if (text == "cs") {
        return CapacitanceCircuit::Series;
    }
    throw UsageError("--model takes cp or cs, not '" + text + "'");
}

} // namespace

bool FitOptionReader::Take(const std::string& option, const OptionValue& value) {
    if (device.Take(option, value) || capacitance.Take(option, value)) {
        return true;
    }
    DeviceSettings& quantities = options.device;
    if (option == "--polarity") {
        options.polarity = PolarityOption(value());
    } else if (option == "--electrochemical") {
        electrochemical = true;
    } else if (option == "--reference") {
        const std::string& text = value();
        options.reference = ReferenceNamed(text);
        if (!options.reference) {
            throw UsageError("--reference takes Ag/AgCl, SCE, Hg/HgO, SHE, NHE, RHE or an "
                             "offset in volts vs SHE, not '" +
                             text + "'");
        }
    } else if (option == "--ph") {
        options.ph = NumberOption(option, value());
    } else if (option == "--range") {
        options.range = RangeOption(option, value());
    } else if (option == "--auto") {
        automatic = true;
    } else if (option == "--material") {
        const std::string name = value();
        try {
            preset = MaterialNamed(name).parameters;
        } catch (const EDeviceError&) {
            throw UsageError("--material takes one of " + MaterialNamesText() + ", not '" + name +
                             "'");
        }
        quantities.materialGiven = true;
    } else if (option == "--nc") {
        given.conductionDensity300K = PositiveOption(option, value());
        quantities.materialGiven = true;
    } else if (option == "--nv") {
        given.valenceDensity300K = PositiveOption(option, value());
        quantities.materialGiven = true;
    } else if (option == "--mobility") {
        given.electronMobility = given.holeMobility = PositiveOption(option, value());
        quantities.materialGiven = true;
    } else if (option == "--temperature") {
        quantities.temperatureK = PositiveOption(option, value());
    } else if (option == "--bias") {
        quantities.bias = NumberOption(option, value());
    } else if (option == "--model") {
        quantities.losses.fitted = ModelOption(value());
    } else if (option == "--series-resistance") {
        quantities.losses.seriesResistance = NumberOption(option, value());
        if (*quantities.losses.seriesResistance < 0.0) {
            throw UsageError("--series-resistance must not be negative");
        }
    } else if (option == "--series-resistance-range") {
        quantities.losses.seriesResistanceRange = RangeOption(option, value());
    } else if (option == "--loss-threshold") {
        const double degrees = NumberOption(option, value());
        if (!(degrees > 0.0 && degrees < 90.0)) {
            throw UsageError("--loss-threshold takes an angle between 0 and 90 degrees");
        }
        quantities.losses.thresholdDegrees = degrees;
    } else if (option == "--leave-out-lossy") {
        quantities.losses.leaveOutLossy = true;
    } else if (option == "--full-depletion") {
        quantities.fullDepletion = true;
    } else {
        return false;
    }
    return true;
}

BatchOptions FitOptionReader::Finish() const {
    if (automatic && options.range) {
        throw UsageError("--range and --auto exclude each other");
    }
    if ((options.reference || options.ph) && !electrochemical) {
        throw UsageError("--reference and --ph need --electrochemical");
    }
    if (options.ph && !options.reference) {
        throw UsageError("--ph needs --reference (the scale the potentials are on)");
    }
    if (options.device.losses.seriesResistance && options.device.losses.seriesResistanceRange) {
        throw UsageError("--series-resistance and --series-resistance-range exclude each other");
    }
    DeviceOptions checked = device;
    if (!checked.permittivity) {
        checked.permittivity = preset.relativePermittivity;
    }
    checked.Check();
    BatchOptions result = options;
    if (electrochemical) {
        result.convention = VoltageConvention::Electrode;
    }
    result.relativePermittivity = *checked.permittivity;
    result.areaMm2 = checked.areaMm2;
    result.unit = capacitance.unit;
    result.perSquareCentimetre = capacitance.perSquareCentimetre;
    result.device.material = WithOverrides(preset, given);
    return result;
}

std::string FitOptionReader::Synopsis() {
    return "--permittivity E | --material NAME [--area-mm2 S]\n"
           "        [--range LOW:HIGH | --auto] [--unit F|uF|nF|pF] [--per-cm2]\n"
           "        [--polarity n|p|auto] [--electrochemical [--reference REF [--ph PH]]]\n"
           "        [--nc N] [--nv N] [--mobility MU] [--temperature K] [--bias V]\n"
           "        [--model cp|cs] [--series-resistance OHM | --series-resistance-range "
           "LOW:HIGH]\n"
           "        [--loss-threshold DEG] [--leave-out-lossy] [--full-depletion]\n";
}

std::string FitOptionReader::Usage() {
    return "  --permittivity E   relative permittivity of the semiconductor (required unless\n"
           "                     --material gives it)\n"
           "  --material NAME    " +
           MaterialNamesText() +
           ":\n"
           "                     its eps_r, N_c, N_v (300 K) and mobilities\n"
           "  --area-mm2 S       electrode area in mm^2; else the file's metadata; without\n"
           "                     either a curve gets V_d, a warning and no N_D\n"
           "  --range LOW:HIGH   fit the points from LOW to HIGH volts\n"
           "  --auto             choose the range automatically (the default)\n"
           "  --unit U           C is in U (F, uF, nF, pF) per device, whatever the header says\n"
           "  --per-cm2          C is per cm^2 of electrode\n"
           "  --polarity P       n or p: the sign of slope the fit takes (falling 1/C^2 for an "
           "n-type\n"
           "                     device, rising for an n-type electrode); auto (the default) "
           "takes\n"
           "                     the curve's own and names it in the polarity column. N_D_cm-3\n"
           "                     holds N_A for p\n"
           "  --electrochemical  V is an electrode's potential: polarity by the electrode's\n"
           "                     convention and flatband_V = V0 - kT/q (n) or V0 + kT/q (p), T "
           "from\n"
           "                     the file or 25 C\n"
           "  --reference REF    the reference electrode: Ag/AgCl, SCE, Hg/HgO, SHE, NHE, RHE or\n"
           "                     its potential in volts vs SHE\n"
           "  --ph PH            the electrolyte's pH: flatband_RHE_V is E_fb on the RHE scale\n"
           "                     (with --reference RHE it needs none)\n"
           "  --nc N, --nv N     N_c, N_v at 300 K in cm^-3 (the barrier height of an n-, p-type\n"
           "                     curve)\n"
           "  --mobility MU      mobility of the majority carriers in cm^2/(V s) (resistivity):\n"
           "                     mu_n of an n-type curve, mu_p of a p-type one\n"
           "  --temperature K    for curves whose file gives none (else no barrier)\n"
           "  --bias V           the bias of N_CV and W from the profile (default 0 V)\n"
           "  --model cp|cs      fit the parallel C_p (default) or the series C_s = C_p (1 + D^2)\n"
           "  --series-resistance OHM  correct every point for R_s (needs a G, Rp, D or Rs\n"
           "                     column and the frequency)\n"
           "  --series-resistance-range LOW:HIGH  estimate R_s from the points there\n"
           "                     (accumulation or forward bias), then correct for it\n"
           "  --loss-threshold DEG  points of a phase angle below DEG are lossy (default 45)\n"
           "  --leave-out-lossy  leave the lossy points out of the fit\n"
           "  --full-depletion   find the full-depletion voltage where 1/C^2 levels off\n";
}
