#include "analysis/device/Losses.h"

#include "analysis/device/DeviceError.h"

#include <cmath>
#include <numbers>

double AngularFrequency(double hertz) {
    return 2.0 * std::numbers::pi * hertz;
}

ParallelPoint ParallelOf(double capacitance, CapacitanceCircuit circuit, LossKind kind, double loss,
                         double angularFrequency) {
    if (!(loss >= 0.0) || !std::isfinite(loss)) {
        throw EDeviceError("損失の値が 0 以上の有限の数ではありません");
    }
    const bool series = kind == LossKind::SeriesResistance;
    if ((circuit == CapacitanceCircuit::Series) != series && kind != LossKind::Dissipation) {
        throw EDeviceError(series ? "R_s の列は直列の C_s と組みます (C の列は C_p です)"
                                  : "G や R_p の列は並列の C_p と組みます (C の列は C_s です)");
    }
    switch (kind) {
    case LossKind::Conductance:
        return {capacitance, loss};
    case LossKind::ParallelResistance:
        return {capacitance, 1.0 / loss};
    case LossKind::Dissipation:
        if (circuit == CapacitanceCircuit::Series) {
            const double parallel = ParallelCapacitance(capacitance, loss);
            return {parallel, angularFrequency * parallel * loss};
        }
        return {capacitance, angularFrequency * capacitance * loss};
    case LossKind::SeriesResistance: {
        const double dissipation = angularFrequency * capacitance * loss;
        const double parallel = ParallelCapacitance(capacitance, dissipation);
        return {parallel, angularFrequency * parallel * dissipation};
    }
    }
    return {capacitance, 0.0};
}

double DissipationOf(const ParallelPoint& point, double angularFrequency) {
    return point.conductance / (angularFrequency * point.capacitance);
}

double PhaseAngleDegrees(double dissipation) {
    return std::atan2(1.0, dissipation) * 180.0 / std::numbers::pi;
}

double SeriesCapacitance(double parallelCapacitance, double dissipation) {
    return parallelCapacitance * (1.0 + dissipation * dissipation);
}

double ParallelCapacitance(double seriesCapacitance, double dissipation) {
    return seriesCapacitance / (1.0 + dissipation * dissipation);
}
