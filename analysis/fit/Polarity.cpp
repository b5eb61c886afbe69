#include "analysis/fit/Polarity.h"

SlopeSign SlopeOfPolarity(Polarity polarity, VoltageConvention convention) {
    const bool n = polarity == Polarity::N;
    const bool device = convention == VoltageConvention::Device;
    return n == device ? SlopeSign::Falling : SlopeSign::Rising;
}

Polarity PolarityOfSlope(SlopeSign slope, VoltageConvention convention) {
    const bool falling = slope == SlopeSign::Falling;
    const bool device = convention == VoltageConvention::Device;
    return falling == device ? Polarity::N : Polarity::P;
}

std::string PolarityText(Polarity polarity) {
    return polarity == Polarity::N ? "n" : "p";
}

std::string DensityName(Polarity polarity) {
    return polarity == Polarity::N ? "N_D" : "N_A";
}
