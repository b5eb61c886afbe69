#pragma once

#include "platform/NumberSettings.h"

#include <QLocale>

// The separators of a locale as the field conversions take them (UTF-8):
//   en_US -> ".", ","   de_DE -> ",", "."   de_CH -> ".", "’"   fr_FR -> ",", U+202F
NumberSettings NumberSettingsOf(const QLocale& locale);
