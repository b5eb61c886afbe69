#include "chart/TChart.h"

#include "chart/ChartPainting.h"
#include "chart/ChartView.h"
#include "chart/TChartSeries.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A press that moves less than this far is a click, not a drag.
constexpr int kDragThreshold = 3;

// Quiet unless a logging rule asks for its debug lines.
Q_LOGGING_CATEGORY(lcView, "junctioncv.chart.view", QtInfoMsg)

QString RectText(const QRect& rect) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString RangeText(const ValueRange& range) {
    return QString::number(range.low, 'g', QLocale::FloatingPointShortest) + ',' +
           QString::number(range.high, 'g', QLocale::FloatingPointShortest);
}

} // namespace

TChart::TChart(QWidget* parent) : QWidget(parent) {}

// The series go first, while the chart they remove themselves from still exists.
TChart::~TChart() {
    const QList<TChartSeries*> owned = seriesList;
    qDeleteAll(owned);
}

void TChart::SetView3D(bool enabled) {
    view3D = enabled;
    update();
}

void TChart::SetTitle(const QString& text) {
    title = text;
    update();
}

void TChart::SetAxisTitle(ChartAxis axis, const QString& text) {
    axes[Slot(axis)].title = text;
    update();
}

void TChart::SetAxisLogarithmic(ChartAxis axis, bool logarithmic) {
    if (axes[Slot(axis)].logarithmic == logarithmic) {
        return; // no change: the user's zoom stays
    }
    axes[Slot(axis)].logarithmic = logarithmic;
    // A zoom of the other scale may hold values that this one cannot show.
    userRanges.reset();
    update();
}

void TChart::SetLegendStyle(LegendStyle style) {
    legendStyle = style;
    update();
}

void TChart::SetReadableAxes(bool readable) {
    readableAxes = readable;
    update();
}

void TChart::SetLegendVisible(bool visible) {
    legendVisible = visible;
    update();
}

void TChart::FreeAllSeries() {
    const QList<TChartSeries*> owned = seriesList;
    qDeleteAll(owned);
}

void TChart::UndoZoom() {
    userRanges.reset();
    update();
}

void TChart::ShowEveryPoint() {
    ChartContent content = Content();
    content.extent = Extent(true);
    content.userRanges.reset();
    if (const std::optional<PlotRanges> ranges =
            LayOutChart(size(), font, view3D, content, numberSettings).ranges) {
        userRanges = ranges;
    }
    update();
}

// What the series reach: those the automatic view follows, or every one; all of them when the
// followed reach nothing.
PlotExtent TChart::Extent(bool everyPoint) const {
    const bool logarithmicX = axes[Slot(ChartAxis::Bottom)].logarithmic;
    const bool logarithmicY = axes[Slot(ChartAxis::Left)].logarithmic;
    PlotExtent followed;
    PlotExtent all;
    for (const TChartSeries* series : seriesList) {
        if (series->Visible()) {
            const PlotExtent extent = series->Extent(logarithmicX, logarithmicY);
            all = Union(all, extent);
            if (series->InAutomaticView()) {
                followed = Union(followed, extent);
            }
        }
    }
    return everyPoint || !followed.x || !followed.y ? all : followed;
}

void TChart::SetUserView(const PlotRanges& ranges) {
    userRanges = ranges;
    update();
}

void TChart::SetNumberSettings(const NumberSettings& settings) {
    numberSettings = settings;
    update();
}

void TChart::AddSeries(TChartSeries* series) {
    seriesList.append(series);
    update();
}

void TChart::RemoveSeries(TChartSeries* series) {
    seriesList.removeAll(series);
    update();
}

QList<TChartSeries*> TChart::LegendSeries() const {
    QList<TChartSeries*> listed;
    if (!legendVisible) {
        return listed;
    }
    if (legendStyle == LegendStyle::Values) {
        if (!seriesList.isEmpty() && seriesList.front()->Visible()) {
            listed.append(seriesList.front());
        }
        return listed;
    }
    for (TChartSeries* series : seriesList) {
        if (series->Visible() && series->ShowInLegend()) {
            listed.append(series);
        }
    }
    return listed;
}

ChartContent TChart::Content() const {
    ChartContent content;
    content.title = title;
    content.bottomTitle = axes[Slot(ChartAxis::Bottom)].title;
    content.leftTitle = axes[Slot(ChartAxis::Left)].title;
    content.logarithmicX = axes[Slot(ChartAxis::Bottom)].logarithmic;
    content.logarithmicY = axes[Slot(ChartAxis::Left)].logarithmic;
    content.extent = Extent(false);
    const QList<TChartSeries*> listed = LegendSeries();
    if (legendStyle == LegendStyle::Values && !listed.isEmpty()) {
        content.legendPoints = &listed.front()->Points();
    } else if (legendStyle == LegendStyle::Series) {
        for (const TChartSeries* series : listed) {
            content.legendNames.push_back(series->Title());
        }
    }
    content.userRanges = userRanges;
    content.readableAxes = readableAxes;
    return content;
}

ChartLayout TChart::Layout() const {
    return LayOutChart(size(), font, view3D, Content(), numberSettings);
}

ChartLayout TChart::ExportLayout(QSize exportSize) const {
    ChartContent content = Content();
    content.wholeLegend = true;
    return LayOutChart(exportSize, font, view3D, content, numberSettings);
}

void TChart::PaintExport(QPainter& painter, QSize exportSize) const {
    const ChartLayout layout = ExportLayout(exportSize);
    PaintChart(painter, {layout, seriesList, LegendSeries(), palette().color(QPalette::Button),
                         font, view3D, std::nullopt});
}

