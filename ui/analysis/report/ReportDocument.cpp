#include "ui/analysis/report/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace {

constexpr int kPdfResolution = 300; // dpi: print resolution for whatever is not vector
constexpr double kMarginMm = 15.0;
// The object type of a plot inside the text, and the property that says which one.
constexpr int kPlotObject = QTextFormat::UserObject + 1;
constexpr int kPlotIndex = QTextFormat::UserProperty + 1;

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

QString Row(const std::vector<std::string>& cells, const char* tag) {
    QString row = QStringLiteral("<tr>");
    for (const std::string& cell : cells) {
        row += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), Escaped(cell));
    }
    return row + QStringLiteral("</tr>\n");
}

QString SourcesHtml(const AnalysisReport& report) {
    QString html = QStringLiteral("<h2>ファイル</h2>\n");
    for (const ReportSource& source : report.sources) {
        html += QStringLiteral("<p><b>%1</b>").arg(Escaped(source.name));
        if (!source.path.empty()) {
            html += QStringLiteral("<br>%1").arg(Escaped(source.path));
        }
        for (const std::string& detail : source.details) {
            html += QStringLiteral("<br>%1").arg(Escaped(detail));
        }
        for (const std::string& note : source.notes) {
            html += QStringLiteral("<br>注意: %1").arg(Escaped(note));
        }
        html += QStringLiteral("</p>\n");
    }
    return html;
}

QString CurvesHtml(const AnalysisReport& report) {
    QString html = QStringLiteral("<h2>定数</h2>\n<p>");
    for (const std::string& constant : report.constants) {
        html += Escaped(constant) + QStringLiteral("<br>");
    }
    html += QStringLiteral("</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    html += Row({"曲線", "S (mm²)", "ε_r", "当てはめ範囲"}, "th");
    for (const ReportCurve& curve : report.curves) {
        html += Row({curve.legend, curve.areaMm2, curve.permittivity, curve.rule}, "td");
    }
    return html + QStringLiteral("</table>\n");
}

QString TableHtml(const AnalysisReport& report) {
    QString html =
        QStringLiteral("<h2>結果</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    html += Row(report.headings, "th");
    for (const std::vector<std::string>& row : report.rows) {
        html += Row(row, "td");
    }
    return html + QStringLiteral("</table>\n");
}

// Everything but the plots, as HTML that QTextDocument and a browser both show.
QString TextHtml(const AnalysisReport& report) {
    return QStringLiteral("<h1>C–V 解析レポート</h1>\n<p>%1 junction-cv</p>\n")
               .arg(Escaped(report.date)) +
           SourcesHtml(report) + CurvesHtml(report) + TableHtml(report) +
           QStringLiteral("<h2 style=\"page-break-before: always\">グラフ</h2>\n");
}

// A plot inside the laid-out text: as wide as the text, drawn by the plot itself, so vector.
class PlotObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit PlotObject(const ReportPlots& shown) : plots(shown) {}

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override {
        const double width = document->pageSize().width() - 2 * document->documentMargin() - 4;
        return {width, width * kReportPlotHeight / kReportPlotWidth};
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        // A plot never spans two pages; drawn only on its own page, since the chart sets clipping
        // of its own and would show on the foot of the page before.
        if (painter->hasClipping() &&
            !painter->clipBoundingRect().contains(rect.adjusted(1, 1, -1, -1))) {
            return;
        }
        plots.Draw(static_cast<std::size_t>(format.intProperty(kPlotIndex)), *painter, rect);
    }

private:
    const ReportPlots& plots;
};

} // namespace

QPageSize::PageSizeId ReportPageSize(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                   : QPageSize::A4;
}

void PaintReport(const AnalysisReport& report, const ReportPlots& plots,
                 QPagedPaintDevice& device) {
    QTextDocument document;
    // Laid out for the device itself, in its pixels, so that print draws the pages as laid out
    // (unscaled) and the plots below stay this document's objects.
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(QFont(QStringLiteral("IPAPGothic"), 9));
    document.setDocumentMargin(0);
    document.setPageSize(device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    PlotObject plotObject(plots);
    document.documentLayout()->registerHandler(kPlotObject, &plotObject);
    document.setHtml(TextHtml(report));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    for (std::size_t index = 0; index < plots.Count(); ++index) {
        cursor.insertBlock(QTextBlockFormat()); // not the heading's, with its page break
        QTextCharFormat plot;
        plot.setObjectType(kPlotObject);
        plot.setProperty(kPlotIndex, static_cast<int>(index));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), plot);
    }
    document.print(&device);
}

std::string ReportPdf(const AnalysisReport& report, const ReportPlots& plots,
                      const QLocale& locale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(QStringLiteral("C–V 解析レポート"));
        writer.setCreator(QStringLiteral("junction-cv"));
        writer.setPageLayout(QPageLayout(QPageSize(ReportPageSize(locale)), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        PaintReport(report, plots, writer);
    }
    return bytes.toStdString();
}

std::string ReportHtml(const AnalysisReport& report, const ReportPlots& plots) {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>C–V 解析レポート</title>\n<style>\n"
                       "body { font-family: sans-serif; max-width: 60em; margin: 2em auto; }\n"
                       "table { border-collapse: collapse; } th, td { border: 1px solid #888; "
                       "padding: 2px 6px; }\n"
                       "figure { margin: 1em 0; } svg { width: 100%; height: auto; }\n"
                       "</style>\n</head>\n<body>\n");
    html += TextHtml(report);
    for (std::size_t index = 0; index < plots.Count(); ++index) {
        QString svg = QString::fromUtf8(plots.Svg(index));
        svg.remove(0, svg.indexOf(QStringLiteral("<svg"))); // no XML declaration inside HTML
        html += QStringLiteral("<figure>\n") + svg + QStringLiteral("</figure>\n");
    }
    return (html + QStringLiteral("</body>\n</html>\n")).toStdString();
}

#include "ReportDocument.moc"
