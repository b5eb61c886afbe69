#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace {

// The usual exit status of a command-line mistake, apart from the program's own 1.
constexpr int kUsageError = 2;

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    if (argc <= 1) {
        return std::nullopt;
    }
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    const QString program = QStringLiteral("junction-cv");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Capacitance-voltage characteristic of a semiconductor junction.\n\n"
                       "Commands:\n"
                       "  fit  fit measured C-V files and write CSV, without a window\n"
                       "       (junction-cv fit --help)"));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QString mistake;
    if (!parser.parse(arguments)) {
        mistake = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        mistake =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front());
    }
    if (!mistake.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, mistake));
        return kUsageError;
    }
    if (parser.isSet(help)) {
        // Without an application object Qt writes a placeholder for the program's name.
        Print(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"), program));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(program, QStringLiteral(JCV_VERSION)));
        return 0;
    }
    return std::nullopt;
}
