#include "chart/TChart.h"

#include "chart/ChartPainting.h"
#include "chart/ChartView.h"
#include "chart/TChartSeries.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A press that moves less than this far is a click, not a drag.
constexpr int kDragThreshold = 3;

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

void TChart::UndoZoom() {
    userRanges.reset();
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

ChartLayout TChart::Layout() const {
    ChartContent content;
    for (const TChartSeries* series : seriesList) {
        content.bounds = Union(content.bounds, series->Points().Bounds());
    }
    if (!seriesList.isEmpty()) {
        content.legendPoints = &seriesList.front()->Points();
    }
    content.userRanges = userRanges;
    return LayOutChart(size(), font, view3D, content, numberSettings);
}

void TChart::paintEvent(QPaintEvent*) {
    const ChartLayout layout = Layout();
    std::optional<QRectF> zoomBand;
    if (drag == Drag::Zoom && dragMoved) {
        zoomBand = QRectF(dragStart, dragNow).normalized();
    }
    QPainter painter(this);
    PaintChart(painter,
               {layout, seriesList, palette().color(QPalette::Button), font, view3D, zoomBand});
}

void TChart::mousePressEvent(QMouseEvent* event) {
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
    swallowContextMenu = false;
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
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
    const bool leftDone = drag == Drag::Zoom && event->button() == Qt::LeftButton;
    const bool rightDone = drag == Drag::Scroll && event->button() == Qt::RightButton;
    if (!leftDone && !rightDone) {
        event->ignore();
        return;
    }
    drag = Drag::None;
    update();
    if (!dragMoved) {
        event->ignore();
        return;
    }
    if (rightDone) {
        swallowContextMenu = true;
        return;
    }
    const QPoint moved = event->position().toPoint() - dragStart;
    if (moved.x() > 0 && moved.y() > 0) {
        const ChartLayout layout = Layout();
        const QRectF band =
            QRectF(dragStart, event->position()).normalized().intersected(layout.plot);
        if (layout.ranges && !band.isEmpty()) {
            if (const auto zoomed = ZoomedRanges(layout.xMap, layout.yMap, band)) {
                userRanges = zoomed;
            }
        }
    } else if (moved.x() < 0 && moved.y() < 0) {
        userRanges.reset();
    }
}

// A context menu after a scroll would interrupt the gesture; after a plain click it holds what
// the owners put in.
void TChart::contextMenuEvent(QContextMenuEvent* event) {
    if (swallowContextMenu) {
        swallowContextMenu = false;
        event->accept();
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName("ChartContextMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit ContextMenuAboutToShow(menu);
    if (menu->isEmpty()) {
        delete menu;
        event->ignore();
        return;
    }
    menu->popup(event->globalPos());
    event->accept();
}
