#pragma once

#include "chart/ChartLayout.h"
#include "platform/NumberSettings.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QMenu;
class QPainter;
class TChartSeries;

// The two axes a panel shows.
enum class ChartAxis { Bottom, Left };

// What the legend lists: the points of the first series, one row per point with its Y value
// (Values), or the series by name, one row per shown series with its colour and marker (Series).
enum class LegendStyle { Values, Series };

// A chart panel: the title "TChart" over a white box, axes that follow the plotted values, a
// legend of the first series' points, and its series; flat or three-dimensional. Painting is
// deferred: points added while an event is handled give one painting afterwards.
//
// Panels with several series (the analysis plots) change what they need; nothing changes by
// itself, so the main window's panels keep the look above:
//   chart->SetTitle("1/C²–V");                         // "" shows no title
//   chart->SetAxisTitle(ChartAxis::Bottom, "V (V)");
//   chart->SetAxisTitle(ChartAxis::Left, "1/C² (F⁻²)");
//   chart->SetAxisLogarithmic(ChartAxis::Left, true);  // N_CV: ticks at powers of ten
//   chart->SetLegendStyle(LegendStyle::Series);        // rows by series title
//   auto* measured = new TPointSeries(chart);          // drawn in SeriesList order ...
//   measured->SetTitle("a.csv, 300 K");
//   measured->SetSeriesColor(Qt::red);
//   measured->SetMarker(MarkerStyle::Circle);
//   auto* fitted = new TFastLineSeries(chart);
//   fitted->SetPaintLayer(1);                          // ... within layers: over the markers
//   fitted->SetLineWidth(2);
//   fitted->SetShowInLegend(false);
//   auto* level = new TReferenceLineSeries(chart);     // across the plot at any zoom
//   level->AddLine(1e15);
//   auto* points = new TErrorPointSeries(chart);       // N_D ± σ against T
//   points->AddErrorPoint(300, 1e15, 2e13);
//   measured->SetVisible(false);                       // hidden: not drawn, listed or exported
//   delete fitted;                                     // removed from the panel
//
// The mouse: a left drag down and to the right zooms into the rectangle, a left drag up and to
// the left returns to the automatic view, a right drag scrolls. A right click without dragging
// opens the context menu that the owners fill (ContextMenuAboutToShow), at the release, whatever
// button event the window system sends its own menu request on. A drag ends with its button's
// release; one whose release never came (it went to a menu or another window) is dropped at the
// next press, and so is any drag when a menu request arrives or the window is deactivated.
//
// With the logging rule "junctioncv.chart.view.debug=true" (QT_LOGGING_RULES) each panel writes
// one line whenever what it draws changes, for tests of the real program:
//   Chart1 panel=0,390,400,250 plot=52,413,248,190 x=0,0.75 y=0.109,0.436 view=automatic
//       legend=9+10/19 xticks=9 yticks=4 xtitle="V (V)"
// (panel and plot area on the screen: left, top, width, height; the axis ranges; "user" once
// zoomed or scrolled; the legend entries drawn, "+" those a note stands for, of how many there
// are to list; the labelled ticks of each axis; the bottom axis's title, last since it may hold
// spaces).
class TChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool View3D READ View3D WRITE SetView3D)

public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    // The panel's series, in order of creation; entry 0 is the one the commands append to.
    const QList<TChartSeries*>& SeriesList() const { return seriesList; }

    bool View3D() const { return view3D; }
    void SetView3D(bool enabled);

    // The one line over the panel: "TChart" unless set; an empty title shows none.
    const QString& Title() const { return title; }
    void SetTitle(const QString& text);
    // The title beside an axis, read upwards at the left axis; none unless set.
    const QString& AxisTitle(ChartAxis axis) const { return axes[Slot(axis)].title; }
    void SetAxisTitle(ChartAxis axis, const QString& text);
    // A logarithmic axis puts equal ratios at equal distances, with ticks at powers of ten
    // (LogAxisTicks); its values that are not positive are left out, breaking lines like a NaN.
    // Linear unless set; a change leaves the user's zoom or scroll.
    bool AxisLogarithmic(ChartAxis axis) const { return axes[Slot(axis)].logarithmic; }
    void SetAxisLogarithmic(ChartAxis axis, bool logarithmic);

    // The analysis plots' axes (ChartContent::readableAxes): plain numbers, at least three
    // ticks, padded automatic ranges. The panel's own formats unless set.
    bool ReadableAxes() const { return readableAxes; }
    void SetReadableAxes(bool readable);

    LegendStyle Legend() const { return legendStyle; }
    void SetLegendStyle(LegendStyle style);
    // The legend is shown unless set otherwise.
    void SetLegendVisible(bool visible);

    // Deletes every series of the panel.
    void FreeAllSeries();

    // The separators of the axis labels and the legend; the window passes the user's settings.
    void SetNumberSettings(const NumberSettings& settings);

    // Where everything is drawn at the current size and view; at another size, for an export,
    // with every legend entry (ChartContent::wholeLegend).
    ChartLayout Layout() const;
    ChartLayout ExportLayout(QSize size) const;
    // Paints the panel as ExportLayout lays it out, onto a painter whose window is that size.
    void PaintExport(QPainter& painter, QSize size) const;

    // Whether the axes follow the plotted values (no zoom or scroll in effect).
    bool AutomaticView() const { return !userRanges.has_value(); }
    // Leaves the user's zoom or scroll: the axes follow the plotted values again.
    void UndoZoom();
    // A view of every point, those the automatic view leaves out too (as a user's zoom).
    void ShowEveryPoint();
    // The ranges the user zoomed or scrolled to (none while the axes follow the values), and
    // the same set again, as a saved session gives them.
    std::optional<PlotRanges> UserView() const { return userRanges; }
    void SetUserView(const PlotRanges& ranges);

signals:
    // A right click without dragging, or another request for the menu (the menu key): the
    // owners fill this new menu, which then pops up there and deletes itself when closed. A
    // menu left empty is not shown, and the request goes on to the parent.
    void ContextMenuAboutToShow(QMenu* menu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TChartSeries;
    void AddSeries(TChartSeries* series);
    void RemoveSeries(TChartSeries* series);

    struct Axis {
        QString title;
        bool logarithmic = false;
    };
    static std::size_t Slot(ChartAxis axis) { return axis == ChartAxis::Bottom ? 0 : 1; }
    // The series the legend lists, in its order.
    QList<TChartSeries*> LegendSeries() const;

    enum class Drag { None, Zoom, Scroll };
    Qt::MouseButton DragButton() const;
    void EndDrag();
    void FinishZoom(QPoint releasedAt);
    // False when the owners left the menu empty.
    bool PopUpContextMenu(QPoint globalAt);
    void ReportView(const ChartLayout& layout);
    ChartContent Content() const;
    PlotExtent Extent(bool everyPoint) const;

    QList<TChartSeries*> seriesList;
    bool view3D = true;
    QString title = QStringLiteral("TChart");
    std::array<Axis, 2> axes;
    LegendStyle legendStyle = LegendStyle::Values;
    bool legendVisible = true;
    bool readableAxes = false;
    NumberSettings numberSettings;
    QFont font = ChartFont();
    std::optional<PlotRanges> userRanges;

    Drag drag = Drag::None;
    QPoint dragStart;
    QPoint dragNow;
    bool dragMoved = false;
    ChartLayout dragLayout; // the maps at the start of a scroll
    QString lastReport;
};
