#include "ui/IgnoredArguments.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

void ReportIgnoredArguments(int argc, char* argv[]) {
    if (argc <= 1) {
        return;
    }
    QStringList ignored;
    for (int index = 1; index < argc; ++index) {
        QString argument = QString::fromLocal8Bit(argv[index]);
        // One line, whatever the arguments hold.
        std::replace_if(
            argument.begin(), argument.end(),
            [](QChar c) { return c.category() == QChar::Other_Control; }, QChar('?'));
        ignored.append(argument);
    }
    const QString line = QStringLiteral("junction-cv: ignored: %1\n").arg(ignored.join(' '));
    std::fputs(line.toLocal8Bit().constData(), stderr);
}
