#pragma once

// The texts a random user types into a field: numbers of the window's own form (its decimal
// separator), numbers a user of another locale might type, typing errors and plain rubbish.

#include "platform/NumberSettings.h"

#include <QString>

#include <random>

class RandomTexts {
public:
    explicit RandomTexts(std::mt19937_64& generator) : random(generator) {}

    QString FieldText(const NumberSettings& settings);

private:
    QString Parameter(const NumberSettings& settings);
    QString Number(const NumberSettings& settings);
    QString Rubbish();
    QString LongNumber(const NumberSettings& settings);
    int Below(int bound);

    std::mt19937_64& random;
};
