// What a panel with several series shows once its owner asks for it, grabbed offscreen: title and
// axis titles, a legend of series names, paint layers, hidden and removed series, logarithmic
// axes, error bars, reference lines, marker shapes, and the CSV of every shown series.

#include "chart/ChartExport.h"
#include "chart/TChart.h"
#include "chart/TErrorPointSeries.h"
#include "chart/TFastLineSeries.h"
#include "chart/TPointSeries.h"
#include "chart/TReferenceLineSeries.h"
#include "tests/chart/PanelPixels.h"

#include <QTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(MarkerStyle)

namespace {

const QColor kRed(220, 0, 0);
const QColor kGreen(0, 160, 0);

std::unique_ptr<TChart> FlatChart() {
    auto chart = std::make_unique<TChart>();
    chart->SetView3D(false);
    chart->resize(400, 250);
    return chart;
}

void Add(TChartSeries& series, double x, double y) {
    series.AddPoint(x, y, "", kUseSeriesColour);
}

QStringList LabelTexts(const std::vector<AxisLabel>& labels) {
    QStringList texts;
    for (const AxisLabel& label : labels) {
        texts << label.label.text;
    }
    return texts;
}

QStringList LegendTexts(const ChartLayout& layout) {
    QStringList texts;
    for (const LegendRow& row : layout.legendRows) {
        texts << row.label.text;
    }
    return texts;
}

} // namespace

class ChartOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void titlesShowAndTakeTheirRoom();
    void emptyTitleLeavesTheRoomToThePlot();
    void legendListsTheShownSeriesByName();
    void hiddenAndRemovedSeriesLeaveDrawingAxesAndLegend();
    void paintLayersDecideWhatLiesOnTop_data();
    void paintLayersDecideWhatLiesOnTop();
    void logarithmicAxisLeavesOutValuesItCannotShow();
    void logarithmicAxisZoomsWithinPositiveValues();
    void errorBarsStayWithTheirPointsAndWidenTheAxis();
    void errorBarReachingZeroRunsToTheBottomOfALogAxis();
    void errorPointsKeepRoomAtTheEnds();
    void referenceLineSpansThePlotAtAnyZoom();
    void markerStylesDrawInTheSeriesColour_data();
    void markerStylesDrawInTheSeriesColour();
    void csvOfSeveralSeriesNamesEachRow();
    void legendThatCannotHoldEveryNameSaysHowManyAreMissing();
    void readableAxesLabelEveryAxisOfALowPanel();
    void readableAxesLabelMinorDecades();
};

void ChartOptionsTest::titlesShowAndTakeTheirRoom() {
    auto plain = FlatChart();
    auto titled = FlatChart();
    for (TChart* chart : {plain.get(), titled.get()}) {
        auto* series = new TFastLineSeries(chart);
        Add(*series, 0, 1e15);
        Add(*series, 1, 2e15);
    }
    titled->SetTitle(QStringLiteral("1/C²–V"));
    titled->SetAxisTitle(ChartAxis::Bottom, QStringLiteral("V (V)"));
    titled->SetAxisTitle(ChartAxis::Left, QStringLiteral("N_CV (cm⁻³)"));

    const ChartLayout before = plain->Layout();
    const ChartLayout layout = titled->Layout();
    const QImage shot = Shot(*titled);
    QCOMPARE(layout.title.text, QStringLiteral("1/C²–V"));
    QVERIFY(ShowsText(shot, layout.title, kWhite, kSeriesBlue));
    QVERIFY(layout.bottomTitle && layout.leftTitle);
    QCOMPARE(layout.bottomTitle->text, QStringLiteral("V (V)"));
    QVERIFY(layout.leftTitle->vertical);
    QVERIFY(ShowsText(shot, *layout.bottomTitle, PanelColour(*titled)));
    QVERIFY(ShowsText(shot, *layout.leftTitle, PanelColour(*titled)));
    PlacedText unturned = *layout.leftTitle;
    unturned.vertical = false;
    QVERIFY(!ShowsText(shot, unturned, PanelColour(*titled))); // it does read upwards

    // The titles sit outside the labels, which keep clear of them.
    QVERIFY(layout.plot.left() > before.plot.left());
    QVERIFY(layout.plot.bottom() < before.plot.bottom());
    for (const AxisLabel& label : layout.leftLabels) {
        QVERIFY(label.label.rect.left() >= layout.leftTitle->rect.right());
    }
    for (const AxisLabel& label : layout.bottomLabels) {
        QVERIFY(label.label.rect.bottom() <= layout.bottomTitle->rect.top());
    }
    QVERIFY(std::abs(layout.bottomTitle->rect.center().x() - layout.plot.center().x()) <= 1);
}

