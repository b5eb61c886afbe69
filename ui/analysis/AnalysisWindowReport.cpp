// The analysis window's report: レポートを書き出す (a PDF or one HTML file) and 印刷 (Ctrl+P,
// through the system's print dialog), both of what the window shows, its plots' zoom too.

#include "ui/analysis/AnalysisWindow.h"

#include "platform/Exceptions.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/AnalysisWork.h"
#include "ui/analysis/FileWriting.h"
#include "ui/analysis/PlotViews.h"
#include "ui/analysis/report/ReportDocument.h"
#include "ui/analysis/report/ReportPlots.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPrinter>

namespace {

std::vector<FileTypeFilter> ReportFileTypes() {
    return {{QStringLiteral("PDF (*.pdf)"), {"*.pdf"}},
            {QStringLiteral("HTML (*.html *.htm)"), {"*.html", "*.htm"}}};
}

AnalysisCharts ChartsOf(const AnalysisWindowForm& form) {
    return {form.CvChart,      form.InvC2Chart,        form.ResidualChart,
            form.ProfileChart, form.DensityTrendChart, form.PotentialTrendChart};
}

} // namespace

void AnalysisWindow::ConnectReportCommands() {
    connect(ReportAction, &QAction::triggered, this,
            [this] { Run(&AnalysisWindow::ExportReport); });
    connect(PrintAction, &QAction::triggered, this, [this] { Run(&AnalysisWindow::PrintReport); });
}

// Only of numbers that are there: while a fit or a profile is computed, the table would say 計算中.
AnalysisReport AnalysisWindow::Report() const {
    if (!session.HasData()) {
        throw Exception("レポートにする曲線がありません。測定ファイルを読み込んでください");
    }
    if (Working()) {
        throw Exception("まだ計算中の曲線があります。計算が終わってから、もう一度どうぞ");
    }
    return ReportOf(
        session, Settings(),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString());
}

// The file's suffix chooses HTML (.html, .htm) or PDF; a name without one takes the chosen type's.
void AnalysisWindow::ExportReport() {
    const AnalysisReport report = Report();
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filters = ReportFileTypes();
    request.folder = sessionFolder;
    const std::optional<FileDialogChoice> choice = link.dialogs->ChooseFile(request);
    if (!choice) {
        return;
    }
    QString fileName = choice->fileName;
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += choice->filter == 1 ? QStringLiteral(".html") : QStringLiteral(".pdf");
    }
    sessionFolder = QFileInfo(fileName).absolutePath();
    const ReportPlots reportPlots(session, PlotOptionsChosen(), PlotViewsOf(ChartsOf(*this)),
                                  Settings());
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    WriteWindowFile(fileName, suffix == QStringLiteral("html") || suffix == QStringLiteral("htm")
                                  ? ReportHtml(report, reportPlots)
                                  : ReportPdf(report, reportPlots, QLocale()));
    FitMessageLabel->setText(
        QStringLiteral("レポートを「%1」に書き出しました").arg(QFileInfo(fileName).fileName()));
}

void AnalysisWindow::PrintReport() {
    const AnalysisReport report = Report();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(ReportPageSize(QLocale())));
    if (!link.dialogs->ChoosePrinter(printer)) {
        return;
    }
    PaintReport(report,
                ReportPlots(session, PlotOptionsChosen(), PlotViewsOf(ChartsOf(*this)), Settings()),
                printer);
    FitMessageLabel->setText(QStringLiteral("レポートを印刷しました"));
}