void TChart::paintEvent(QPaintEvent*) {
    const ChartLayout layout = Layout();
    std::optional<QRectF> zoomBand;
    if (drag == Drag::Zoom && dragMoved) {
        zoomBand = QRectF(dragStart, dragNow).normalized();
    }
    QPainter painter(this);
    PaintChart(painter, {layout, seriesList, LegendSeries(), palette().color(QPalette::Button),
                         font, view3D, zoomBand});
    ReportView(layout);
}

void TChart::ReportView(const ChartLayout& layout) {
    if (!lcView().isDebugEnabled()) {
        return;
    }
    const QRect panel(mapToGlobal(QPoint(0, 0)), size());
    QString line = QStringLiteral("%1 panel=%2 plot=%3")
                       .arg(objectName(), RectText(panel),
                            RectText(layout.plot.toRect().translated(panel.topLeft())));
    if (layout.ranges) {
        line += QStringLiteral(" x=%1 y=%2")
                    .arg(RangeText(layout.ranges->x), RangeText(layout.ranges->y));
    }
    line += AutomaticView() ? QStringLiteral(" view=automatic") : QStringLiteral(" view=user");
    line += QStringLiteral(" legend=%1").arg(layout.legendRows.size());
    if (layout.legendNote) {
        line += QStringLiteral("+%1").arg(layout.legendEntries - layout.legendRows.size());
    }
    line += QStringLiteral("/%1 xticks=%2 yticks=%3 xtitle=\"%4\"")
                .arg(layout.legendEntries)
                .arg(layout.bottomLabels.size())
                .arg(layout.leftLabels.size())
                .arg(AxisTitle(ChartAxis::Bottom));
    if (line != lastReport) {
        lastReport = line;
        qCDebug(lcView).noquote() << line;
    }
}

Qt::MouseButton TChart::DragButton() const {
    switch (drag) {
    case Drag::Zoom:
        return Qt::LeftButton;
    case Drag::Scroll:
        return Qt::RightButton;
    case Drag::None:
        break;
    }
    return Qt::NoButton;
}

void TChart::EndDrag() {
    if (drag != Drag::None) {
        drag = Drag::None;
        update(); // the zoom band goes
    }
}

void TChart::mousePressEvent(QMouseEvent* event) {
    // A held button cannot be pressed again: a drag of this button, or of one no longer down,
    // lost its release to a menu or another window.
    if (drag != Drag::None &&
        (event->button() == DragButton() || !(event->buttons() & DragButton()))) {
        EndDrag();
    }
    if (drag != Drag::None) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        drag = Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        drag = Drag::Scroll;
        dragLayout = Layout();
    } else {
        event->ignore();
        return;
    }
    dragStart = dragNow = event->position().toPoint();
    dragMoved = false;
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (drag != Drag::None && !(event->buttons() & DragButton())) {
        EndDrag();
    }
    if (drag == Drag::None) {
        event->ignore();
        return;
    }
    dragNow = event->position().toPoint();
    if ((dragNow - dragStart).manhattanLength() >= kDragThreshold) {
        dragMoved = true;
    }
    if (drag == Drag::Scroll && dragMoved && dragLayout.ranges) {
        const auto scrolled = ScrolledRanges(dragLayout.xMap, dragLayout.yMap, dragNow - dragStart);
        if (scrolled) {
            userRanges = scrolled;
        }
    }
    update();
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    if (drag == Drag::None || event->button() != DragButton()) {
        event->ignore();
        return;
    }
    const Drag ended = drag;
    EndDrag();
    if (dragMoved) {
        if (ended == Drag::Zoom) {
            FinishZoom(event->position().toPoint());
        }
        return;
    }
    if (ended == Drag::Zoom) {
        event->ignore();
        return;
    }
    const QPoint globalAt = event->globalPosition().toPoint();
    if (!PopUpContextMenu(globalAt) && parentWidget()) {
        QContextMenuEvent request(QContextMenuEvent::Mouse,
                                  mapToParent(event->position().toPoint()), globalAt,
                                  event->modifiers());
        QCoreApplication::sendEvent(parentWidget(), &request);
    }
}

void TChart::FinishZoom(QPoint releasedAt) {
    const QPoint moved = releasedAt - dragStart;
    if (moved.x() > 0 && moved.y() > 0) {
        const ChartLayout layout = Layout();
        const QRectF band = QRectF(dragStart, releasedAt).normalized().intersected(layout.plot);
        if (layout.ranges && !band.isEmpty()) {
            if (const auto zoomed = ZoomedRanges(layout.xMap, layout.yMap, band)) {
                userRanges = zoomed;
            }
        }
    } else if (moved.x() < 0 && moved.y() < 0) {
        userRanges.reset();
    }
}

// The window system sends the mouse's request at the right button's press (X11, Wayland) or at
// its release (Windows). Either way the release decides (mouseReleaseEvent), so a drag begun by
// the press scrolls and a menu never takes the release of a drag. The requests of the keyboard's
// menu key and of accessibility open the menu where they say.
void TChart::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        return;
    }
    EndDrag();
    if (!PopUpContextMenu(event->globalPos())) {
        event->ignore();
    }
}

bool TChart::PopUpContextMenu(QPoint globalAt) {
    auto* menu = new QMenu(this);
    menu->setObjectName("ChartContextMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit ContextMenuAboutToShow(menu);
    if (menu->isEmpty()) {
        delete menu;
        return false;
    }
    menu->popup(globalAt);
    return true;
}

// A drag whose window loses the focus ends there: its release may never come.
bool TChart::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        EndDrag();
    }
    return QWidget::event(event);
}
