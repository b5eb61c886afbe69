// The entry's reading of the command line: each row's request, and for every row that is not a
// command the same answer as Qt's own parser set up as the program's was (it read the command
// line before the entry went without Qt); the usage word for word.

#include "app/CommandLine.h"
#include "tests/support/TableTests.h"

#include <QCommandLineParser>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const BatchCommand kCommands[] = {
    {"fit", "fit measured C-V files and write CSV, without a window", nullptr},
    {"profile", "write the doping profiles of measured C-V files as CSV", nullptr},
};

struct CommandLineCase {
    std::string name;
    std::vector<std::string> arguments; // after the program
    CommandLineRequest request;
};

// What Qt's parser, set up as the program's was, makes of the arguments.
CommandLineRequest QtParsersRequest(const std::vector<std::string>& arguments) {
    QStringList line{QStringLiteral("junction-cv")};
    for (const std::string& argument : arguments) {
        line.append(QString::fromStdString(argument));
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    static_cast<void>(parser.parse(line));
    if (parser.isSet(help)) {
        return CommandLineRequest::Help;
    }
    return parser.isSet(version) ? CommandLineRequest::Version : CommandLineRequest::Window;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, RequestIsQtParsers) {
    const CommandLineCase& row = GetParam();
    std::vector<const char*> argv{"junction-cv"};
    for (const std::string& argument : row.arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size()) - 1;
    EXPECT_EQ(ReadCommandLine(argc, argv.data(), kCommands), row.request);
    if (row.request != CommandLineRequest::Command) {
        EXPECT_EQ(QtParsersRequest(row.arguments), row.request);
    }
}

using enum CommandLineRequest;

INSTANTIATE_TEST_SUITE_P(Rows, CommandLineTest,
                         testing::ValuesIn(std::vector<CommandLineCase>{
                             {"nothing", {}, Window},
                             {"file_name", {"file.txt"}, Window},
                             {"unknown_options", {"--verbose", "-x", "file.txt"}, Window},
                             {"qt_option", {"-platform", "offscreen"}, Window},
                             {"long_help", {"--help"}, Help},
                             {"short_help", {"-h"}, Help},
                             {"single_dash_word_help", {"-help"}, Help},
                             {"double_dash_letter_help", {"--h"}, Help},
                             {"help_with_a_value", {"--help=x"}, Help},
                             {"short_help_with_a_value", {"-h=1"}, Help},
                             {"help_after_qt_option", {"-platform", "offscreen", "--help"}, Help},
                             {"help_as_value_of_qt_option", {"-style", "--help"}, Help},
                             {"help_after_lone_dash", {"-", "--help"}, Help},
                             {"help_wins_over_version", {"--version", "--help"}, Help},
                             {"long_version", {"--version"}, Version},
                             {"short_version", {"-v"}, Version},
                             {"single_dash_word_version", {"-version"}, Version},
                             {"version_after_file_name", {"file.txt", "--version"}, Version},
                             {"help_after_double_dash", {"--", "--help"}, Window},
                             {"letters_after_h", {"-hx"}, Window},
                             {"two_letters", {"-vh"}, Window},
                             {"longer_word", {"--helpme"}, Window},
                             {"three_dashes", {"---help"}, Window},
                             {"name_after_equals", {"--=help"}, Window},
                             {"upper_case", {"--HELP"}, Window},
                             {"fit", {"fit", "--permittivity", "11.9", "a.txt"}, Command},
                             {"fit_help", {"fit", "--help"}, Command},
                             {"profile_alone", {"profile"}, Command},
                             {"command_word_not_first", {"file.txt", "fit"}, Window},
                             {"command_word_in_other_case", {"Fit"}, Window},
                             {"command_after_double_dash", {"--", "fit"}, Window},
                         }),
                         CaseName<CommandLineCase>);

TEST(UsageTextTest, NamesTheOptionsAndTheCommandsInColumns) {
    EXPECT_EQ(UsageText(kCommands),
              "Usage: junction-cv [options] [FILE...]\n"
              "Capacitance-voltage characteristic of a semiconductor junction.\n"
              "Qt's own options (-platform, -style ...) go to Qt; other options are ignored.\n"
              "\n"
              "Options:\n"
              "  -h, --help     Show this help and exit.\n"
              "  -v, --version  Show the version and exit.\n"
              "\n"
              "Arguments:\n"
              "  FILE           Measured C-V files to read in the analysis window.\n"
              "\n"
              "Commands (junction-cv COMMAND --help tells more):\n"
              "  fit      fit measured C-V files and write CSV, without a window\n"
              "  profile  write the doping profiles of measured C-V files as CSV\n");
}

// Without commands the usage is what Qt's parser writes for the two options.
TEST(UsageTextTest, OptionsPartIsQtParsersHelp) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Capacitance-voltage characteristic of a semiconductor junction.\n"
        "Qt's own options (-platform, -style ...) go to Qt; other options are ignored."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QStringLiteral("Show the version and exit.")});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("Measured C-V files to read in the analysis window."),
        QStringLiteral("[FILE...]"));
    const QString qtHelp =
        parser.helpText().replace(QStringLiteral("<executable_name>"), "junction-cv");
    EXPECT_EQ(UsageText({}), qtHelp.toStdString());
}

} // namespace
