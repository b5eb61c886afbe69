// The admittance analysis on any bytes, read as a C–f file (FrequencyCurvesOfFile): it must not
// crash, and what it computes must hold together: every −f dC/df and its error finite, in
// ascending f; every peak inside the derivative's frequencies with a finite height and a finite
// positive f₀ and error; a peak placed by hand there too; every level's peaks real peaks of
// curves with a temperature, in ascending T; every Arrhenius fit finite with E_a > 0.

#include "analysis/admittance/AdmittanceSession.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool holds, std::string_view what, std::string_view input) {
    if (!holds) {
        Mismatch(what, input, "false", "true");
    }
}

void CheckCurve(const AdmittanceCurve& curve, std::string_view input) {
    const auto& points = curve.analysis.derivative.points;
    for (std::size_t index = 0; index < points.size(); ++index) {
        Require(std::isfinite(points[index].value) && std::isfinite(points[index].standardError),
                "-f dC/df finite", input);
        Require(index == 0 || points[index - 1].frequencyHz < points[index].frequencyHz,
                "-f dC/df in ascending f", input);
    }
    for (const AdmittancePeak& peak : curve.analysis.peaks) {
        Require(!points.empty() && peak.frequencyHz >= points.front().frequencyHz &&
                    peak.frequencyHz <= points.back().frequencyHz,
                "peak inside the derivative", input);
        Require(std::isfinite(peak.height), "peak height finite", input);
        Require(!peak.standardErrorHz ||
                    (std::isfinite(*peak.standardErrorHz) && *peak.standardErrorHz >= 0.0),
                "peak error finite", input);
    }
}

void CheckLevels(const AdmittanceSession& session, std::string_view input) {
    for (const LevelFit& level : session.Levels()) {
        double previous = 0.0;
        for (const LevelPeak& peak : level.peaks) {
            Require(peak.curve < session.Curves().size() &&
                        peak.peak < session.Curves()[peak.curve].analysis.peaks.size(),
                    "level peak exists", input);
            const auto& temperature = session.Curves()[peak.curve].measured.temperatureK;
            Require(temperature && *temperature >= previous, "level in ascending T", input);
            previous = *temperature;
        }
        if (level.fit) {
            Require(std::isfinite(level.fit->activationEnergyEv) &&
                        level.fit->activationEnergyEv > 0.0 && std::isfinite(level.fit->prefactor),
                    "Arrhenius fit finite", input);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    AdmittanceSession session;
    try {
        session.Add("fuzz.txt", input);
    } catch (const Exception&) {
        return 0; // refused whole, with its message
    }
    for (const AdmittanceCurve& curve : session.Curves()) {
        CheckCurve(curve, input);
    }
    CheckLevels(session, input);
    if (!session.Curves().empty() && !session.Curves()[0].analysis.derivative.points.empty()) {
        const auto& points = session.Curves()[0].analysis.derivative.points;
        try {
            session.AddPeak(0, std::sqrt(points.front().frequencyHz * points.back().frequencyHz));
        } catch (const Exception&) {
            // the same top twice is refused with its message
        }
        CheckCurve(session.Curves()[0], input);
        CheckLevels(session, input);
    }
    return 0;
}
