#pragma once

// junction-cv report --session FILE.json -o REPORT.pdf|REPORT.html
//
// Writes the report of a saved session without a window (on Qt's offscreen platform, so no
// display is needed): a PDF in the locale's page size, or self-contained HTML, chosen by the
// output's suffix. The date is today's. Exit status: 0 written, 1 when the session cannot be read
// or the report cannot be written (the reason on standard error), 2 for a usage error.

#include <string>
#include <vector>

// arguments: what follows the word "report". Makes the application object itself.
int RunReportCommand(const std::vector<std::string>& arguments);

std::string ReportUsage();
