#include "ui/analysis/RangeSelection.h"

#include "chart/TChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// A press that moves less than this is a click, as in the panel itself.
constexpr double kDragThreshold = 3;
const QColor kBandFill(255, 165, 0, 70);
const QColor kBandEdge(230, 120, 0);
} // namespace

// Drawn over the panel after it, transparent to the mouse, so the panel works as before.
class RangeSelection::Band : public QWidget {
public:
    explicit Band(TChart* panel) : QWidget(panel), chart(panel) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(panel->rect());
    }

    void Show(std::optional<VoltageRange> shown) {
        range = shown;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ChartLayout layout = chart->Layout();
        if (!range || !layout.ranges) {
            return;
        }
        const double left =
            std::clamp(layout.xMap.ToPixel(range->low), layout.plot.left(), layout.plot.right());
        const double right =
            std::clamp(layout.xMap.ToPixel(range->high), layout.plot.left(), layout.plot.right());
        const QRectF area(QPointF(std::min(left, right), layout.plot.top()),
                          QPointF(std::max(left, right), layout.plot.bottom()));
        QPainter painter(this);
        painter.fillRect(area, kBandFill);
        painter.setPen(QPen(kBandEdge, 1));
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.drawLine(area.topRight(), area.bottomRight());
    }

private:
    TChart* chart;
    std::optional<VoltageRange> range;
};

RangeSelection::RangeSelection(TChart* panel)
    : QObject(panel), chart(panel), band(new Band(panel)) {
    panel->installEventFilter(this);
}

void RangeSelection::SetRange(std::optional<VoltageRange> range) {
    band->Show(range);
}

std::optional<double> RangeSelection::VoltageAt(double pixel) const {
    const ChartLayout layout = chart->Layout();
    if (!layout.ranges) {
        return std::nullopt;
    }
    return layout.xMap.ToValue(std::clamp(pixel, layout.plot.left(), layout.plot.right()));
}

bool RangeSelection::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        band->setGeometry(chart->rect());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) {
            return false;
        }
        dragStartPixel = press->position().x();
        dragStart = VoltageAt(dragStartPixel);
        dragMoved = false;
        return true;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!dragStart || !(move->buttons() & Qt::LeftButton)) {
            return false;
        }
        dragMoved = dragMoved || std::fabs(move->position().x() - dragStartPixel) >= kDragThreshold;
        if (const auto now = VoltageAt(move->position().x()); now && dragMoved) {
            band->Show(VoltageRange{std::min(*dragStart, *now), std::max(*dragStart, *now)});
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() != Qt::LeftButton) {
            return false;
        }
        const std::optional<double> start = std::exchange(dragStart, std::nullopt);
        const std::optional<double> end = VoltageAt(release->position().x());
        if (start && end && dragMoved) {
            emit RangeDragged(std::min(*start, *end), std::max(*start, *end));
        }
        return true;
    }
    default:
        return false;
    }
}