void ChartOptionsTest::emptyTitleLeavesTheRoomToThePlot() {
    auto chart = FlatChart();
    auto* series = new TFastLineSeries(chart.get());
    Add(*series, 0, 0.1);
    Add(*series, 1, 0.2);
    const ChartLayout titled = chart->Layout();
    chart->SetTitle(QString());
    const ChartLayout untitled = chart->Layout();
    QVERIFY(untitled.titleBox.isEmpty());
    QVERIFY(untitled.plot.top() < titled.plot.top());
    // The top label still fits inside the panel.
    QVERIFY(untitled.leftLabels.back().label.rect.top() >= 1);
    QVERIFY(!AnyPixel(Shot(*chart), titled.titleBox.toAlignedRect(), kWhite));
}

void ChartOptionsTest::legendListsTheShownSeriesByName() {
    auto chart = FlatChart();
    chart->SetLegendStyle(LegendStyle::Series);
    QVERIFY(chart->Layout().legendRows.empty());

    auto* measured = new TPointSeries(chart.get());
    measured->SetTitle(QStringLiteral("a.csv, 300 K"));
    auto* fitted = new TFastLineSeries(chart.get());
    fitted->SetTitle(QStringLiteral("フィット"));
    fitted->SetSeriesColor(kRed);
    auto* unlisted = new TFastLineSeries(chart.get());
    unlisted->SetTitle(QStringLiteral("zero"));
    unlisted->SetShowInLegend(false);
    auto* longName = new TPointSeries(chart.get());
    longName->SetTitle(
        QStringLiteral("a name far too long to stand beside a plot 400 pixels wide"));
    longName->SetSeriesColor(kGreen);
    for (TChartSeries* series : chart->SeriesList()) {
        Add(*series, 0, 1);
        Add(*series, 1, 2);
    }

    const ChartLayout layout = chart->Layout();
    const QStringList rows = LegendTexts(layout);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], QStringLiteral("a.csv, 300 K"));
    QCOMPARE(rows[1], QStringLiteral("フィット"));
    // Shortened in the middle: the end, which tells curves of one file apart, stays.
    QVERIFY2(rows[2].contains(QChar(0x2026)) && rows[2].endsWith(QStringLiteral("wide")),
             qPrintable(rows[2]));
    QVERIFY(layout.legendBox.width() <= 400 / 3 + 40);
    const QImage shot = Shot(*chart);
    QVERIFY(ShowsText(shot, layout.legendRows[0].label, kWhite));
    QCOMPARE(PixelAt(shot, layout.legendRows[0].marker.center()), kSeriesBlue);
    QCOMPARE(PixelAt(shot, layout.legendRows[1].marker.center()), kRed);
    QCOMPARE(PixelAt(shot, layout.legendRows[2].marker.center()), kGreen);

    chart->SetLegendVisible(false);
    QVERIFY(chart->Layout().legendRows.empty());
    QVERIFY(chart->Layout().plot.right() > layout.plot.right());
}

