#include "ui/LocaleNumberSettings.h"

NumberSettings NumberSettingsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}
