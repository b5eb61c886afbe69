#pragma once

#include "chart/ChartLayout.h"
#include "platform/NumberSettings.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QMenu;
class TChartSeries;

// A chart panel: the title "TChart" over a white box, axes that follow the plotted values, a
// legend of the first series' points, and its series; flat or three-dimensional. Painting is
// deferred: points added while an event is handled give one painting afterwards.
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
// (panel and plot area on the screen: left, top, width, height; the axis ranges; "user" once
// zoomed or scrolled).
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

    // The separators of the axis labels and the legend; the window passes the user's settings.
    void SetNumberSettings(const NumberSettings& settings);

    // Where everything is drawn at the current size and view.
    ChartLayout Layout() const;

    // Whether the axes follow the plotted values (no zoom or scroll in effect).
    bool AutomaticView() const { return !userRanges.has_value(); }
    // Leaves the user's zoom or scroll: the axes follow the plotted values again.
    void UndoZoom();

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

    enum class Drag { None, Zoom, Scroll };
    Qt::MouseButton DragButton() const;
    void EndDrag();
    void FinishZoom(QPoint releasedAt);
    // False when the owners left the menu empty.
    bool PopUpContextMenu(QPoint globalAt);
    void ReportView(const ChartLayout& layout);

    QList<TChartSeries*> seriesList;
    bool view3D = true;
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
