#include "ui/analysis/report/ReportCommand.h"

#include "analysis/AnalysisReport.h"
#include "analysis/session/SessionFileInput.h"
#include "files/FileErrors.h"
#include "files/FileReplacement.h"
#include "ui/analysis/report/ReportDocument.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>

#include <iostream>
#include <stdexcept>

namespace {

struct ReportLine {
    std::string session;
    std::string output;
    bool html = false;
    bool help = false;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

ReportLine ReadReportLine(const std::vector<std::string>& arguments) {
    ReportLine line;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool valued = argument == "--session" || argument == "-o" || argument == "--output";
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (valued && index + 1 == arguments.size()) {
            throw std::invalid_argument(argument + " needs a value");
        } else if (argument == "--session") {
            line.session = arguments[++index];
        } else if (valued) {
            line.output = arguments[++index];
        } else {
            throw std::invalid_argument("unknown argument '" + argument + "'");
        }
    }
    if (line.help) {
        return line;
    }
    if (line.session.empty() || line.output.empty()) {
        throw std::invalid_argument("--session FILE.json and -o REPORT are required");
    }
    line.html = EndsWith(line.output, ".html") || EndsWith(line.output, ".htm");
    if (!line.html && !EndsWith(line.output, ".pdf")) {
        throw std::invalid_argument("the report is .pdf or .html, not '" + line.output + "'");
    }
    return line;
}

int WriteReport(const ReportLine& line) {
    const SessionData saved = ReadSessionFile(line.session);
    AnalysisSession session;
    session.Restore(saved);
    session.AnalysePending();
    const NumberSettings settings;
    const AnalysisReport report = ReportOf(
        session, settings,
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString());
    PlotOptions options;
    options.micrometres = saved.window.micrometres; // no main window: no N_D of its own
    const ReportPlots plots(session, options, saved.window.views, settings);
    const std::string bytes =
        line.html ? ReportHtml(report, plots) : ReportPdf(report, plots, QLocale::system());
    try {
        ReplaceFileContent(line.output, bytes);
    } catch (const EFileError& failure) {
        throw Exception("cannot write '" + line.output + "': " + failure.Reason());
    }
    return 0;
}

} // namespace

std::string ReportUsage() {
    return "Usage: junction-cv report --session FILE.json -o REPORT.pdf|REPORT.html\n"
           "\n"
           "Writes the report of a saved analysis session without a window: the date, the files\n"
           "and how they were read, the constants and each curve's S and e_r, the results table\n"
           "and the plots; a PDF (A4, or Letter in a US locale) or one self-contained HTML file\n"
           "with the plots as SVG, by the suffix of REPORT.\n"
           "\n"
           "Exit status: 0 when the report was written, 1 when the session cannot be read or the\n"
           "report cannot be written, 2 for a usage error.\n";
}

int RunReportCommand(const std::vector<std::string>& arguments) {
    ReportLine line;
    try {
        line = ReadReportLine(arguments);
    } catch (const std::invalid_argument& error) {
        std::cerr << "junction-cv report: " << error.what() << "\n" << ReportUsage();
        return 2;
    }
    if (line.help) {
        std::cout << ReportUsage();
        return 0;
    }
    // No window: Qt's offscreen platform, whatever display there is or is not.
    int argc = 3;
    char name[] = "junction-cv";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {name, platform, offscreen, nullptr};
    QApplication application(argc, argv);
    try {
        return WriteReport(line);
    } catch (const Exception& failure) {
        std::cerr << "junction-cv report: " << failure.Message() << "\n";
        return 1;
    }
}
