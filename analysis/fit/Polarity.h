#pragma once

// Which way a junction's 1/C² runs along the voltage axis, and what that says of its doping.
//
// Under reverse bias the depletion widens and 1/C² grows. A device measured with its reverse bias
// negative (an n-type Schottky diode or a p⁺n junction, from the metal or the p⁺ side) gives a
// 1/C² that falls with V; reverse bias written positive, a p-type layer or the other terminal
// give one that rises. An electrode's potential on a potentiostat runs the other way: 1/C² of an
// n-type electrode rises with E (depletion at anodic potentials), that of a p-type one falls.
//
//   device:    n <-> falling, p <-> rising        electrode: n <-> rising, p <-> falling

#include "analysis/measured/MeasuredData.h"

#include <string>

enum class SlopeSign { Falling, Rising };

SlopeSign SlopeOfPolarity(Polarity polarity, VoltageConvention convention);
Polarity PolarityOfSlope(SlopeSign slope, VoltageConvention convention);

// "n" or "p", as the fit command writes it; "N_D" or "N_A" for the density.
std::string PolarityText(Polarity polarity);
std::string DensityName(Polarity polarity);
