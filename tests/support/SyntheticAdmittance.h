#pragma once

// Capacitance–frequency curves of a junction with defect levels of known activation energy and
// prefactor, the constants written out here once more so that the library's are checked, not
// reused. Each level adds its step to the high-frequency capacitance, the standard admittance of
// a trap that follows the measuring signal below its emission rate (Walter et al., J. Appl. Phys.
// 80, 4411 (1996)):
//   C(ω) = C_hf + Σ ΔC / (1 + (ω/ω₀)²),   ω₀ = 2 ξ₀ T² exp(−E_a / kT),   ω = 2πf.

#include "analysis/admittance/AdmittanceData.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

struct TrueLevel {
    double activationEnergyEv;
    double prefactor; // ξ₀ in s⁻¹ K⁻²
    double step;      // ΔC in F
};

// A level by its values in failure messages, not as bytes.
inline void PrintTo(const TrueLevel& level, std::ostream* stream) {
    *stream << "E_a " << level.activationEnergyEv << " eV, xi0 " << level.prefactor;
}

struct TrueAdmittance {
    double highFrequencyCapacitance; // C_hf in F
    std::vector<TrueLevel> levels;
};

inline constexpr double kTrueBoltzmannEv = 1.380649e-23 / 1.602176634e-19; // k/q, eV/K
inline constexpr double kTruePi = 3.14159265358979323846;

inline double TrueEmissionRate(const TrueLevel& level, double temperatureK) {
    return 2.0 * level.prefactor * temperatureK * temperatureK *
           std::exp(-level.activationEnergyEv / (kTrueBoltzmannEv * temperatureK));
}

// f₀ = ω₀ / 2π, where −f dC/df of the level peaks.
inline double TruePeakFrequency(const TrueLevel& level, double temperatureK) {
    return TrueEmissionRate(level, temperatureK) / (2.0 * kTruePi);
}

inline double TrueAdmittanceCapacitance(const TrueAdmittance& junction, double temperatureK,
                                        double frequencyHz) {
    double capacitance = junction.highFrequencyCapacitance;
    for (const TrueLevel& level : junction.levels) {
        const double ratio = 2.0 * kTruePi * frequencyHz / TrueEmissionRate(level, temperatureK);
        capacitance += level.step / (1.0 + ratio * ratio);
    }
    return capacitance;
}

// count frequencies evenly spaced in ln f from low to high.
inline std::vector<FrequencyPoint> SyntheticCfCurve(const TrueAdmittance& junction,
                                                    double temperatureK, double lowHz,
                                                    double highHz, int count) {
    std::vector<FrequencyPoint> points;
    for (int index = 0; index < count; ++index) {
        const double frequency = lowHz * std::pow(highHz / lowHz, index / (count - 1.0));
        points.push_back({frequency, TrueAdmittanceCapacitance(junction, temperatureK, frequency)});
    }
    return points;
}

// Each C multiplied by (1 + relative·z), z standard normal from the seeded generator.
inline std::vector<FrequencyPoint> WithCfNoise(std::vector<FrequencyPoint> points, double relative,
                                               unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (FrequencyPoint& point : points) {
        point.capacitance *= 1.0 + relative * normal(generator);
    }
    return points;
}

// A shallow and a deep level, both in the range of 20 Hz to 2 MHz between 150 and 160 K.
inline const TrueLevel kShallowLevel{0.12, 5e5, 2e-9};
inline const TrueLevel kDeepLevel{0.28, 2e7, 3e-9};
inline constexpr double kTrueHighFrequencyCapacitance = 10e-9;

// One C–f sweep from 2 MHz down to 20 Hz (10 points a decade, 0.2 % noise) as an LCR meter exports
// it: a metadata block, Cp in pF, G beside it, CR LF. The temperature in the metadata, or as a
// column that drifts by ±0.2 K about it.
inline std::string CfExportText(const TrueAdmittance& junction, double temperature, unsigned seed,
                                bool temperatureColumn) {
    const auto number = [](double value) {
        char buffer[32];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    };
    const auto points =
        WithCfNoise(SyntheticCfCurve(junction, temperature, 20.0, 2e6, 51), 0.002, seed);
    std::string text = "Instrument: LCR meter\r\nOsc level [V]: 0.03\r\n";
    if (!temperatureColumn) {
        text += "Temperature [K]: " + number(temperature) + "\r\n";
    }
    text += temperatureColumn ? "\r\nFrequency [Hz]\tCp [pF]\tG [S]\tTemperature [K]\r\n"
                              : "\r\nFrequency [Hz]\tCp [pF]\tG [S]\r\n";
    for (std::size_t index = points.size(); index-- > 0;) {
        text += number(points[index].frequencyHz) + "\t" +
                number(points[index].capacitance * 1e12) + "\t1.5e-6";
        if (temperatureColumn) {
            text += "\t" + number(temperature + 0.2 * std::sin(static_cast<double>(index)));
        }
        text += "\r\n";
    }
    return text;
}