void ChartOptionsTest::hiddenAndRemovedSeriesLeaveDrawingAxesAndLegend() {
    auto chart = FlatChart();
    chart->SetLegendStyle(LegendStyle::Series);
    auto* kept = new TFastLineSeries(chart.get());
    kept->SetTitle(QStringLiteral("kept"));
    Add(*kept, 0, 0);
    Add(*kept, 1, 1);
    auto* other = new TFastLineSeries(chart.get());
    other->SetTitle(QStringLiteral("other"));
    other->SetSeriesColor(kRed);
    Add(*other, 0, 5);
    Add(*other, 2, 10);
    QCOMPARE(chart->Layout().ranges->y.high, 10.0);

    other->SetVisible(false);
    const ChartLayout hidden = chart->Layout();
    QCOMPARE(hidden.ranges->x.high, 1.0);
    QCOMPARE(hidden.ranges->y.high, 1.0);
    QCOMPARE(LegendTexts(hidden), QStringList{"kept"});
    QVERIFY(!AnyPixel(Shot(*chart), hidden.plot.toAlignedRect(), kRed));
    QCOMPARE(other->Count(), 2); // its points stay

    other->SetVisible(true);
    QVERIFY(AnyPixel(Shot(*chart), chart->Layout().plot.toAlignedRect(), kRed));
    delete other;
    QCOMPARE(chart->SeriesList(), QList<TChartSeries*>{kept});
    QCOMPARE(chart->Layout().ranges->y.high, 1.0);
    chart->FreeAllSeries();
    QVERIFY(chart->SeriesList().isEmpty());
    QVERIFY(!chart->Layout().ranges);
}

void ChartOptionsTest::paintLayersDecideWhatLiesOnTop_data() {
    QTest::addColumn<int>("lineLayer");
    QTest::addColumn<QColor>("onTop");
    QTest::newRow("same layer: list order, markers last") << 0 << kSeriesBlue;
    QTest::newRow("line on a higher layer") << 1 << kRed;
}

// The line is created first, so in list order the markers would cover it.
void ChartOptionsTest::paintLayersDecideWhatLiesOnTop() {
    QFETCH(int, lineLayer);
    QFETCH(QColor, onTop);
    auto chart = FlatChart();
    auto* line = new TFastLineSeries(chart.get());
    line->SetSeriesColor(kRed);
    line->SetLineWidth(2);
    line->SetPaintLayer(lineLayer);
    auto* markers = new TPointSeries(chart.get());
    for (int x = 0; x <= 10; ++x) {
        Add(*markers, x, x);
    }
    Add(*line, 0, 0);
    Add(*line, 10, 10);
    const ChartLayout layout = chart->Layout();
    QCOMPARE(PixelAt(Shot(*chart), PixelOf(layout, 5, 5)), onTop);
    QCOMPARE(chart->SeriesList().front(), line); // the order of the list stays
}

// A doping profile: N from 1e14 to 1e17 with a point at 0 and one below 0, which a logarithmic
// axis cannot show: they break the line, and the axis ignores them.
void ChartOptionsTest::logarithmicAxisLeavesOutValuesItCannotShow() {
    auto chart = FlatChart();
    chart->SetAxisLogarithmic(ChartAxis::Left, true);
    chart->SetLegendVisible(false);
    auto* profile = new TFastLineSeries(chart.get());
    const std::vector<std::pair<double, double>> points{
        {100, 1e14}, {200, 1e15}, {300, 0}, {400, 1e16}, {500, 1e17}, {600, -5e15}, {700, 1e16}};
    for (const auto& [x, y] : points) {
        Add(*profile, x, y);
    }
    const ChartLayout layout = chart->Layout();
    QCOMPARE(layout.ranges->y.low, 1e14);
    QCOMPARE(layout.ranges->y.high, 1e17);
    QVERIFY(layout.yMap.logarithmic);
    QCOMPARE(LabelTexts(layout.leftLabels), QStringList({"1E+14", "1E+15", "1E+16", "1E+17"}));
    // Decades lie equally far apart.
    const double decade = layout.leftLabels[0].pixel - layout.leftLabels[1].pixel;
    QVERIFY(std::abs(layout.leftLabels[2].pixel - layout.leftLabels[3].pixel - decade) <= 1);

    const QImage shot = Shot(*chart);
    QCOMPARE(PixelAt(shot, (PixelOf(layout, 100, 1e14) + PixelOf(layout, 200, 1e15)) / 2),
             kSeriesBlue);
    QCOMPARE(PixelAt(shot, (PixelOf(layout, 400, 1e16) + PixelOf(layout, 500, 1e17)) / 2),
             kSeriesBlue);
    // Nothing is drawn on either side of the gaps at 300 and 600: no line to them, nor one
    // dropping from a neighbour out of the bottom of the plot.
    for (double x : {250, 300, 350, 550, 600, 650}) {
        const int column = static_cast<int>(layout.xMap.ToPixel(x));
        const QRect plotColumn(column, static_cast<int>(layout.plot.top()), 1,
                               static_cast<int>(layout.plot.height()));
        QVERIFY2(!AnyPixel(shot, plotColumn, kSeriesBlue), qPrintable(QString::number(x)));
    }
    for (const auto& [x, y] : {std::pair{200.0, 1e15}, {500.0, 1e17}, {700.0, 1e16}}) {
        const QPointF point = PixelOf(layout, x, y);
        const QRect below(static_cast<int>(point.x()), static_cast<int>(point.y()) + 8, 1,
                          static_cast<int>(layout.plot.bottom() - point.y()) - 8);
        QVERIFY2(!AnyPixel(shot, below, kSeriesBlue), qPrintable(QString::number(x)));
    }
    QCOMPARE(PixelAt(shot, PixelOf(layout, 700, 1e16)), kSeriesBlue); // a lone point, a dot

    chart->SetAxisLogarithmic(ChartAxis::Left, false);
    QCOMPARE(chart->Layout().ranges->y.low, -5e15);
}

