#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

const QString kProgram = QStringLiteral("junction-cv");

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QString Usage(const QCommandLineParser& parser, std::span<const BatchCommand> commands) {
    // Without an application object Qt writes a placeholder for the program's name.
    QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"), kProgram);
    if (!commands.empty()) {
        usage += QStringLiteral("\nCommands (%1 COMMAND --help tells more):\n").arg(kProgram);
        // The summaries start in one column, as the options' descriptions do.
        const auto longest = std::max_element(commands.begin(), commands.end(),
                                              [](const BatchCommand& a, const BatchCommand& b) {
                                                  return a.word.size() < b.word.size();
                                              });
        const int wordWidth = static_cast<int>(longest->word.size());
        for (const BatchCommand& command : commands) {
            usage += QStringLiteral("  %1  %2\n")
                         .arg(QString::fromStdString(command.word), -wordWidth)
                         .arg(QString::fromStdString(command.summary));
        }
    }
    return usage;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[],
                                     std::span<const BatchCommand> commands) {
    if (argc <= 1) {
        return std::nullopt;
    }
    // The command's arguments go on as the bytes given: a file name need not be valid text.
    const auto command =
        std::find_if(commands.begin(), commands.end(),
                     [&](const BatchCommand& entry) { return entry.word == argv[1]; });
    if (command != commands.end()) {
        return command->run(std::vector<std::string>(argv + 2, argv + argc));
    }

    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Capacitance-voltage characteristic of a semiconductor junction.\n"
        "Qt's own options (-platform, -style ...) go to Qt; other arguments are ignored."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    // Qt's options and any other argument are unknown here and left for later; whether it
    // succeeds or not, the parse finds the two known options.
    static_cast<void>(parser.parse(arguments));
    if (parser.isSet(help)) {
        Print(stdout, Usage(parser, commands));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(JCV_VERSION)));
        return 0;
    }
    return std::nullopt;
}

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
    Print(stderr, QStringLiteral("%1: ignored: %2\n").arg(kProgram, ignored.join(' ')));
}
