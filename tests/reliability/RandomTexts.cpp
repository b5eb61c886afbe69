#include "tests/reliability/RandomTexts.h"

#include <QStringList>

namespace {

// Values a user of the calculator types, in the C locale's form; "." stands for the separator.
const QStringList kParameters = {
    "1",      "11.9",   "0.8",  "16",   "2",    "12.9", "1.2", "17",   "3.14",
    "5",      "15",     "0.7",  "0.5",  "19",   "16.5", "0",   "-0.5", "0.785398",
    "1e3",    "1.23E1", " 4 ",  "+2",   ".",    "-.",   ".5",  "5.",   "1e400",
    "1e-400", "-1",     "9.99", "1e-3", "0.05", "10",   "20",  "1e15", "-16",
};

const QString kRubbishCharacters =
    QStringLiteral("0123456789.,eE+- \t abcxyzINFNAN%$/*()'\"\\|;:@#!?<>=_~^"
                   "あいうエオ漢字数値，．－＋　٫٬ßé€");

} // namespace

int RandomTexts::Below(int bound) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(random));
}

QString RandomTexts::FieldText(const NumberSettings& settings) {
    const int choice = Below(100);
    if (choice < 45) {
        return Parameter(settings);
    }
    if (choice < 70) {
        return Number(settings);
    }
    if (choice < 97) {
        return Rubbish();
    }
    if (choice < 99) {
        return QString();
    }
    return LongNumber(settings);
}

QString RandomTexts::Parameter(const NumberSettings& settings) {
    QString text = kParameters.at(Below(static_cast<int>(kParameters.size())));
    // Now and then typed with the other locale's separator, as a user who is used to it would.
    const QString separator =
        Below(10) == 0 ? QStringLiteral(",") : QString::fromStdString(settings.decimalSeparator);
    return text.replace('.', separator);
}

QString RandomTexts::Number(const NumberSettings& settings) {
    QString text;
    if (Below(4) == 0) {
        text += '-';
    }
    text += QString::number(Below(100000));
    if (Below(2) == 0) {
        text += QString::fromStdString(settings.decimalSeparator) + QString::number(Below(10000));
    }
    if (Below(3) == 0) {
        text += QStringLiteral("e") + QString::number(Below(80) - 40);
    }
    return text;
}

QString RandomTexts::Rubbish() {
    QString text;
    const int length = Below(24);
    for (int index = 0; index < length; ++index) {
        text += kRubbishCharacters.at(Below(static_cast<int>(kRubbishCharacters.size())));
    }
    return text;
}

QString RandomTexts::LongNumber(const NumberSettings& settings) {
    QString text = QString::number(1 + Below(9));
    const int length = 100 + Below(400);
    for (int index = 0; index < length; ++index) {
        text += QChar('0' + Below(10));
    }
    if (Below(2) == 0) {
        text.insert(1 + Below(length), QString::fromStdString(settings.decimalSeparator));
    }
    return text;
}