void ChartOptionsTest::logarithmicAxisZoomsWithinPositiveValues() {
    auto chart = FlatChart();
    chart->SetAxisLogarithmic(ChartAxis::Left, true);
    auto* series = new TFastLineSeries(chart.get());
    Add(*series, 0, 1e14);
    Add(*series, 1, 1e18);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    const ChartLayout before = chart->Layout();
    const QPoint from = PixelOf(before, 0.2, 1e17).toPoint();
    const QPoint to = PixelOf(before, 0.8, 1e15).toPoint();
    QTest::mousePress(chart.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, to);
    QVERIFY(!chart->AutomaticView());
    const ValueRange zoomed = chart->Layout().ranges->y;
    // Within a pixel of the decades dragged across: about 2 % of a decade at this height.
    QVERIFY2(std::abs(std::log10(zoomed.low) - 15) < 0.03, qPrintable(QString::number(zoomed.low)));
    QVERIFY(std::abs(std::log10(zoomed.high) - 17) < 0.03);

    // Scrolling far down keeps the values positive.
    chart->UndoZoom();
    QTest::mousePress(chart.get(), Qt::RightButton, {}, before.plot.center().toPoint());
    QTest::mouseMove(chart.get(), before.plot.center().toPoint() + QPoint(0, -150));
    QTest::mouseRelease(chart.get(), Qt::RightButton, {},
                        before.plot.center().toPoint() + QPoint(0, -150));
    const ChartLayout scrolled = chart->Layout();
    QVERIFY(scrolled.ranges->y.low > 0 && scrolled.ranges->y.low < 1e14);
    QVERIFY(!scrolled.leftLabels.empty());
}

void ChartOptionsTest::errorBarsStayWithTheirPointsAndWidenTheAxis() {
    auto chart = FlatChart();
    auto* values = new TErrorPointSeries(chart.get());
    // Out of order in X, and one point without an error: each error stays with its point.
    values->AddErrorPoint(350, 1.5e15, 2e14);
    values->AddErrorPoint(300, 1.0e15, -1e14);
    values->AddPoint(325, 1.2e15, "", kUseSeriesColour);
    values->AddErrorPoint(400, 2.0e15, std::nan(""));
    QCOMPARE(values->XValue(0), 300.0);
    QCOMPARE(values->ErrorValue(0), 1e14);
    QVERIFY(std::isnan(values->ErrorValue(1)));
    QCOMPARE(values->ErrorValue(2), 2e14);
    QVERIFY(std::isnan(values->ErrorValue(3)));

    const ChartLayout layout = chart->Layout();
    // From 1e15 − 1e14 to the last point (1.5e15 + 2e14 stays below it), 5 % more at either end.
    QCOMPARE(layout.ranges->y.low, 0.9e15 - 0.055e15);
    QCOMPARE(layout.ranges->y.high, 2.0e15 + 0.055e15);
    const QImage shot = Shot(*chart);
    const auto barAt = [&](double x, double y) {
        return PixelAt(shot, PixelOf(layout, x, y));
    };
    QCOMPARE(barAt(350, 1.6e15), kSeriesBlue);
    QCOMPARE(barAt(350, 1.4e15), kSeriesBlue);
    QVERIFY(barAt(350, 1.75e15) != kSeriesBlue); // beyond the error
    QVERIFY(barAt(325, 1.25e15) != kSeriesBlue); // no error, no bar
    QVERIFY(barAt(400, 1.9e15) != kSeriesBlue);
    // The legend shows the marker with a bar.
    chart->SetLegendStyle(LegendStyle::Series);
    values->SetTitle(QStringLiteral("N_D ± σ"));
    const ChartLayout listed = chart->Layout();
    const QPointF marker = listed.legendRows.at(0).marker.center();
    QCOMPARE(PixelAt(Shot(*chart), marker + QPointF(0, -4)), kSeriesBlue);
}

