#pragma once

// The colour of a curve by its temperature, so that a temperature series reads from cold to hot:
// blue at the coldest curve through violet and magenta to dark red at the hottest, every step dark
// enough to see on white; grey for a curve without a temperature.
//
//   T = lowest -> (44, 123, 182)   T = highest -> (165, 0, 38)   all T equal -> (171, 67, 141)
//   no T -> (128, 128, 128)

#include <QColor>

#include <optional>

QColor TemperatureColour(std::optional<double> temperatureK, double lowestK, double highestK);
