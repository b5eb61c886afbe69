#include "app/CommandLine.h"
#include "app/WindowLibrary.h"
#include "batch/AdmittanceCommand.h"
#include "batch/FitCommand.h"
#include "batch/ProfileCommand.h"
#include "batch/SessionCommands.h"
#include "batch/TrendCommand.h"

#include <unistd.h>

#include <iostream>

// The program's entry links no Qt: the answers and the commands run without it, and the window's
// library, with Qt and everything the window shows, is loaded only when a window is wanted.
int main(int argc, char* argv[]) {
    // The commands open no window and need no display.
    const BatchCommand commands[] = {
        {"fit", "fit measured C-V files and write CSV, without a window",
         [](const std::vector<std::string>& arguments) {
             return RunFitCommand(arguments, std::cin, std::cout, std::cerr,
                                  isatty(STDERR_FILENO) == 1);
         }},
        {"profile", "write the doping profiles of measured C-V files as CSV",
         [](const std::vector<std::string>& arguments) {
             return RunProfileCommand(arguments, std::cin, std::cout, std::cerr);
         }},
        {"admittance", "find the defect levels of measured C-f files and write CSV",
         [](const std::vector<std::string>& arguments) {
             return RunAdmittanceCommand(arguments, std::cin, std::cout, std::cerr);
         }},
        {"trend", "fit measured C-V files and write the trends of N, V_d, barrier and W0 as CSV",
         [](const std::vector<std::string>& arguments) {
             return RunTrendCommand(arguments, std::cin, std::cout, std::cerr);
         }},
        {"session", "write the analysis session of measured C-V files, for the window",
         [](const std::vector<std::string>& arguments) {
             return RunSessionCommand(arguments, std::cin, std::cout, std::cerr);
         }},
        // Draws with Qt, from the window's library, but opens no window.
        {"report", "write the report of a saved analysis session as PDF or HTML",
         [](const std::vector<std::string>& arguments) {
             try {
                 return RunReportLibrary(arguments);
             } catch (const WindowLibraryError& failure) {
                 std::cerr << "junction-cv: " << failure.Message() << '\n';
                 return 1;
             }
         }},
    };
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv, commands)) {
        return *answered;
    }
    try {
        return RunWindowLibrary(argc, argv);
    } catch (const WindowLibraryError& failure) {
        std::cerr << "junction-cv: " << failure.Message() << '\n';
        return 1;
    }
}