void ChartOptionsTest::errorBarReachingZeroRunsToTheBottomOfALogAxis() {
    auto chart = FlatChart();
    chart->SetAxisLogarithmic(ChartAxis::Left, true);
    auto* values = new TErrorPointSeries(chart.get());
    values->AddErrorPoint(1, 1e15, 2e15); // down to −1e15: not on the axis
    values->AddErrorPoint(2, 1e16, 1e15);
    const ChartLayout layout = chart->Layout();
    // The point itself, not its bar, and 5 % of the decades more at either end.
    const double room = std::pow(11.0, 0.05);
    QCOMPARE(layout.ranges->y.low, 1e15 / room);
    QCOMPARE(layout.ranges->y.high, 1.1e16 * room);
    const QImage shot = Shot(*chart);
    const QPointF point = PixelOf(layout, 1, 1e15);
    QCOMPARE(PixelAt(shot, QPointF(point.x(), layout.plot.bottom() - 1)), kSeriesBlue);
    QCOMPARE(PixelAt(shot, PixelOf(layout, 1, 2.9e15)), kSeriesBlue);
}

// N_D against T (linear) and against f (logarithmic): the end points' markers and the outermost
// caps lie inside the plot, not on its edges.
void ChartOptionsTest::errorPointsKeepRoomAtTheEnds() {
    for (const bool logarithmic : {false, true}) {
        auto chart = FlatChart();
        chart->SetAxisLogarithmic(ChartAxis::Bottom, logarithmic);
        auto* values = new TErrorPointSeries(chart.get());
        const double low = logarithmic ? 1e5 : 250;
        const double high = logarithmic ? 1e6 : 350;
        values->AddErrorPoint(low, 1e15, 1e14);
        values->AddErrorPoint(high, 2e15, 1e14);
        const ChartLayout layout = chart->Layout();
        QVERIFY2(layout.ranges->x.low < low && layout.ranges->x.high > high,
                 logarithmic ? "log" : "linear");
        const double left = PixelOf(layout, low, 1e15).x() - layout.plot.left();
        const double right = layout.plot.right() - PixelOf(layout, high, 2e15).x();
        QVERIFY(left > values->MarkerSize() && right > values->MarkerSize());
        // The caps of the lowest and the highest bar lie inside too.
        const double bottom = layout.plot.bottom() - PixelOf(layout, low, 0.9e15).y();
        const double top = PixelOf(layout, high, 2.1e15).y() - layout.plot.top();
        QVERIFY(bottom > 2 && top > 2);
    }
}

