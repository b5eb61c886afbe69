// The panels as a person sees them, grabbed offscreen: title, walls, curve, legend, axis
// labels in their formats, and the mouse gestures.

#include "chart/TPointSeries.h"
#include "tests/chart/ChartPanels.h"
#include "tests/chart/PanelPixels.h"

#include <QContextMenuEvent>
#include <QRegularExpression>
#include <QTest>

namespace {

// A parent that notes the context menu requests its chart leaves to it.
class MenuParent : public QWidget {
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

} // namespace

class ChartRenderTest : public QObject {
    Q_OBJECT

private slots:
    void freshPanelsShowTitleAndAxesButNoLegend();
    void wallsOnlyInThreeDimensions();
    void cvCommandDrawsTheCurveAndItsLegend();
    void invC2CommandListsItsValues();
    void axisLabelsUseTheirFormats();
    void separatorsFollowTheNumberSettings();
    void onePointShowsAsADotInASmallRange();
    void pointSeriesDrawsMarkersWithoutALine();
    void leftDragsZoomAndReturn();
    void rightDragScrollsAndPlainClickLeavesTheMenu();
};

void ChartRenderTest::freshPanelsShowTitleAndAxesButNoLegend() {
    ChartPanels panels;
    for (TChart* chart : {panels.Chart1.get(), panels.Chart2.get()}) {
        const ChartLayout layout = chart->Layout();
        const QImage shot = Shot(*chart);
        QCOMPARE(layout.title.text, QString("TChart"));
        QVERIFY(ShowsText(shot, layout.title, kWhite, kSeriesBlue));
        QVERIFY(std::abs(layout.titleBox.center().x() - 200) <= 1);
        QCOMPARE(PixelAt(shot, layout.titleBox.topLeft() + QPointF(1, 1)), kWhite);

        // The front axes are drawn; no curve, no labels without values, no legend.
        QCOMPARE(PixelAt(shot, layout.plot.bottomLeft() + QPointF(20, 0)), QColor(0, 0, 0));
        QVERIFY(layout.leftLabels.empty());
        QVERIFY(layout.legendRows.empty());
        QVERIFY(!AnyPixel(shot, layout.plot.toAlignedRect(), kSeriesBlue));
        const QRect legendPlace(380, layout.plot.top(), 14, 100);
        QVERIFY(!AnyPixel(shot, legendPlace, kWhite));
    }
}

void ChartRenderTest::wallsOnlyInThreeDimensions() {
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    panels.InvC2Command(kFirstExampleTexts);

    const ChartLayout flat = panels.Chart1->Layout();
    const QImage flatShot = Shot(*panels.Chart1);
    QCOMPARE(flat.depth, 0.0);
    // The flat plot area is framed and unfilled: the panel colour shows inside it.
    QCOMPARE(PixelAt(flatShot, flat.plot.topLeft() + QPointF(3, 3)), PanelColour(*panels.Chart1));
    QCOMPARE(PixelAt(flatShot, flat.plot.topLeft()), QColor(0, 0, 0));

    const ChartLayout deep = panels.Chart2->Layout();
    const QImage deepShot = Shot(*panels.Chart2);
    QVERIFY(deep.depth >= 0.1 * deep.plot.height());
    const QPointF leftWallInside =
        deep.plot.bottomLeft() + QPointF(deep.depth * 0.5, -deep.plot.height() * 0.3 - 1);
    const QPointF bottomWallInside =
        deep.plot.bottomLeft() + QPointF(deep.plot.width() * 0.5 + 3, -deep.depth * 0.5);
    QCOMPARE(PixelAt(deepShot, leftWallInside), kWhite);
    QCOMPARE(PixelAt(deepShot, bottomWallInside), kWhite);
    // The back wall is outlined and unfilled.
    const QRectF back = deep.BackWall();
    QCOMPARE(PixelAt(deepShot, back.topRight() + QPointF(-3, 3)), PanelColour(*panels.Chart2));
    QCOMPARE(PixelAt(deepShot, back.topRight() + QPointF(-3, 0)), QColor(0, 0, 0));
}

void ChartRenderTest::cvCommandDrawsTheCurveAndItsLegend() {
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    const ChartLayout layout = panels.Chart1->Layout();
    const QImage shot = Shot(*panels.Chart1);
    for (int i = 0; i < panels.Series2->Count(); ++i) {
        const QPointF pixel = PixelOf(layout, panels.Series2->XValue(i), panels.Series2->YValue(i));
        QCOMPARE(PixelAt(shot, pixel), kSeriesBlue);
    }
    // Midway between two points the line passes too: it is a line, not a set of dots.
    const QPointF between =
        (PixelOf(layout, panels.Series2->XValue(7), panels.Series2->YValue(7)) +
         PixelOf(layout, panels.Series2->XValue(8), panels.Series2->YValue(8))) /
        2;
    QCOMPARE(PixelAt(shot, between), kSeriesBlue);

    QVERIFY(layout.legendRows.size() >= 10);
    QCOMPARE(layout.legendRows[0].label.text, QString("0.109 "));
    QCOMPARE(layout.legendRows[1].label.text, QString("0.113 "));
    QVERIFY(ShowsText(shot, layout.legendRows[0].label, kWhite));
    PlacedText otherValue = layout.legendRows[0].label;
    otherValue.text = "0.110 ";
    QVERIFY(!ShowsText(shot, otherValue, kWhite)); // the comparison tells texts apart
    QCOMPARE(PixelAt(shot, layout.legendRows[0].marker.center()), kSeriesBlue);
    QVERIFY(layout.legendBox.right() < 400);

    QVERIFY(panels.Chart2->Layout().legendRows.empty());
}

void ChartRenderTest::invC2CommandListsItsValues() {
    ChartPanels panels;
    panels.InvC2Command(kFirstExampleTexts);
    const ChartLayout layout = panels.Chart2->Layout();
    const QImage shot = Shot(*panels.Chart2);
    QCOMPARE(layout.legendRows.at(0).label.text, QString("84.034 "));
    QCOMPARE(layout.legendRows.at(1).label.text, QString("78.782 "));
    QVERIFY(ShowsText(shot, layout.legendRows[0].label, kWhite));
    QVERIFY(ShowsText(shot, layout.legendRows[1].label, kWhite));
    QCOMPARE(PixelAt(shot, PixelOf(layout, 0, 84.03361344537815)), kSeriesBlue);
}

// Values between 0.1 and 0.2 on the left axis read in exponent form; X in the thousands on the
// bottom axis carries thousands separators. Each label stands where a person reads it.
void ChartRenderTest::axisLabelsUseTheirFormats() {
    ChartPanels panels;
    for (int i = 0; i <= 20; ++i) {
        panels.Series2->AddPoint(100.0 * i, 0.1 + 0.005 * i, "", kUseSeriesColour);
    }
    const ChartLayout layout = panels.Chart1->Layout();
    const QImage shot = Shot(*panels.Chart1);

    const QRegularExpression exponentForm("^[1-9](\\.[0-9]{1,3})?E-01$");
    QStringList left;
    for (const AxisLabel& label : layout.leftLabels) {
        left << label.label.text;
        QVERIFY2(exponentForm.match(label.label.text).hasMatch(), qPrintable(label.label.text));
        QVERIFY(ShowsText(shot, label.label, PanelColour(*panels.Chart1)));
    }
    QVERIFY2(left.contains("1.2E-01"), qPrintable(left.join(' ')));
    QVERIFY(left.size() >= 4);

    QStringList bottom;
    for (const AxisLabel& label : layout.bottomLabels) {
        bottom << label.label.text;
        QVERIFY(ShowsText(shot, label.label, PanelColour(*panels.Chart1)));
    }
    QVERIFY2(bottom.contains("1,000"), qPrintable(bottom.join(' ')));
    QVERIFY(bottom.size() >= 3);
}

void ChartRenderTest::separatorsFollowTheNumberSettings() {
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    panels.Chart1->SetNumberSettings({",", "."});
    const ChartLayout layout = panels.Chart1->Layout();
    QCOMPARE(layout.legendRows.at(0).label.text, QString("0,109 "));
    QVERIFY(ShowsText(Shot(*panels.Chart1), layout.legendRows[0].label, kWhite));
    QStringList bottom;
    for (const AxisLabel& label : layout.bottomLabels) {
        bottom << label.label.text;
    }
    QVERIFY2(bottom.contains("0,2"), qPrintable(bottom.join(' ')));
}

// V_d 0.05: a sweep of one point. Both axes get a small range around it and the point shows.
void ChartRenderTest::onePointShowsAsADotInASmallRange() {
    ChartPanels panels;
    ParameterTexts onePoint = kFirstExampleTexts;
    onePoint.diffusionPotential = "0.05";
    panels.CvCommand(onePoint);
    QCOMPARE(panels.Series2->Count(), 1);
    const ChartLayout layout = panels.Chart1->Layout();
    QVERIFY(layout.ranges.has_value());
    QCOMPARE(layout.ranges->x.low, -1.0);
    QCOMPARE(layout.ranges->x.high, 1.0);
    const double value = panels.Series2->YValue(0);
    QVERIFY(layout.ranges->y.low < value && value < layout.ranges->y.high);
    QVERIFY(layout.ranges->y.high - layout.ranges->y.low < 0.2 * value);
    QVERIFY(layout.leftLabels.size() >= 3);
    QCOMPARE(PixelAt(Shot(*panels.Chart1), PixelOf(layout, 0, value)), kSeriesBlue);
}

void ChartRenderTest::pointSeriesDrawsMarkersWithoutALine() {
    TChart chart;
    chart.SetView3D(false);
    chart.resize(400, 250);
    auto* markers = new TPointSeries(&chart);
    const std::vector<std::pair<double, double>> points{{1, 1}, {2, 3}, {3, 2}};
    for (const auto& [x, y] : points) {
        markers->AddPoint(x, y, "", kUseSeriesColour);
    }
    const ChartLayout layout = chart.Layout();
    const QImage shot = Shot(chart);
    for (const auto& [x, y] : points) {
        QCOMPARE(PixelAt(shot, PixelOf(layout, x, y)), kSeriesBlue);
    }
    QVERIFY(PixelAt(shot, (PixelOf(layout, 1, 1) + PixelOf(layout, 2, 3)) / 2) != kSeriesBlue);
    QCOMPARE(layout.legendRows.at(1).label.text, QString("3 "));
    QCOMPARE(PixelAt(shot, layout.legendRows[0].marker.center()), kSeriesBlue);
}

void ChartRenderTest::leftDragsZoomAndReturn() {
    ChartPanels panels;
    panels.CvCommand(kFirstExampleTexts);
    TChart& chart = *panels.Chart1;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const ChartLayout automatic = chart.Layout();
    const QPoint from = PixelOf(automatic, 0.2, 0.3).toPoint();
    const QPoint to = PixelOf(automatic, 0.6, 0.15).toPoint();

    QTest::mousePress(&chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
    QVERIFY(!chart.AutomaticView());
    const ChartLayout zoomed = chart.Layout();
    const double pixelX = 0.75 / automatic.plot.width();
    const double pixelY =
        (automatic.ranges->y.high - automatic.ranges->y.low) / automatic.plot.height();
    QVERIFY(std::abs(zoomed.ranges->x.low - 0.2) < 2 * pixelX);
    QVERIFY(std::abs(zoomed.ranges->x.high - 0.6) < 2 * pixelX);
    QVERIFY(std::abs(zoomed.ranges->y.low - 0.15) < 2 * pixelY);
    QVERIFY(std::abs(zoomed.ranges->y.high - 0.3) < 2 * pixelY);
    // The curve still passes through its points inside the zoomed view.
    QCOMPARE(
        PixelAt(Shot(chart), PixelOf(zoomed, panels.Series2->XValue(8), panels.Series2->YValue(8))),
        kSeriesBlue);

    QTest::mousePress(&chart, Qt::LeftButton, {}, to);
    QTest::mouseMove(&chart, from);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, from);
    QVERIFY(chart.AutomaticView());
    QCOMPARE(chart.Layout().ranges->x.high, 0.7500000000000001);
}

void ChartRenderTest::rightDragScrollsAndPlainClickLeavesTheMenu() {
    MenuParent parent;
    parent.resize(400, 250);
    auto* chart = new TChart(&parent);
    chart->resize(400, 250);
    auto* series = new TFastLineSeries(chart);
    for (int i = 0; i <= 10; ++i) {
        series->AddPoint(i, i * i, "", kUseSeriesColour);
    }
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const ChartLayout before = chart->Layout();
    const QPoint centre = before.plot.center().toPoint();
    auto requestMenu = [&] {
        QContextMenuEvent request(QContextMenuEvent::Mouse, centre, chart->mapToGlobal(centre));
        QApplication::sendEvent(chart, &request);
    };

    QTest::mousePress(chart, Qt::RightButton, {}, centre);
    QTest::mouseMove(chart, centre + QPoint(40, 0));
    QTest::mouseRelease(chart, Qt::RightButton, {}, centre + QPoint(40, 0));
    requestMenu();
    QCOMPARE(parent.menus, 0); // the drag was a scroll, not a request for the menu
    QVERIFY(!chart->AutomaticView());
    const ChartLayout after = chart->Layout();
    const double shift = 40 * 10 / before.plot.width();
    QVERIFY(std::abs(after.ranges->x.low - (0 - shift)) < 1e-9);
    QVERIFY(std::abs(after.ranges->x.high - (10 - shift)) < 1e-9);
    QCOMPARE(after.ranges->y.low, before.ranges->y.low);

    QTest::mouseClick(chart, Qt::RightButton, {}, centre);
    requestMenu();
    QCOMPARE(parent.menus, 1);
}

QTEST_MAIN(ChartRenderTest)
#include "ChartRenderTest.moc"
