#include "ui/CommandLineFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

// One line, whatever the arguments hold; an empty one is seen.
QString OnOneLine(QString argument) {
    if (argument.isEmpty()) {
        return QStringLiteral("\"\"");
    }
    std::replace_if(
        argument.begin(), argument.end(),
        [](QChar c) { return c.category() == QChar::Other_Control; }, QChar('?'));
    return argument;
}

} // namespace

QStringList TakeFileArguments(int argc, char* argv[]) {
    QStringList files;
    QStringList ignored;
    bool onlyFiles = false;
    for (int index = 1; index < argc; ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        if (!onlyFiles && argument == QStringLiteral("--")) {
            onlyFiles = true;
        } else if (argument.isEmpty() || (!onlyFiles && argument.startsWith('-'))) {
            ignored.append(OnOneLine(argument));
        } else {
            files.append(QFileInfo(argument).absoluteFilePath());
        }
    }
    if (!ignored.isEmpty()) {
        const QString line = QStringLiteral("junction-cv: ignored: %1\n").arg(ignored.join(' '));
        std::fputs(line.toLocal8Bit().constData(), stderr);
    }
    return files;
}