void ChartOptionsTest::referenceLineSpansThePlotAtAnyZoom() {
    auto chart = FlatChart();
    auto* profile = new TPointSeries(chart.get());
    for (int x = 0; x <= 10; ++x) {
        Add(*profile, x, 1e15 + x * 1e13);
    }
    auto* level = new TReferenceLineSeries(chart.get());
    level->SetSeriesColor(kRed);
    level->AddLine(2e15);
    level->AddLine(-1e15); // not on the logarithmic axis below
    ChartLayout layout = chart->Layout();
    QCOMPARE(layout.ranges->x.high, 10.0); // the lines add nothing to X
    QCOMPARE(layout.ranges->y.high, 2e15);
    QCOMPARE(layout.ranges->y.low, -1e15);

    chart->SetAxisLogarithmic(ChartAxis::Left, true);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    layout = chart->Layout();
    QCOMPARE(layout.ranges->y.low, 1e15);
    const QPoint from = PixelOf(layout, 2, 2.05e15).toPoint();
    const QPoint to = PixelOf(layout, 4, 1e15).toPoint();
    QTest::mousePress(chart.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, to);
    layout = chart->Layout();
    QVERIFY(layout.ranges->x.high < 5);
    const QImage shot = Shot(*chart);
    const double y = layout.yMap.ToPixel(2e15);
    for (double x : {layout.plot.left() + 2, layout.plot.center().x(), layout.plot.right() - 2}) {
        QCOMPARE(PixelAt(shot, QPointF(x, y)), kRed);
    }
}

void ChartOptionsTest::markerStylesDrawInTheSeriesColour_data() {
    QTest::addColumn<MarkerStyle>("style");
    QTest::newRow("square") << MarkerStyle::Square;
    QTest::newRow("circle") << MarkerStyle::Circle;
    QTest::newRow("triangle") << MarkerStyle::Triangle;
    QTest::newRow("diamond") << MarkerStyle::Diamond;
    QTest::newRow("cross") << MarkerStyle::Cross;
}

void ChartOptionsTest::markerStylesDrawInTheSeriesColour() {
    QFETCH(MarkerStyle, style);
    auto chart = FlatChart();
    auto* markers = new TPointSeries(chart.get());
    markers->SetMarker(style);
    markers->SetMarkerSize(9);
    markers->SetSeriesColor(kGreen);
    Add(*markers, 0, 0);
    Add(*markers, 2, 1);
    Add(*markers, 1.13, 0.37);
    const ChartLayout layout = chart->Layout();
    const QImage shot = Shot(*chart);
    const QPointF centre = PixelOf(layout, 1.13, 0.37);
    QCOMPARE(PixelAt(shot, centre), kGreen);
    // The shape stays within its size.
    for (QPointF beside : {QPointF(7, 0), QPointF(-7, 0), QPointF(0, 7), QPointF(0, -7)}) {
        const QColor colour = PixelAt(shot, centre + beside);
        QVERIFY(colour != kGreen && colour != QColor(0, 0, 0));
    }
}

void ChartOptionsTest::csvOfSeveralSeriesNamesEachRow() {
    auto chart = FlatChart();
    chart->SetLegendStyle(LegendStyle::Series);
    auto* values = new TErrorPointSeries(chart.get());
    values->SetTitle(QStringLiteral("a.csv, 300 K"));
    values->AddErrorPoint(300, 1e15, 2e13);
    values->AddPoint(350, 0.1 + 0.2, "", kUseSeriesColour);
    auto* hidden = new TFastLineSeries(chart.get());
    Add(*hidden, 1, 1);
    hidden->SetVisible(false);
    auto* level = new TReferenceLineSeries(chart.get());
    level->SetTitle(QStringLiteral("N_D \"fit\""));
    level->AddLine(1e15);
    QCOMPARE(ChartCsv(*chart, "T,N_D"), std::string("series,T,N_D,error\n"
                                                    "\"a.csv, 300 K\",300,1e+15,2e+13\n"
                                                    "\"a.csv, 300 K\",350,0.30000000000000004,\n"
                                                    "\"N_D \"\"fit\"\"\",,1e+15,\n"));

    delete values;
    QCOMPARE(ChartCsv(*chart, "T,N_D"), std::string("series,T,N_D\n\"N_D \"\"fit\"\"\",,1e+15\n"));
    // A legend of values: the first series alone, under the header as given.
    chart->SetLegendStyle(LegendStyle::Values);
    QCOMPARE(ChartCsv(*chart, "V,C"), std::string("V,C\n1,1\n"));
}

QTEST_MAIN(ChartOptionsTest)
#include "ChartOptionsTest.moc"

void ChartOptionsTest::legendThatCannotHoldEveryNameSaysHowManyAreMissing() {
    auto chart = FlatChart();
    chart->SetLegendStyle(LegendStyle::Series);
    for (int curve = 0; curve < 19; ++curve) {
        auto* series = new TPointSeries(chart.get());
        series->SetTitle(QStringLiteral("sweep %1 K").arg(100 + 10 * curve));
        Add(*series, 0, curve);
    }
    const ChartLayout layout = chart->Layout();
    QCOMPARE(layout.legendEntries, std::size_t{19});
    QVERIFY(layout.legendRows.size() > 1 && layout.legendRows.size() < 19);
    QVERIFY(layout.legendNote.has_value());
    QCOMPARE(layout.legendNote->text,
             QStringLiteral("+%1 本").arg(19 - static_cast<int>(layout.legendRows.size())));
    QVERIFY(layout.legendBox.contains(layout.legendNote->rect));
    QVERIFY(ShowsText(Shot(*chart), *layout.legendNote, kWhite));

    // An export lists every name, in columns side by side.
    const ChartLayout exported = chart->ExportLayout(chart->size());
    QCOMPARE(exported.legendRows.size(), std::size_t{19});
    QVERIFY(!exported.legendNote);
    QVERIFY(exported.legendRows.back().label.rect.left() >
            exported.legendRows.front().label.rect.right());
    QCOMPARE(LegendTexts(exported).back(), QStringLiteral("sweep 280 K"));
}

void ChartOptionsTest::readableAxesLabelEveryAxisOfALowPanel() {
    auto chart = FlatChart();
    chart->resize(400, 120);
    chart->SetTitle(QStringLiteral("1/C² の残差"));
    chart->SetAxisTitle(ChartAxis::Left, QStringLiteral("1/C² の残差 (F⁻²)"));
    auto* residuals = new TPointSeries(chart.get());
    Add(*residuals, -3, -3.2e11);
    Add(*residuals, -1, 4.7e11);
    const ChartLayout formats = chart->Layout();
    QVERIFY(formats.leftLabels.size() < 3);
    QVERIFY2(
        formats.leftTitle->text.contains(QChar(0x2026)),
        qPrintable(
            QStringLiteral("%1 in %2 px").arg(formats.leftTitle->text).arg(formats.plot.height())));

    chart->SetReadableAxes(true);
    const ChartLayout layout = chart->Layout();
    const QStringList left = LabelTexts(layout.leftLabels);
    QVERIFY2(left.size() >= 3,
             qPrintable(left.join(" ") + QStringLiteral(" in %1 px").arg(layout.plot.height())));
    QVERIFY2(left.contains(QStringLiteral("0")) && left.contains(QStringLiteral("2×10¹¹")),
             qPrintable(left.join(' ')));
    QCOMPARE(LabelTexts(layout.bottomLabels).front(), QStringLiteral("-3.0"));
    // Too long to be read upwards beside the plot: across the top left, whole.
    QCOMPARE(layout.leftTitle->text, QStringLiteral("1/C² の残差 (F⁻²)"));
    QVERIFY(!layout.leftTitle->vertical);
    QVERIFY(!layout.leftTitle->rect.intersects(layout.titleBox));
    // The extreme markers lie inside the frame, not on its edge.
    QVERIFY(layout.yMap.ToPixel(4.7e11) > layout.plot.top() + 2);
    QVERIFY(layout.xMap.ToPixel(-3) > layout.plot.left() + 2);
}

void ChartOptionsTest::readableAxesLabelMinorDecades() {
    auto chart = FlatChart();
    chart->SetAxisLogarithmic(ChartAxis::Left, true);
    chart->SetReadableAxes(true);
    auto* profile = new TPointSeries(chart.get());
    Add(*profile, 100, 1.2e15);
    Add(*profile, 900, 8e16);
    const QStringList left = LabelTexts(chart->Layout().leftLabels);
    QVERIFY2(left.contains(QStringLiteral("10¹⁶")) && left.contains(QStringLiteral("5×10¹⁵")),
             qPrintable(left.join(' ')));
}
